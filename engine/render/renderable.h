#pragma once
// Base of every component that puts geometry on screen. Active and enabled
// renderables are listed for the renderer; disabling the component (or its
// object) hides it, as switching a renderer off does. A subclass that
// overrides OnEnable or OnDisable calls these first.
#include <vector>

#include "engine/core/component.h"

namespace velmora::engine {

class BatchBuilder;
struct CameraView;

class Renderable : public Component {
  public:
    // Appends this frame's triangles for one camera (layer culling is done).
    virtual void Emit(BatchBuilder& out, const CameraView& view) = 0;

    static const std::vector<Renderable*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~Renderable() override;
};

}  // namespace velmora::engine
