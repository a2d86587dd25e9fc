/*
 * Builds the rival popup as a template: a dark, translucent 220 by 72 panel with a picture child
 * and a gold name child, both left without content here.
 */
#include "content/track/rival_popup_builder.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace velmora::content {

engine::ObjectTemplate RivalPopupTemplate() {
    return engine::ObjectTemplate("EffectAvatar", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->sizeDelta = {220, 72};
        auto* back = root.AddComponent<engine::Image>();
        back->color = {0.10f, 0.12f, 0.20f, 0.85f};
        engine::SceneObject* avatar = engine::World::CreateObject("Avatar", &root);
        auto* avatarRect = avatar->AddComponent<engine::RectTransform>();
        avatarRect->sizeDelta = {60, 60};
        // With centred anchors, the 60 wide picture covers x -106 to -46 and the 140 wide name
        // covers -36 to 104, so both fit the panel's -110 to 110 with a gap of 10 between them.
        avatarRect->SetAnchoredPosition({-76, 0});
        avatar->AddComponent<engine::Image>();
        engine::SceneObject* name = engine::World::CreateObject("TextHighScore", &root);
        auto* nameRect = name->AddComponent<engine::RectTransform>();
        nameRect->sizeDelta = {140, 60};
        nameRect->SetAnchoredPosition({34, 0});
        auto* label = name->AddComponent<engine::Label>();
        label->fontSize = 22;
        label->richText = false;  // a player's name
        label->color = {1.0f, 0.85f, 0.25f, 1};
    });
}

}  // namespace velmora::content
