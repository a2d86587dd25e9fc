#pragma once
// The main page's gesture rules: one press yields at most one swipe, the
// axis with the larger travel in screen pixels wins (ties go vertical), and
// the thresholds are reference-screen units (480 x 800) scaled to the real
// screen. Two presses within 10 reference pixels (horizontal scale) and
// 0.25 s of game time are a double tap. Positions are screen pixels with y
// up, as the pointer reports them to the page. Holds no references; never
// allocates.
#include <glm/glm.hpp>

namespace velmora::game {

enum class Gesture { none, left, right, up, down };

class TouchInput {
  public:
    static constexpr glm::vec2 kReferenceScreen{480, 800};
    static constexpr float kDoubleTapDistance = 10;   // reference pixels
    static constexpr float kDoubleTapWindow = 0.25f;  // seconds

    float minSwipeDistX = 50, minSwipeDistY = 50;  // reference units

    // Keeps the authored thresholds; sensitivity moves the live ones from them.
    void KeepOrigin();
    // Part of the sensitivity setting: offset added to the authored thresholds.
    void ApplySensitivityOffset(int offset);

    // Pointer went down at p at game time `now`; true for a double tap.
    bool Down(glm::vec2 p, glm::vec2 screen, float now);
    // Pointer held or dragged to p: the swipe this press makes, once.
    Gesture Stay(glm::vec2 p, glm::vec2 screen);
    void Up();
    // The second press of a double tap no longer counts.
    void ResetDoubleTap();

    // True when the recognised swipe is the first since the last release.
    bool lastSwipeFirst() const { return lastFirst_; }
    bool pressing() const { return firstSwipe_; }

  private:
    glm::vec2 startPos_{0};
    glm::vec2 oldTap_{-1000, -1000};
    float oldTapTime_ = -1000;
    bool firstSwipe_ = false;
    Gesture oldSwipe_ = Gesture::none;
    bool lastFirst_ = false;
    float originX_ = 50, originY_ = 50;
};

}  // namespace velmora::game
