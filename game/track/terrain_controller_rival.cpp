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
    std::snprintf(text, sizeof text, "%d",
                  engine::RoundToInt(Modules::totalScoreNow - Modules::scorePlayer));
    label->text = text;
}

}  // namespace

void TerrainController::UpdateRivalMarker() {
    engine::SceneObject* marker = Modules::panelHighScoreNow.Get();
    if (!marker || !marker->activeInHierarchy()) return;
    if (Modules::scorePlayer < Modules::totalScoreNow) return ShowDistance();
    if (Modules::fbHighScore.empty()) {
        // The target was the player's own best.
        engine::Image* avatar = AvatarOf(marker);
        const LanguageTexts& texts = AllLanguages::playHighScore();
        const auto language = static_cast<size_t>(std::max(0, Modules::indexLanguage));
        CreateEffectAvatar(avatar ? avatar->sprite : nullptr,
                           language < texts.size() ? texts[language] : std::string());
        marker->SetActive(false);
        return;
    }
    PassRival();
}

void TerrainController::PassRival() {
    engine::SceneObject* marker = Modules::panelHighScoreNow.Get();
    engine::Image* avatar = AvatarOf(marker);
    engine::Label* name = NameOf(marker);
    CreateEffectAvatar(avatar ? avatar->sprite : nullptr, name ? name->text : std::string());
    FloatList& scores = Modules::fbHighScore;
    StringList& avatars = Modules::fbAvatarEnemy;
    StringList& names = Modules::fbNameEnemy;
    if (scores.size() >= 2) {
        const size_t next = scores.size() - 2;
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
    if (oldTimeEffect != 0 && now - oldTimeEffect < 0.2f) return;
    oldTimeEffect = now;
    if (!effectAvatar.valid()) return;
    engine::SceneObject* popup = effectAvatar.Instantiate(containEffectAvatar.Get());
    if (engine::Image* image = AvatarOf(popup)) image->sprite = picture;
    if (engine::Label* label = NameOf(popup)) {
        label->fonts = LanguageFonts::LoadA(Modules::indexLanguage);
        label->text = name;
    }
    engine::World::Destroy(popup, 1.0f);
}

engine::Routine TerrainController::LoadImage(std::string url) {
    const auto now = static_cast<float>(engine::Time::time);
    if (oldTimeLoad != 0 && now - oldTimeLoad < 0.2f) co_return;
    oldTimeLoad = now;
    std::shared_ptr<engine::WebRequest> request = engine::WebClient::Shared().Get(url);
    while (request && !request->IsDone()) co_await engine::WaitForSeconds(0.1f);
    if (!request || !request->Error().empty() || url == "Null") co_return;
    Picture picture = RivalPicture::FromBytes(request->Bytes());
    if (!picture) co_return;
    if (engine::Image* avatar = AvatarOf(Modules::panelHighScoreNow.Get()))
        avatar->sprite = picture;
}

}  // namespace velmora::game
