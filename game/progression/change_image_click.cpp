/*
 * Forwards a list entry's click to the main camera's object as a message carrying codeObject, then
 * gives the entry its highlighted look. The other entries are not touched here, so whoever handles
 * the message or owns the list has to call CloseImageFront on them.
 */
#include "game/progression/change_image_click.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/progression/model_thumbnail.h"
#include "game/progression/rotate_z_models.h"

namespace velmora::game {

void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    // The message goes out before the highlight, so a handler that resets entries, this one
    // included, does not undo it.
    if (engine::Camera* camera = engine::Camera::main())
        camera->gameObject().SendMessage(nameFunction, codeObject);
    OpenImageFront();
}

void ChangeImageClick::OpenImageFront() { Look(spriteFrontButton, colorFontButton, true); }

void ChangeImageClick::CloseImageFront() { Look(spriteOriginButton, colorOriginButton, false); }

void ChangeImageClick::Look(const engine::SpritePtr& sprite, glm::vec4 color, bool turning) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
    // An entry without a thumbnail or a loaded model still changes its sprite and colour; only the
    // turning is skipped.
    auto* thumbnail = gameObject().GetComponentInChildren<ModelThumbnail>(true);
    engine::SceneObject* model = thumbnail ? thumbnail->model() : nullptr;
    if (auto* turn = model ? model->GetComponent<RotateZModels>() : nullptr)
        turning ? turn->StartRotate() : turn->StopRotate();
}

bool ChangeImageClick::CallMethod(std::string_view method, const engine::MethodArg& arg) {
    if (method == "ButtonClick") return ButtonClick(engine::ArgString(arg)), true;
    if (method == "OpenImageFront") return OpenImageFront(), true;
    if (method == "CloseImageFront") return CloseImageFront(), true;
    return Component::CallMethod(method, arg);
}

}  // namespace velmora::game
