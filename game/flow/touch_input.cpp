/*
 * Turns pointer positions into swipes and double taps. Down opens a press, Stay reports its one
 * swipe, and Up closes it.
 */
#include "game/flow/touch_input.h"

#include <cmath>

namespace velmora::game {

void TouchInput::KeepOrigin() {
    originX_ = minSwipeDistX;
    originY_ = minSwipeDistY;
}

void TouchInput::ApplySensitivityOffset(int offset) {
    minSwipeDistX = originX_ + static_cast<float>(offset);
    minSwipeDistY = originY_ + static_cast<float>(offset);
}

bool TouchInput::Down(glm::vec2 p, glm::vec2 screen, float now) {
    startPos_ = p;
    firstSwipe_ = true;
    // On a screen 960 pixels wide the reach is 960 / 480 * 10 = 20 pixels.
    const float reach = screen.x / kReferenceScreen.x * kDoubleTapDistance;
    if (now - oldTapTime_ < kDoubleTapWindow && glm::distance(oldTap_, p) <= reach) {
        ResetDoubleTap();
        return true;
    }
    oldTap_ = p;
    oldTapTime_ = now;
    return false;
}

Gesture TouchInput::Stay(glm::vec2 p, glm::vec2 screen) {
    if (!firstSwipe_) return Gesture::none;
    const float signedX = p.x - startPos_.x, signedY = p.y - startPos_.y;
    const float dx = std::abs(signedX), dy = std::abs(signedY);
    Gesture swipe = Gesture::none;
    if (dx > dy) {
        // Travel must exceed the threshold: 50 units on a 960-pixel-wide screen need more than 100
        // pixels. Until then the press stays open.
        if (dx <= minSwipeDistX * screen.x / kReferenceScreen.x) return Gesture::none;
        swipe = signedX > 0 ? Gesture::right : Gesture::left;
    } else {
        if (dy <= minSwipeDistY * screen.y / kReferenceScreen.y) return Gesture::none;
        swipe = signedY > 0 ? Gesture::up : Gesture::down;
    }
    // Must be read before oldSwipe_ is overwritten. Only Up clears oldSwipe_, so a second Down
    // without a release gives a swipe that is not first.
    lastFirst_ = oldSwipe_ == Gesture::none;
    oldSwipe_ = swipe;
    firstSwipe_ = false;
    return swipe;
}

void TouchInput::Up() {
    oldSwipe_ = Gesture::none;
    firstSwipe_ = false;
}

void TouchInput::ResetDoubleTap() {
    oldTap_ = {-1000, -1000};
    oldTapTime_ = -1000;
}

}  // namespace velmora::game
