#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/animation/animation_test_support.h"

namespace velmora::engine {
namespace {

using testing::AnimationTest;
using testing::CallRecorder;
using testing::SlideClip;

// A dialog as the menus author it: hidden by default, "TriOpen" from
// anywhere opens it, "TriClose" plays the closing clip, which ends by calling
// DeactiveBox on the dialog.
std::shared_ptr<AnimatorController> DialogController() {
    auto c = std::make_shared<AnimatorController>("dialog");
    c->AddState("Idle", nullptr);
    c->AddState("Open", SlideClip("open", "Panel", 0.5f, 1));
    auto close = SlideClip("close", "Panel", 0.5f, -1);
    close->AddEvent(0.5f, "DeactiveBox");
    c->AddState("Close", close);
    c->AddAnyStateTransition("Open", "TriOpen");
    c->AddTransition("Open", "Close", "TriClose");
    return c;
}

class AnimatorTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        dialog = World::CreateObject("MessageBox");
        panel = World::CreateObject("Panel", dialog);
        recorder = dialog->AddComponent<CallRecorder>();
        recorder->deactivateOn = true;
        recorder->deactivateMethod = "DeactiveBox";
        animator = dialog->AddComponent<Animator>();
        animator->SetController(DialogController());
    }
    float panelX() const { return panel->transform().localPosition().x; }
    SceneObject* dialog = nullptr;
    SceneObject* panel = nullptr;
    CallRecorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, triggersOpenAndCloseADialogWhoseClosingClipHidesIt) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("TriOpen");
    Run(1, 0.25f);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("TriOpen"));  // consumed
    EXPECT_FLOAT_EQ(panelX(), 0.0f);                  // a new state starts at its beginning
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(panelX(), 0.5f);
    Run(4, 0.25f);  // a non-looping state holds its last pose
    EXPECT_FLOAT_EQ(panelX(), 1.0f);
    EXPECT_TRUE(animator->IsInState("Open"));

    animator->SetTrigger("TriClose");
    Run(1, 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Close");
    EXPECT_TRUE(dialog->activeSelf());
    Run(2, 0.25f);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(recorder->Count("DeactiveBox"), 1);

    // Shown again, it starts from its default state and opens anew.
    dialog->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("TriOpen");
    Run(1, 0.25f);
    EXPECT_TRUE(animator->IsInState("Open"));
}

TEST_F(AnimatorTest, triggersAlsoArriveAsCallsByName) {
    // Code that holds the dialog only as an object fires its triggers by name.
    EXPECT_TRUE(animator->gameObject().SendMessage("SetTrigger", std::string("TriOpen")));
    Run(1, 0.25f);
    EXPECT_TRUE(animator->IsInState("Open"));
    animator->SetTrigger("TriClose");
    EXPECT_TRUE(animator->gameObject().SendMessage("ResetTrigger", std::string("TriClose")));
    EXPECT_FALSE(animator->IsTriggerSet("TriClose"));
}

TEST_F(AnimatorTest, triggersWaitUntilAStateUsesThemUnlessReset) {
    animator->SetTrigger("TriClose");  // nothing in Idle listens to it
    Run(2, 0.25f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(animator->IsTriggerSet("TriClose"));
    animator->SetTrigger("TriOpen");
    Run(1, 0.25f);
    EXPECT_TRUE(animator->IsInState("Open"));
    Run(1, 0.25f);  // the stale TriClose fires now
    EXPECT_TRUE(animator->IsInState("Close"));

    // The timer panel's refresh: reset both, fire TriOpen: it reopens.
    dialog->SetActive(true);
    animator->SetTrigger("TriOpen");
    Run(1, 0.25f);
    animator->SetTrigger("TriClose");
    animator->ResetTrigger("TriOpen");
    animator->ResetTrigger("TriClose");
    animator->SetTrigger("TriOpen");
    Run(1, 0.25f);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("TriClose"));
}

// The camera's menu move: TriPlay starts it, its end leads by exit time to
// "CameraMenuRun", where the follower takes over and switches it off.
TEST_F(AnimatorTest, exitTimeTransitionsAndStateTests) {
    auto c = std::make_shared<AnimatorController>("camera");
    c->AddState("CameraMenu", SlideClip("menu", "", 1, 0.1f), true);
    c->AddState("CameraMenuMove", SlideClip("move", "", 1, 4));
    c->AddState("CameraMenuRun", nullptr);
    c->AddTransition("CameraMenu", "CameraMenuMove", "TriPlay");
    c->AddExitTransition("CameraMenuMove", "CameraMenuRun");
    c->AddAnyStateTransition("CameraMenu", "TriReset");
    ASSERT_EQ(c->Validate(), "");
    SceneObject* cam = World::CreateObject("MainCamera");
    auto* a = cam->AddComponent<Animator>();
    a->SetController(c);
    Run(3, 0.25f);
    EXPECT_TRUE(a->IsInState("CameraMenu"));
    a->SetTrigger("TriPlay");
    Run(4, 0.25f);
    EXPECT_TRUE(a->IsInState("CameraMenuMove"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
    Run(1, 0.25f);
    EXPECT_TRUE(a->IsInState("CameraMenuRun"));
    EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 4.0f);

    a->SetEnabled(false);  // the follower owns the camera now
    cam->transform().SetLocalPosition({9, 0, 0});
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 9.0f);
    // Reset game: fire TriReset and enable: back in the menu pose.
    a->SetTrigger("TriReset");
    a->SetEnabled(true);
    Run(1, 0.25f);
    EXPECT_TRUE(a->IsInState("CameraMenu"));
    EXPECT_LT(cam->transform().localPosition().x, 0.1f);
}

TEST_F(AnimatorTest, playJumpsToAStateByNameAndRefusesUnknownOnes) {
    EXPECT_TRUE(animator->Play("Close", 0.5f));
    EXPECT_TRUE(animator->IsInState("Close"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
    EXPECT_FALSE(animator->Play("TextEffectBonusRoadRun"));
    EXPECT_TRUE(animator->IsInState("Close"));
    Animator* bare = World::CreateObject("NoController")->AddComponent<Animator>();
    bare->SetTrigger("TriOpen");
    EXPECT_FALSE(bare->Play("Open"));
    EXPECT_EQ(bare->currentStateName(), "");
    Run(1, 0.25f);  // nothing to evaluate, nothing breaks
}

// The count-down number runs in real time while the game stands still and
// calls UpdateValueCount once per second.
TEST_F(AnimatorTest, unscaledAnimatorKeepsTimeWhileGameTimeIsStopped) {
    auto clip = SlideClip("count", "", 1, 0);
    clip->AddEvent(1.0f, "UpdateValueCount");
    auto c = std::make_shared<AnimatorController>("count");
    c->AddState("Count", clip, true);
    SceneObject* number = World::CreateObject("Number");
    auto* rec = number->AddComponent<CallRecorder>();
    auto* a = number->AddComponent<Animator>();
    a->updateMode = AnimationUpdateMode::UnscaledTime;
    a->SetController(c);
    Time::timeScale = 0;
    Run(12, 0.25f);
    EXPECT_EQ(rec->Count("UpdateValueCount"), 3);
    EXPECT_EQ(Time::time, 0.0);
}

// The main page's TriPlay clip calls StartMainGame when it ends, once.
TEST_F(AnimatorTest, eventAtTheEndOfANonLoopingStateFiresOnce) {
    auto play = SlideClip("play", "Panel", 0.5f, 1);
    play->AddEvent(0.5f, "StartMainGame");
    auto c = std::make_shared<AnimatorController>("page");
    c->AddState("Menu", nullptr);
    c->AddState("Play", play);
    c->AddTransition("Menu", "Play", "TriPlay");
    animator->SetController(c);
    animator->SetTrigger("TriPlay");
    Run(8, 0.25f);
    EXPECT_EQ(recorder->Count("StartMainGame"), 1);
}

TEST(AnimatorControllerTest, validateReportsBrokenTransitions) {
    AnimatorController c("broken");
    EXPECT_NE(c.Validate(), "");
    c.AddState("A", nullptr);
    c.AddTransition("A", "Nowhere", "TriOpen");
    EXPECT_NE(c.Validate().find("Nowhere"), std::string::npos);
    AnimatorController d("idle");
    d.AddState("A", nullptr);
    d.AddState("B", nullptr);
    d.AddTransition("A", "B", "");
    EXPECT_NE(d.Validate().find("neither"), std::string::npos);
    EXPECT_TRUE(DialogController()->UsesTrigger("TriClose"));
    EXPECT_FALSE(DialogController()->UsesTrigger("TriWin"));
}

}  // namespace
}  // namespace velmora::engine
