// The rival marker of the HUD: the distance still to run to the next rival,
// the popup when one is passed, and the download of the next one's picture.
#include <algorithm>
#include <cstdio>

#include "engine/core/math_util.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/web_client.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/localization/language_fonts.h"
#include "game/state/modules.h"
#include "game/track/rival_picture.h"
#include "game/track/terrain_controller.h"

namespace velmora::game {
namespace {

// A null owner is accepted and gives null, so callers can pass the result of Get() straight in.
engine::Image* AvatarOf(engine::SceneObject* owner) {
    engine::SceneObject* avatar = owner ? owner->FindChild("Avatar") : nullptr;
    return avatar ? avatar->GetComponent<engine::Image>() : nullptr;
}

engine::Label* NameOf(engine::SceneObject* owner) {
    engine::SceneObject* name = owner ? owner->FindChild("TextHighScore") : nullptr;
    return name ? name->GetComponent<engine::Label>() : nullptr;
}

void ShowDistance() {
    engine::Label* label = Modules::textHighScore.Get();
    if (!label) return;
    // Every frame of a run: no new text buffer once the label has one.
    char text[16];
    // A target of 1200 with a score of 950 shows 250. Sixteen characters hold any 32-bit integer
    // with its sign and terminator.
    std::snprintf(text, sizeof text, "%d",
                  engine::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer));
    label->text = text;
}

}  // namespace

// Does nothing while the marker is hidden. That is also what ends the chase: the branches that run
// out of targets hide it, so the popup is not raised again on the next call although the score is
// still past the target.
void TerrainController::UpdateRivalMarker() {
    engine::SceneObject* marker = Modules::panelHighScoreNow.Get();
    if (!marker || !marker->activeInHierarchy()) return;
    if (Modules::scorePlayer < Modules::totalScoreNow) return ShowDistance();
    if (Modules::fbHighScore.empty()) {
        // The target was the player's own best.
        engine::Image* avatar = AvatarOf(marker);
        const LanguageTexts& texts = AllLanguages::playHighScore();
        // A negative language index is treated as 0, and one past the end of the texts gives an
        // empty name instead of reading outside the list.
        const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
        static const std::string kNone;
        CreateEffectAvatar(avatar ? avatar->sprite : nullptr,
                           language < texts.size() ? texts[language] : kNone);
        marker->SetActive(false);
        return;
    }
    PassRival();
}

// Works through the three lists from the back: the last entry is the rival just passed, the one
// before it the next target. With scores 900, 500, 200 and a target of 200, passing sets the
// target to 500 and leaves 900, 500. The caller must have checked that the marker exists and that
// the score list is not empty, since the final pop_back relies on it.
void TerrainController::PassRival() {
    engine::SceneObject* marker = Modules::panelHighScoreNow.Get();
    engine::Image* avatar = AvatarOf(marker);
    engine::Label* name = NameOf(marker);
    // Has to come first: the popup takes its picture and name from the marker, and both are
    // overwritten below for the next rival.
    CreateEffectAvatar(avatar ? avatar->sprite : nullptr, name ? name->text : std::string());
    FloatList& scores = Modules::fbHighScore;
    StringList& avatars = Modules::fbAvatarEnemy;
    StringList& names = Modules::fbNameEnemy;
    if (scores.size() >= 2) {
        const size_t next = scores.size() - 2;
        // The placeholder keeps the passed rival's face from standing beside the new name while
        // the download runs. It stays if LoadImage ends without a picture.
        if (avatar) avatar->sprite = Modules::iconAvatarNull;
        if (next < avatars.size()) StartRoutine(LoadImage(avatars[next]));
        if (name && next < names.size()) {
            name->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
            name->text = engine::ToUpperUtf8(names[next]);
        }
        Modules::totalScoreNow = scores[next];
    } else {
        marker->SetActive(false);
    }
    // The lists come from the board loader and may differ in length.
    scores.pop_back();
    if (!avatars.empty()) avatars.pop_back();
    if (!names.empty()) names.pop_back();
}

void TerrainController::CreateEffectAvatar(const Picture& picture, const std::string& name) {
    const auto now = static_cast<float>(engine::Time::time);
    // A time of 0 means no popup has been shown yet. A call that comes too early is dropped, not
    // queued, and does not move the stored time: after one at 5.0 s, a call at 5.1 s is lost and
    // one at 5.3 s shows.
    if (oldTimeEffect != 0 && now - oldTimeEffect < 0.2f) return;
    oldTimeEffect = now;
    PrepareAvatarPopups();  // a template set after the start still shows
    // One popup a 0.2 s at most, each up for 1 s: the pool never runs dry;
    // were it to, the one that has been up longest moves on.
    AvatarPopup* slot = nullptr;
    for (AvatarPopup& popup : avatarPopups_) {
        engine::SceneObject* object = popup.object.Get();
        if (!object) continue;
        if (!object->activeSelf()) {
            slot = &popup;
            break;
        }
        if (!slot || popup.hideAt < slot->hideAt) slot = &popup;
    }
    engine::SceneObject* popup = slot ? slot->object.Get() : nullptr;
    if (!popup) return;
    if (engine::Image* image = AvatarOf(popup)) image->sprite = picture;
    if (engine::Label* label = NameOf(popup)) {
        // Fonts are loaded again only when the language has changed since this popup last had its
        // label set.
        if (slot->fontLanguage != Modules::indexLanguage) {
            label->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
            slot->fontLanguage = Modules::indexLanguage;
        }
        label->text = name;
    }
    popup->SetActive(false);  // shown afresh, its enable effects again
    popup->SetActive(true);
    slot->hideAt = engine::Time::time + 1.0;
}

// Fills the pool at most once, and only when a template is set, so it can be called before every
// popup at little cost.
void TerrainController::PrepareAvatarPopups() {
    if (!effectAvatar.valid() || !avatarPopups_.empty()) return;
    constexpr int kPopups = 6;
    avatarPopups_.reserve(kPopups);
    for (int i = 0; i < kPopups; ++i) {
        engine::SceneObject* popup = effectAvatar.Instantiate(containEffectAvatar.Get());
        // An inactive popup counts as free in CreateEffectAvatar, so the new ones must start
        // hidden.
        popup->SetActive(false);
        int fontLanguage = -1;
        if (engine::Label* label = NameOf(popup)) {
            label->text.reserve(64);  // names are cut at 64
            label->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
            fontLanguage = Modules::indexLanguage;
        }
        avatarPopups_.push_back({popup, 0, fontLanguage});
    }
}

// A popup shown at 12.0 s has a hideAt of 13.0 and goes away at the first call from then on, so
// this has to be called regularly during a run.
void TerrainController::HideSpentAvatarPopups() {
    for (AvatarPopup& popup : avatarPopups_) {
        engine::SceneObject* object = popup.object.Get();
        if (object && object->activeSelf() && engine::Time::time >= popup.hideAt)
            object->SetActive(false);
    }
}

// The url is taken by value because the routine outlives the call: a reference into the avatar
// list could dangle once that list is changed during the waits.
engine::Routine TerrainController::LoadImage(std::string url) {
    const auto now = static_cast<float>(engine::Time::time);
    if (oldTimeLoad != 0 && now - oldTimeLoad < 0.2f) co_return;
    oldTimeLoad = now;
    std::shared_ptr<engine::WebRequest> request = engine::WebClient::Shared().Get(url);
    while (request && !request->IsDone()) co_await engine::WaitForSeconds(0.1f);
    // "Null" is the word a board row carries for a player without an avatar, so it never leads to
    // a picture.
    if (!request || !request->Error().empty() || url == "Null") co_return;
    Picture picture = RivalPicture::FromBytes(request->Bytes());
    if (!picture) co_return;
    // The marker is looked up only now, after the waits, because it may have gone in the meantime;
    // AvatarOf copes with null.
    if (engine::Image* avatar = AvatarOf(Modules::panelHighScoreNow.Get()))
        avatar->sprite = picture;
}

}  // namespace velmora::game
