#include "game/online/message_invite_fb.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/online/facebook_controller.h"
#include "game/state/modules.h"

namespace velmora::game {

const LanguageTexts& MessageInviteFB::TitleTexts() const { return AllLanguages::menuInvite(); }
const LanguageTexts& MessageInviteFB::NoteTexts() const { return AllLanguages::menuNoteInvite(); }
const LanguageTexts& MessageInviteFB::ButtonTexts() const {
    return AllLanguages::menuButtonInvite();
}

std::vector<std::string> MessageInviteFB::FriendCodes(std::string_view text) {
    std::vector<std::string> codes;
    std::string code;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            code += c;
        } else if (c == ',' || c == ' ') {
            if (!code.empty()) codes.push_back(std::move(code));
            code.clear();
        }
    }
    if (!code.empty()) codes.push_back(std::move(code));
    // The graph takes at most 100 recipients at once.
    if (codes.size() > 100) codes.resize(100);
    return codes;
}

void MessageInviteFB::OnEnable() {
    if (engine::Label* mine = textMyCode.Get()) {
        mine->richText = false;
        mine->text = engine::SocialNetwork::UserId();
    }
}

void MessageInviteFB::ButtonInviteClick() {
    const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
    const LanguageTexts& message = AllLanguages::menuMessageInvite();
    engine::InputField* input = inputFriendCodes.Get();
    // Paid even when the box is gone by the reply: the friends got it.
    engine::SocialNetwork::AppRequest(
        language < message.size() ? message[language] : std::string(),
        FriendCodes(input ? input->text() : std::string()),
        [](const engine::GraphResult& result) { FacebookController::RewardInviteFB(result); });
    ButtonCloseClick();
}

void MessageInviteFB::RewardInviteFB(const engine::GraphResult& result) {
    FacebookController::RewardInviteFB(result);
}

bool MessageInviteFB::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonInviteClick") return ButtonInviteClick(), true;
    return SocialMessageBox::CallMethod(method, arg);
}

}  // namespace velmora::game
