#pragma once
// A sprite as a flat card in the world (x right, y up in the object's
// space), its size the sprite's pixels over `pixelsPerUnit`, placed so the
// sprite's pivot sits on the object: pivot (0, 0) is the rectangle's
// lower-left corner, (0.5, 0.5) its centre. Cards that share a texture share
// a draw call.
#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/renderable.h"
#include "engine/render/sprite.h"

namespace velmora::engine {

class SpriteRenderer : public Renderable {
  public:
    SpritePtr sprite;
    glm::vec4 color{1.0f};
    float pixelsPerUnit = 100.0f;
    MaterialPtr material;  // null: a shared transparent unlit look
    bool flipX = false;

    void Emit(BatchBuilder& out, const CameraView& view) override;
    static const MaterialPtr& DefaultMaterial();
};

}  // namespace velmora::engine
