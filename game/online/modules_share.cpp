// Sharing the game's store page, and the character it pays once.
#include <algorithm>
#include <charconv>

#include "engine/platform/web_client.h"
#include "engine/services/social_network.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"

namespace velmora::game {
namespace {

const std::string& TextOf(const LanguageTexts& texts) {
    static const std::string none;
    const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
    return language < texts.size() ? texts[language] : none;
}

// The score in the float's short form with a dot, whatever the locale.
std::string ScoreText(float score) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, score, std::chars_format::general, 7);
    return std::string(text, end.ptr);
}

}  // namespace

std::string Modules::ShareText() {
    return TextOf(AllLanguages::menuInforStart()) + " " + ScoreText(totalScore) + " " +
           TextOf(AllLanguages::menuInforEnd());
}

void Modules::ClickShareFB() {
    engine::ShareLinkContent content;
    // The redirect script takes the store address as its "link" value,
    // encoded, so an address with its own query cannot change the redirect.
    const std::string change = linkChange.substr(0, linkChange.find('?'));
    content.contentUrl = change + "?" + engine::WebClient::EncodeForm({{"link", linkStoreGame}});
    content.title = AllLanguages::gameName();
    content.description = TextOf(AllLanguages::menuInforDetail()) + ". " + ShareText();
    content.photoUrl = linkIconGame;
    // The share's outcome is not looked at: the character is the reward for
    // opening the share, as players have always had it.
    engine::SocialNetwork::ShareLink(content, [](const engine::GraphResult&) { RewardShareFB(); });
}

void Modules::RewardShareFB() {
    if (CheckReceivedFB()) return;
    listHeroUnlock.push_back(codeHeroReward);
    SaveListHeroUnlock();
}

bool Modules::CheckReceivedFB() {
    return std::find(listHeroUnlock.begin(), listHeroUnlock.end(), codeHeroReward) !=
           listHeroUnlock.end();
}

}  // namespace velmora::game
