#pragma once
// A module that takes part in the frame (physics, animation, input, render).
// Systems register with FrameLoop and are called at their fixed points.
namespace velmora::engine {

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Start of a frame, before time advances: sample input, pump the network.
    virtual void BeginFrame() {}
    // After the FixedUpdate pass of one fixed step: simulate, report contacts.
    virtual void FixedStep(float /*fixedDelta*/) {}
    // After every Update, before LateUpdate: animation writes transforms here.
    virtual void AfterUpdate(float /*deltaTime*/) {}
    // After destruction at the end of the frame: draw.
    virtual void EndFrame() {}
};

}  // namespace velmora::engine
