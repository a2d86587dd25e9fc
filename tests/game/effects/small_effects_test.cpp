// The small self-running cosmetic components.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/effects/add_change_mesh.h"
#include "game/effects/auto_disable_me.h"
#include "game/effects/auto_scale_ui_label.h"
#include "game/effects/call_ani_random.h"
#include "game/effects/debug_controller.h"
#include "game/effects/disable_me.h"
#include "game/effects/play_audio_on_enable.h"
#include "game/effects/rotate_particle_speed.h"
#include "game/effects/rotate_quads.h"
#include "game/effects/run_effect_panel.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Puts small components on bare objects, lets frames or seconds pass and reads back what changed:
// sizes, text, angles, active flags, triggers or the audio channel. The tests share no objects,
// but several write to static state in Modules or Canvas. Most set a component's fields before the
// first frame runs, so that it starts with them.
class Effects : public testing::StateFixture {};

// The widths fit 100 + 7 per character for the background, with the label 20 narrower. Twelve
// characters give 100 + 84 = 184 and a label of 164.
TEST_F(Effects, labelBackgroundGrowsPerCharacter) {
    auto* background = World::CreateObject("Background")->AddComponent<engine::RectTransform>();
    background->sizeDelta = {120, 50};
    auto* object = World::CreateObject("Name");
    object->AddComponent<engine::RectTransform>()->sizeDelta = {100, 40};
    auto* label = object->AddComponent<engine::Label>();
    auto* scale = object->AddComponent<AutoScaleUILabel>();
    scale->background = background;
    RunFrames(1);
    // The difference between the authored widths, 120 - 100. It is kept as the margin, while the
    // background itself drops to 100 for the empty text.
    EXPECT_EQ(scale->deltaWidth, 20);
    EXPECT_EQ(background->size(), glm::vec2(100, 50));

    label->text = "Player_12345";
    RunFrames(1);
    EXPECT_EQ(background->size(), glm::vec2(184, 50));
    EXPECT_EQ(label->rectTransform()->size(), glm::vec2(164, 40));

    label->text = "Игрок";  // five characters, ten bytes
    RunFrames(1);
    // 100 + 5 * 7. Counting bytes instead of characters would give 170.
    EXPECT_EQ(background->size().x, 135);
}

TEST_F(Effects, debugOverlayKeepsTheLastThirtyLines) {
    auto* label = World::CreateObject("TextDebug")->AddComponent<engine::Label>();
    auto* debug = World::CreateObject("Debug")->AddComponent<DebugController>();
    debug->textDebug = label;
    // The component hands its label to Modules during this frame.
    RunFrames(1);
    EXPECT_EQ(Modules::textDebug.Get(), label);

    std::string thirty;
    // The newline goes before each number but the first, so the text has exactly thirty lines and
    // no empty one at the end.
    for (int i = 1; i <= 30; ++i) thirty += (i > 1 ? "\n" : "") + std::to_string(i);
    label->text = thirty;
    debug->ClearText();
    // Thirty lines are within the limit, so nothing is cut.
    EXPECT_EQ(label->text, thirty);

    // A thirty-first line at the top: the oldest line goes and the newer ones stay in order.
    label->text = "0\n" + thirty;
    debug->ClearText();
    EXPECT_EQ(label->text, thirty);

    label->text.clear();
    RunSeconds(3.1f);  // the frame rate twice, then the clearing
    // The integer part of 1 / (smoothed frame time): 59 or 60 at 60 frames a second.
    const size_t fps = label->text.rfind("\nFPS:");
    // Stops the test here when no reading was written, because the substr below needs a real
    // position. The 5 added there skips the newline and "FPS:", and rfind picks the latest
    // reading.
    ASSERT_NE(fps, std::string::npos) << label->text;
    EXPECT_NEAR(std::stoi(label->text.substr(fps + 5)), 60, 1) << label->text;
}

TEST_F(Effects, particleTiltFollowsTheScreenShape) {
    RotateParticleSpeed tilt;
    EXPECT_FLOAT_EQ(tilt.TiltFor({480, 800}), -120);
    EXPECT_FLOAT_EQ(tilt.TiltFor({1080, 1920}), -120.9375f);
    EXPECT_FLOAT_EQ(tilt.TiltFor({800, 800}), -110);
    EXPECT_FLOAT_EQ(tilt.TiltFor({1920, 1080}), -110);
    EXPECT_FLOAT_EQ(tilt.TiltFor({100, 1000}), -132.5f);
    EXPECT_FLOAT_EQ(tilt.TiltFor({480, 0}), -110);

    engine::Canvas::SetScreenSize({1080, 1920});
    auto* object = World::CreateObject("ParSpeedFly");
    object->AddComponent<RotateParticleSpeed>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(object->transform().localEulerAngles().y, -120.9375f);
    // The screen size is static, so it is put back for the tests that run after this one.
    engine::Canvas::SetScreenSize({480, 800});
}

TEST_F(Effects, quadSpinsAboutItsDepthAxisPerPhysicsStep) {
    auto* object = World::CreateObject("Quad");
    object->AddComponent<RotateQuads>();
    // Fifty steps of 0.02 seconds at 2 degrees each make the 100 degrees expected below.
    RunSeconds(1.0f, 0.02f);
    EXPECT_NEAR(object->transform().localEulerAngles().z, 100, 1e-3);
    EXPECT_EQ(object->transform().localEulerAngles().x, 0);
}

TEST_F(Effects, objectsSwitchThemselvesOff) {
    auto* picture = World::CreateObject("Avatar")->AddComponent<engine::Image>();
    auto* placeholder = World::CreateObject("Waiting");
    placeholder->AddComponent<AutoDisableMe>()->imageCheck = picture;
    // While the watched image has no sprite the placeholder must stay, however often it is
    // checked.
    RunSeconds(0.1f);
    EXPECT_TRUE(placeholder->activeSelf());
    picture->sprite = std::make_shared<engine::Sprite>();
    // The placeholder need not vanish at once, but it has to be gone within this time of the
    // sprite's arrival.
    RunSeconds(0.05f);
    EXPECT_FALSE(placeholder->activeSelf());

    auto* banner = World::CreateObject("Banner");
    banner->AddComponent<DisableMe>();
    // DisableMe does nothing by itself here; it is called by method name, and true means that a
    // component answered.
    EXPECT_TRUE(banner->SendMessage("DisableObjects"));
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(Effects, selfOpeningPanelOpensAndGoesAway) {
    auto* object = World::CreateObject("PanelBonus");
    auto* animator = object->AddComponent<engine::Animator>();
    object->AddComponent<RunEffectPanel>();
    // Outlives the panel, so it can be asked whether the object still exists after the panel has
    // removed itself.
    engine::Ref<SceneObject> panel(object);
    RunFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet("TriOpen"));
    RunSeconds(1.0f);
    EXPECT_TRUE(panel);
    RunSeconds(0.2f);
    EXPECT_FALSE(panel);

    auto* cover = World::CreateObject("Cover");
    auto* coverAnimator = cover->AddComponent<engine::Animator>();
    // Must be set before the first frame, which is when the first panel above fired its opening
    // trigger.
    cover->AddComponent<RunEffectPanel>()->startOpen = false;
    RunSeconds(2);
    EXPECT_FALSE(coverAnimator->IsTriggerSet("TriOpen"));
    EXPECT_TRUE(cover->SendMessage("CallClose"));
    EXPECT_TRUE(coverAnimator->IsTriggerSet("TriClose"));
}

TEST_F(Effects, idleTriggerFiresOnlyWhileTheMainPageIsShownAndKeepsItsSchedule) {
    auto* mainPage = World::CreateObject("ContainMainGame");
    Modules::containMainGame = mainPage;
    // The prop sits two levels below the page and stays active itself, so only the state of the
    // page above it can hold the trigger back.
    auto* parent = World::CreateObject("Props", mainPage);
    auto* prop = World::CreateObject("Dog", parent);
    auto* animator = prop->AddComponent<engine::Animator>();
    auto* idle = prop->AddComponent<CallAniRandom>();
    idle->myAnimator = animator;
    // Equal bounds pin the random delay to half a second, which makes the times below predictable.
    idle->timeRandom = {0.5f, 0.5f};

    RunFrames(1);  // first frame: the first call is scheduled
    mainPage->SetActive(false);
    // Passes the first call at about 0.5 seconds while the page is hidden. That call must skip the
    // trigger yet schedule the next one, or the animation would never start again.
    RunSeconds(0.6f);
    EXPECT_FALSE(animator->IsTriggerSet("TriPlay"));
    EXPECT_TRUE(idle->IsInvoking("PlayAnimation"));

    mainPage->SetActive(true);
    // Brings the time to about 1.1 seconds, past the second call at about 1.0.
    RunSeconds(0.5f);
    EXPECT_TRUE(animator->IsTriggerSet("TriPlay"));
}

TEST_F(Effects, extraModelIsCopiedUnderTheObject) {
    auto* hero = World::CreateObject("Hero");
    // The template adds a child, so finding "Peak" later shows that the builder ran and not just
    // that an empty object was made.
    hero->AddComponent<AddChangeMesh>()->objectCheck = engine::ObjectTemplate(
        "Cap", [](SceneObject& root) { World::CreateObject("Peak", &root); });
    RunFrames(1);
    SceneObject* copy = hero->FindChild("Cap(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->FindChild("Peak"), nullptr);
}

TEST_F(Effects, bannerSoundPlaysOnEveryShowingUnlessSoundsAreOff) {
    auto* channel = World::CreateObject("Channel")->AddComponent<engine::AudioSource>();
    Modules::audioSource.emplace_back(channel);
    Modules::audioBonusText = std::make_shared<engine::AudioClip>("BonusText", 1000, std::vector<int16_t>(1000));
    auto* banner = World::CreateObject("PanelTextEffectBonus");
    // The component arrives on a hidden object, so adding it must not make a sound.
    banner->SetActive(false);
    banner->AddComponent<PlayAudioOnEnable>();
    EXPECT_FALSE(channel->isPlaying());

    banner->SetActive(true);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->clip, Modules::audioBonusText);

    // Longer than the first sound lasts, so a channel still playing afterwards could only come
    // from the muted showing.
    RunSeconds(1.2f);
    Modules::volumeAction = 0;
    banner->SetActive(false);
    banner->SetActive(true);
    EXPECT_FALSE(channel->isPlaying());

    // Sound is allowed again, which leaves the missing clip as the one thing under test.
    Modules::volumeAction = 1;
    Modules::audioBonusText = nullptr;  // a missing clip is silence, not a fault
    banner->SetActive(false);
    banner->SetActive(true);
    EXPECT_FALSE(channel->isPlaying());
}

}  // namespace
}  // namespace velmora::game
