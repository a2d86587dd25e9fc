#pragma once
// A dark soft disc lying flat under an object: the cheap shadow of the
// runners. Drawn at the object's world position (x, z) and at `groundHeight`
// when `fixedHeight` is set, otherwise at the object's own height, lifted a
// little to stay above the ground it lies on.
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderable.h"

namespace velmora::engine {

class BlobShadow : public Renderable {
  public:
    float radius = 0.5f;
    float opacity = 0.45f;
    bool fixedHeight = false;
    float groundHeight = 0.0f;
    float lift = 0.02f;

    void Emit(BatchBuilder& out, const CameraView& view) override;
    static const MaterialPtr& SharedMaterial();

  private:
    static const MeshPtr& DiscMesh();
};

}  // namespace velmora::engine
