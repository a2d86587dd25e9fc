/*
 * Stamps presses and releases with the frame number, so pressed() and released() lapse without
 * being cleared.
 */
#include "engine/ui/touch_area.h"

#include "engine/core/time.h"

namespace velmora::engine {

uint64_t TouchArea::FrameNow() { return Time::frameCount; }

void TouchArea::OnPointerDown(const PointerEvent& e) {
    down_ = true;
    pressedFrame_ = FrameNow();
    position_ = pressAt_ = e.canvas;
}

void TouchArea::Release(const PointerEvent& e) {
    // A finished drag can call this twice, from OnEndDrag and then OnPointerUp.
    if (!down_) return;
    down_ = false;
    releasedFrame_ = FrameNow();
    position_ = e.canvas;
}

}  // namespace velmora::engine
