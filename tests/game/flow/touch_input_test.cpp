/*
 * Checks how presses and drags turn into swipes and double taps. The tests feed positions to Down,
 * Stay and Up, and compare the results with tables or follow a longer sequence by hand. Down takes
 * the time of the press and tells whether it completes a double tap, while Stay tells which swipe
 * the drag has become. Up has to come before another swipe can be recognised. The screen size goes
 * along with each position, because the pixel limits are set for 480 by 800 and grow with the
 * screen.
 */
#include "game/flow/touch_input.h"

#include <gtest/gtest.h>

namespace velmora::game {
namespace {

struct DragCase {
    const char* name;
    glm::vec2 screen;
    glm::vec2 drag;  // pixels from the press, y up
    // Added to the base limit of 50 pixels: -2 makes it 48, so a drag of 49 counts, and 3 makes it
    // 53, so a drag of 53 does not.
    int sensitivityOffset;
    Gesture expected;
};

class TouchInputDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(TouchInputDrag, recognisesTheSwipeOfTheLargerAxisPastItsScaledThreshold) {
    const DragCase& c = GetParam();
    TouchInput input;
    input.KeepOrigin();
    input.ApplySensitivityOffset(c.sensitivityOffset);
    const glm::vec2 start{200, 300};
    input.Down(start, c.screen, 0);
    // The drag must be longer than the limit, not equal to it. The larger axis decides the
    // direction, and a tie such as 60 by 60 goes to the vertical one.
    EXPECT_EQ(input.Stay(start + c.drag, c.screen), c.expected) << c.name;
}

// On a screen of 960 by 1600 both sides are doubled, so the limit of 50 becomes 100. The cases are
// named by index, because GoogleTest allows just letters, digits and underscores in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchInputDrag,
    ::testing::Values(
        DragCase{"60 right 59 up is right", {480, 800}, {60, 59}, 0, Gesture::right},
        DragCase{"60 right 60 up is up: ties vertical", {480, 800}, {60, 60}, 0, Gesture::up},
        DragCase{"50 left is not past 50", {480, 800}, {-50, 0}, 0, Gesture::none},
        DragCase{"51 left is past 50", {480, 800}, {-51, 0}, 0, Gesture::left},
        DragCase{"49 down at sensitivity 60 is past 48", {480, 800}, {0, -49}, -2, Gesture::down},
        DragCase{"48 right at sensitivity 60 is not", {480, 800}, {48, 0}, -2, Gesture::none},
        DragCase{
            "99 right on 960 wide is not past 100 px", {960, 1600}, {100, 0}, 0, Gesture::none},
        DragCase{"101 right on 960 wide", {960, 1600}, {101, 0}, 0, Gesture::right},
        DragCase{"vertical scales by height: 100 up on 1600 tall",
                 {960, 1600},
                 {0, 100},
                 0,
                 Gesture::none},
        DragCase{"101 up on 1600 tall", {960, 1600}, {0, 101}, 0, Gesture::up},
        DragCase{
            "sensitivity 33 raises the threshold to 53", {480, 800}, {53, 0}, 3, Gesture::none},
        DragCase{"54 right past 53", {480, 800}, {54, 0}, 3, Gesture::right}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TouchInput, onePressMakesOneSwipeUntilReleased) {
    TouchInput input;
    const glm::vec2 screen{480, 800};
    input.Down({100, 100}, screen, 0);
    EXPECT_EQ(input.Stay({200, 100}, screen), Gesture::right);
    EXPECT_TRUE(input.lastSwipeFirst());
    EXPECT_EQ(input.Stay({300, 100}, screen), Gesture::none);
    // The other axis is refused as well: the press is used up, whatever direction follows.
    EXPECT_EQ(input.Stay({100, 300}, screen), Gesture::none);
    input.Up();
    input.Down({100, 100}, screen, 1);
    // With y pointing up, going from 100 to 0 is a swipe down.
    EXPECT_EQ(input.Stay({100, 0}, screen), Gesture::down);
}

struct TapCase {
    const char* name;
    glm::vec2 screen;
    float gap;       // seconds between the presses
    glm::vec2 move;  // pixels between the presses
    bool doubleTap;
};

class TouchInputTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(TouchInputTap, aSecondPressNearAndSoonIsADoubleTap) {
    const TapCase& c = GetParam();
    TouchInput input;
    EXPECT_FALSE(input.Down({240, 400}, c.screen, 5));
    input.Up();
    EXPECT_EQ(input.Down(glm::vec2{240, 400} + c.move, c.screen, 5 + c.gap), c.doubleTap) << c.name;
}

// The distance is measured in a straight line and the limit itself counts: a move of 6 by 8 is
// exactly 10 pixels. At 960 wide the limit is 20. A gap of 0.2 seconds is soon enough, 0.3 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchInputTap,
    ::testing::Values(TapCase{"0.2 s and 5 px", {480, 800}, 0.2f, {5, 0}, true},
                      TapCase{"0.3 s and 5 px", {480, 800}, 0.3f, {5, 0}, false},
                      TapCase{"10 px is within", {480, 800}, 0.1f, {6, 8}, true},
                      TapCase{"11 px is too far", {480, 800}, 0.1f, {11, 0}, false},
                      TapCase{"20 px on 960 wide is within", {960, 1600}, 0.1f, {0, 20}, true},
                      TapCase{"21 px on 960 wide is not", {960, 1600}, 0.1f, {0, 21}, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TouchInput, aDoubleTapIsSpentSoAThirdPressStartsOver) {
    TouchInput input;
    const glm::vec2 screen{480, 800};
    EXPECT_FALSE(input.Down({10, 10}, screen, 0));
    EXPECT_TRUE(input.Down({10, 10}, screen, 0.1f));
    // Just 0.05 seconds after the press before, but that one completed a pair. This press begins a
    // new pair, which the next one completes.
    EXPECT_FALSE(input.Down({10, 10}, screen, 0.15f));
    EXPECT_TRUE(input.Down({10, 10}, screen, 0.2f));
}

}  // namespace
}  // namespace velmora::game
