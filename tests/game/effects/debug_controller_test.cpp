// The debug overlay.
#include "game/effects/debug_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

class DebugOverlay : public testing::StateFixture {};

TEST_F(DebugOverlay, keepsTheLastThirtyLines) {
    auto* label = World::CreateObject("TextDebug")->AddComponent<engine::Label>();
    auto* debug = World::CreateObject("Debug")->AddComponent<DebugController>();
    debug->textDebug = label;
    RunFrames(1);
    EXPECT_EQ(Modules::textDebug.Get(), label);

    std::string thirty;
    for (int i = 1; i <= 30; ++i) thirty += (i > 1 ? "\n" : "") + std::to_string(i);
    label->text = thirty;
    debug->ClearText();
    EXPECT_EQ(label->text, thirty);

    label->text = "0\n" + thirty;
    debug->ClearText();
    EXPECT_EQ(label->text, thirty);

    label->text.clear();
    RunSeconds(3.1f);  // the frame rate twice, then the clearing
    // The integer part of 1 / (smoothed frame time): 59 or 60 at 60 frames a second.
    const size_t fps = label->text.rfind("\nFPS:");
    ASSERT_NE(fps, std::string::npos) << label->text;
    EXPECT_NEAR(std::stoi(label->text.substr(fps + 5)), 60, 1) << label->text;
}

}  // namespace
}  // namespace velmora::game
