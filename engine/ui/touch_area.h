#pragma once
// An invisible full-screen element for the game's own gestures. It gets the
// pointer only where no other element lies on top of it.
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace velmora::engine {

class TouchArea : public Graphic, public PointerHandler {
  public:
    // State of the current frame, read by the game's Update.
    bool pressed() const { return pressedFrame_ == FrameNow(); }
    bool held() const { return down_; }
    bool released() const { return releasedFrame_ == FrameNow(); }
    glm::vec2 position() const { return position_; }      // canvas units
    glm::vec2 pressPosition() const { return pressAt_; }  // canvas units

    void Populate(UiMesher&, const glm::mat4&) override {}  // draws nothing
    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override { position_ = e.canvas; }
    void OnPointerUp(const PointerEvent& e) override { Release(e); }
    void OnEndDrag(const PointerEvent& e) override { Release(e); }

  private:
    static uint64_t FrameNow();
    void Release(const PointerEvent& e);
    bool down_ = false;
    uint64_t pressedFrame_ = UINT64_MAX, releasedFrame_ = UINT64_MAX;
    glm::vec2 position_{0}, pressAt_{0};
};

}  // namespace velmora::engine
