/*
 * Shows a model inside an interface image by filming it on a separate stage with its own camera
 * and render texture. Hold builds the stage on first use and puts the model on it; enabling,
 * disabling or destroying the component then does the same to the stage. The stages share one row,
 * where each takes its own slot.
 */
#include "game/progression/model_thumbnail.h"

#include <vector>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace velmora::game {
namespace {

// Stands lie on a row far below the track, 40 units apart: wider than any
// camera's view at the distance it draws.
constexpr glm::vec3 kFirstStand{0, -4000, 0};
constexpr float kStandSpacing = 40;

std::vector<bool>& SlotsInUse() {
    static std::vector<bool> used;
    return used;
}

int TakeSlot() {
    std::vector<bool>& used = SlotsInUse();
    // The lowest free slot is reused before the row grows: with 0 and 2 taken, the next stage gets
    // 1.
    for (size_t i = 0; i < used.size(); ++i)
        if (!used[i]) return used[i] = true, static_cast<int>(i);
    used.push_back(true);
    return static_cast<int>(used.size() - 1);
}

}  // namespace

void ModelThumbnail::EnsureStage() {
    if (stage_) return;
    slot_ = TakeSlot();
    const int layer = engine::Layers::Register(kLayer);
    engine::SceneObject* stage = engine::World::CreateObject("ThumbnailStage");
    // Slot 3, for example, stands at x = 120.
    stage->transform().SetPosition(kFirstStand + glm::vec3(kStandSpacing * slot_, 0, 0));
    stage_ = stage;
    engine::SceneObject* eye = engine::World::CreateObject("ThumbnailCamera", stage);
    eye->transform().SetLocalPosition(cameraPoint);
    eye->transform().SetLocalEulerAngles(cameraAngles);
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 0};  // the entry's own colour shows around the model
    camera->fieldOfView = fieldOfView;
    // Half the spacing is 20 units, so the view ends before it reaches the next stand.
    camera->farClipPlane = kStandSpacing * 0.5f;
    // The camera draws just the thumbnail layer, which is why Hold moves the model onto it.
    camera->cullingMask = engine::Layers::Bit(layer);
    picture_ = std::make_shared<engine::RenderTexture>(pixels.x, pixels.y);
    camera->targetTexture = picture_;
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->sprite = engine::Sprite::Whole(picture_->texture());
    // The stage may be built while the owner is hidden, with no OnDisable to follow, so its state
    // is matched here.
    stage->SetActive(gameObject().activeInHierarchy());
}

void ModelThumbnail::Hold(engine::SceneObject* model) {
    EnsureStage();
    engine::SceneObject* stage = stage_.Get();
    if (!model || !stage) return;
    model->SetParent(stage, false);
    // Child parts need the layer too, or the camera's culling mask would leave them out of the
    // picture.
    model->SetLayerRecursively(engine::Layers::Register(kLayer));
    model_ = model;
}

void ModelThumbnail::OnEnable() {
    if (engine::SceneObject* stage = stage_.Get()) stage->SetActive(true);
}

void ModelThumbnail::OnDisable() {
    if (engine::SceneObject* stage = stage_.Get()) stage->SetActive(false);
}

void ModelThumbnail::OnDestroy() {
    if (engine::SceneObject* stage = stage_.Get()) engine::World::Destroy(stage);
    // A slot of -1 means no stage was built, so there is nothing to give back.
    if (slot_ >= 0 && static_cast<size_t>(slot_) < SlotsInUse().size()) SlotsInUse()[slot_] = false;
    slot_ = -1;
}

}  // namespace velmora::game
