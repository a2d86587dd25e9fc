#pragma once
// A small live picture of a 3D model inside the interface: the model stands
// on a stage of its own far from the world, a camera of its own draws it into
// an off-screen picture, and this element's image shows that picture. The
// interface is drawn over every camera, so this is how a list entry shows a
// turning model that scrolls and clips with the list.
//
// Owns the stage (camera, picture and model): it is shown and hidden with
// the element and destroyed with it. Stages take distinct slots, so no two
// cameras see each other's model.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/render_texture.h"

namespace velmora::game {

class ModelThumbnail : public engine::Component {
  public:
    static constexpr const char* kLayer = "KVT-Showcase";

    glm::ivec2 pixels{160, 160};
    // The camera relative to the model's stand, and its view.
    glm::vec3 cameraPoint{0, 1.2f, -4.2f};
    glm::vec3 cameraAngles{8, 0, 0};
    float fieldOfView = 34;

    // Puts `model` on the stand, keeping its local position, rotation and
    // scale, and on the thumbnail layer.
    void Hold(engine::SceneObject* model);
    engine::SceneObject* model() const { return model_.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Built on the first Hold, once the fields above are set.
    void EnsureStage();
    int slot_ = -1;
    engine::Ref<engine::SceneObject> stage_, model_;
    engine::RenderTexturePtr picture_;
};

}  // namespace velmora::game
