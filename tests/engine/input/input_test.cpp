// The pointer as a frame sees it when the window queues several events
// between two frames.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace velmora::engine {
namespace {

// Input keeps its state in static functions, so events or a held pointer left by one test would
// leak into the next. Resetting on both sides keeps each queue empty at the start.
class PointerFrames : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Push(InputEventType type, float x, float y) { Input::Push({type, {x, y}, {}}); }
};

TEST_F(PointerFrames, aFlickQueuedInOneFrameIsSeenPressedWhereItWentDown) {
    Push(InputEventType::PointerMove, 10, 500);  // before the press: applied with it
    Push(InputEventType::PointerDown, 300, 500);
    Push(InputEventType::PointerMove, 220, 500);
    Push(InputEventType::PointerMove, 150, 500);
    Push(InputEventType::PointerUp, 150, 500);

    // Applies the move to 10 and then the press, and stops there: the position reads 300 although
    // the queue already runs on to 150.
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerPressed());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(300, 500));
    // Takes both remaining moves but holds the release back, so the drag is seen for a frame with
    // the pointer still down.
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_FALSE(Input::pointerPressed());
    EXPECT_EQ(Input::pointerPosition(), glm::vec2(150, 500));  // every move at once
    EXPECT_FALSE(Input::pointerReleased());
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerReleased());
    EXPECT_FALSE(Input::HasPending());
}

TEST_F(PointerFrames, aTapQueuedInOneFrameIsPressedThenReleasedAndKeysDoNotWait) {
    Push(InputEventType::PointerDown, 40, 60);
    Push(InputEventType::Back, 0, 0);
    Push(InputEventType::PointerUp, 40, 60);
    // Back was queued after the press yet arrives with it, while the release waits for the next
    // frame.
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerPressed());
    EXPECT_TRUE(Input::backPressed());
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerReleased());
    EXPECT_FALSE(Input::pointerDown());
}

}  // namespace
}  // namespace velmora::engine
