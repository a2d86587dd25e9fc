// The count-up of score labels, step by step in physics steps.
#include "game/effects/effect_up_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::World;

class CountUp : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        auto* object = World::CreateObject("TextHighScore");
        label = object->AddComponent<engine::Label>();
        label->text = "0";
        effect = object->AddComponent<EffectUpScore>();
    }
    // One physics step per frame, recording what the label shows after each.
    struct Step {
        std::string text;
        glm::vec4 color;
        float size;
    };
    std::vector<Step> RunSteps(int count) {
        std::vector<Step> out;
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(engine::Time::fixedDeltaTime);
            out.push_back({label->text, label->color, label->fontSize});
        }
        return out;
    }
    engine::Label* label = nullptr;
    EffectUpScore* effect = nullptr;
};

TEST_F(CountUp, countsToTheTargetInTwelveStepsWithAPulse) {
    RunSteps(1);  // first frame: the label's look is captured
    effect->StartEffect(100);
    const auto steps = RunSteps(14);
    const char* expected[] = {"10", "20", "30",  "40",  "50",  "60", "70",
                              "80", "90", "100", "110", "100", "100"};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(steps[i].text, expected[i]) << "step " << i + 1;
    // Yellow and 5 points larger at the top of the pulse, back in its own look at the end.
    EXPECT_NEAR(steps[4].color.g, 235.0f / 255.0f, 1e-4);
    EXPECT_NEAR(steps[4].color.b, 4.0f / 255.0f, 1e-4);
    EXPECT_EQ(steps[4].size, 25);
    EXPECT_EQ(steps[5].size, 25);  // the turn-around step holds the peak
    EXPECT_EQ(steps[8].size, 22);
    EXPECT_EQ(steps[11].color, glm::vec4(1.0f));
    EXPECT_EQ(steps[11].size, 20);
    EXPECT_FALSE(effect->mesEffect);
}

TEST_F(CountUp, zeroStaysZeroButStillPulses) {
    RunSteps(1);
    effect->StartEffect(0);
    const auto steps = RunSteps(12);
    for (const auto& s : steps) EXPECT_EQ(s.text, "0");
    EXPECT_EQ(steps[4].size, 25);
    EXPECT_LT(steps[4].color.b, 0.1f);
    EXPECT_EQ(steps[11].size, 20);
}

TEST_F(CountUp, startedBeforeTheFirstFrameKeepsTheLabelsOwnLook) {
    // A page shows a never-shown page and starts the effect at once.
    label->color = {1, 0, 0, 1};
    label->fontSize = 32;
    effect->StartEffect(7);
    const auto steps = RunSteps(13);
    EXPECT_EQ(steps[4].size, 37);
    EXPECT_EQ(steps.back().text, "7");
    EXPECT_EQ(steps.back().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(steps.back().size, 32);
}

TEST_F(CountUp, noStepsShowsTheTargetAtOnce) {
    effect->timeEffect = 0;
    effect->StartEffect(42);
    EXPECT_EQ(label->text, "42");
    RunSteps(3);
    EXPECT_EQ(label->text, "42");
    EXPECT_EQ(label->fontSize, 20);
}

TEST_F(CountUp, halfwayValuesRoundHalfToEven) {
    RunSteps(1);
    effect->StartEffect(25);  // 2.5 a step: 2.5 -> 2, 7.5 -> 8
    const auto steps = RunSteps(3);
    EXPECT_EQ(steps[0].text, "2");
    EXPECT_EQ(steps[1].text, "5");
    EXPECT_EQ(steps[2].text, "8");
}

}  // namespace
}  // namespace velmora::game
