/*
 * Tests the Animation component: which clips play together, how a clip ends, how bones are found,
 * and when poses, events and properties are written. The shared fixture builds a small hierarchy
 * with the player on its root; a test adds clips, starts them and steps frames of a fixed length.
 * Most clips come from SlideClip, whose constant speed turns a bone's x into a reading of clip
 * time. Frame lengths are binary fractions such as 0.25, so the sums land exactly on key and event
 * times.
 */
#include <gtest/gtest.h>

#include "engine/animation/animated_properties.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/engine/animation/animation_test_support.h"

namespace velmora::engine {
namespace {

using testing::AnimationTest;
using testing::CallRecorder;
using testing::SlideClip;

// Hero holds Hips, which holds Bone, and the player sits on Hero. The nesting lets clips address a
// grandchild by bare name or by path. The raw pointers are only handles to objects created in the
// World.
class ClipPlayerTest : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        root = World::CreateObject("Hero");
        bone = World::CreateObject("Bone", World::CreateObject("Hips", root));
        anim = root->AddComponent<Animation>();
    }
    float boneX() const { return bone->transform().localPosition().x; }
    SceneObject* root = nullptr;
    SceneObject* bone = nullptr;
    Animation* anim = nullptr;
};

// The clips run and jump are added without a layer and so share one, while wave is put on layer 1.
// Starting jump therefore ends run and leaves wave alone. Stop without a name ends whatever is
// left.
TEST_F(ClipPlayerTest, playByNameStopsOtherClipsOfItsLayerOnly) {
    anim->AddClip(SlideClip("run", "Bone", 1, 1, WrapMode::Loop));
    anim->AddClip(SlideClip("jump", "Bone", 1, 2, WrapMode::Loop));
    anim->AddClip(SlideClip("wave", "Hips", 1, 3, WrapMode::Loop), "wave", 1);
    ASSERT_TRUE(anim->Play("run"));
    ASSERT_TRUE(anim->Play("wave"));
    ASSERT_TRUE(anim->Play("jump"));
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
    EXPECT_TRUE(anim->IsPlaying("wave"));
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(ClipPlayerTest, higherLayersWinOnTheChannelsTheyShare) {
    anim->AddClip(SlideClip("run", "Bone", 1, 1, WrapMode::Loop));
    auto wave = std::make_shared<AnimationClip>("wave", WrapMode::Loop);
    wave->AddPositionKey("Bone", 0, {5, 0, 0});
    wave->Bone("Bone").position[1].Clear();  // leaves y and z to the layer below
    wave->Bone("Bone").position[2].Clear();
    anim->AddClip(wave, "wave", 1);
    anim->Play("wave");  // started first, still written last
    anim->Play("run");
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(boneX(), 5.0f);
    anim->Stop("wave");
    Run(1, 0.25f);
    // The covered clip kept its time moving under wave: two frames of 0.25 s at 1 unit a second
    // give 0.5, not 0.25.
    EXPECT_FLOAT_EQ(boneX(), 0.5f);
}

TEST_F(ClipPlayerTest, missingClipsAreSkippedWithoutChangingWhatPlays) {
    anim->AddClip(SlideClip("run", "Bone", 1, 1, WrapMode::Loop));
    anim->Play("run");
    EXPECT_FALSE(anim->Play("aniCallSkis"));
    EXPECT_EQ(anim->GetState("aniCallSkis"), nullptr);
    EXPECT_EQ(anim->AddClip(nullptr), nullptr);
    anim->Stop("nothing");
    EXPECT_TRUE(anim->IsPlaying("run"));
    // A clip whose bone does not exist plays and writes nothing.
    anim->AddClip(SlideClip("ghost", "NoSuchBone", 1, 5));
    // Being on the same layer, ghost stops run here, before a single frame was stepped. Bone was
    // never moved, which is why it still reads 0 after three frames.
    EXPECT_TRUE(anim->Play("ghost"));
    Run(3, 0.125f);
    EXPECT_FLOAT_EQ(boneX(), 0.0f);
}

// One row of the wrap table. A stateMode of Default leaves the decision to clipMode; any other
// value overrides it. The last two fields are the expected results after the given number of
// frames.
struct WrapCase {
    WrapMode clipMode, stateMode;
    float speed;
    int frames;  // of 0.125 s
    bool playing;
    float x;
};

class ClipWrapTest : public ClipPlayerTest, public ::testing::WithParamInterface<WrapCase> {};

// Wrap modes, lengths and speeds as the run logic uses them: a play-once clip
// ends after length / speed seconds and leaves its last pose.
TEST_P(ClipWrapTest, wrapModesDecideWhatHappensAtTheEnd) {
    const WrapCase& c = GetParam();
    AnimationState* s = anim->AddClip(SlideClip("clip", "Bone", 1, 1, c.clipMode));
    // Both settings go on the state that AddClip returned, not on the clip, and are in place
    // before Play.
    s->wrapMode = c.stateMode;
    s->speed = c.speed;
    anim->Play("clip");
    Run(c.frames, 0.125f);
    EXPECT_EQ(anim->IsPlaying("clip"), c.playing);
    EXPECT_NEAR(boneX(), c.x, 1e-5f);
}

// The clip is 1 s long and moves 1 unit, so x equals the clip time after wrapping. Ten frames make
// 1.25 s: Loop wraps to 0.25, PingPong comes back to 0.75 and Once stays at 1. At speed 2, four
// frames are 0.5 s of game time but 1 s of clip time, which already ends the clip. ClampForever
// holds the same last pose as Once but still counts as playing.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClipWrapTest,
    ::testing::Values(WrapCase{WrapMode::Once, WrapMode::Default, 1, 7, true, 0.875f},
                      WrapCase{WrapMode::Once, WrapMode::Default, 1, 8, false, 1.0f},
                      WrapCase{WrapMode::Once, WrapMode::Default, 2, 4, false, 1.0f},
                      WrapCase{WrapMode::Default, WrapMode::Default, 1, 9, false,
                               1.0f},  // a clip's Default is Once
                      WrapCase{WrapMode::Loop, WrapMode::Default, 1, 10, true, 0.25f},
                      WrapCase{WrapMode::Once, WrapMode::Loop, 1, 10, true,
                               0.25f},  // state overrides the clip
                      WrapCase{WrapMode::Loop, WrapMode::Once, 1, 10, false, 1.0f},
                      WrapCase{WrapMode::Once, WrapMode::ClampForever, 1, 20, true, 1.0f},
                      WrapCase{WrapMode::Once, WrapMode::PingPong, 1, 10, true, 0.75f}));

TEST_F(ClipPlayerTest, stateReportsLengthAndNormalizedTimeAndRewindsOnStop) {
    AnimationState* s = anim->AddClip(SlideClip("roll", "Bone", 2, 1, WrapMode::Loop));
    EXPECT_FLOAT_EQ(s->length(), 2.0f);
    anim->Play("roll");
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(s->time, 0.5f);
    // Normalized time is a share of the length: 0.5 s of 2 s is 0.25.
    EXPECT_FLOAT_EQ(s->normalizedTime(), 0.25f);
    anim->Play("roll");  // already playing: no rewind
    EXPECT_FLOAT_EQ(s->time, 0.5f);
    anim->Stop("roll");
    EXPECT_FLOAT_EQ(s->time, 0.0f);
    // Time set by hand is where the clip goes on from.
    s->time = 1.5f;
    anim->Play("roll");
    // Sample writes the pose without stepping a frame. The slide covers 1 unit in 2 s, so 1.5 s
    // puts the bone at 0.75, which also shows that Play kept the time set by hand.
    anim->Sample();
    EXPECT_FLOAT_EQ(boneX(), 0.75f);
}

TEST_F(ClipPlayerTest, bonesAreFoundByPathOrNameAndBoundWhenBuiltLater) {
    auto clip = std::make_shared<AnimationClip>("pose", WrapMode::ClampForever);
    clip->AddRotationKey("Hips/Bone", 0, {30, 0, 0});
    clip->AddScaleKey("Late", 0, {2, 2, 2});
    clip->AddPositionKey("", 0, {0, 5, 0});
    anim->AddClip(clip);
    anim->Play("pose");
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(bone->transform().localEulerAngles().x, 30.0f);
    EXPECT_FLOAT_EQ(root->transform().localPosition().y, 5.0f);
    // A bone created after the clip started is picked up at the next Play.
    SceneObject* late = World::CreateObject("Late", bone);
    // The clip is still playing, since ClampForever does not end, so a repeated Play has to look
    // for missing bones even though it does not restart anything.
    anim->Play("pose");
    Run(1, 0.125f);
    EXPECT_FLOAT_EQ(late->transform().localScale().x, 2.0f);
}

// Order inside a frame: Update starts clips, animation writes, LateUpdate sees
// the written pose (the track streamer and crash slide rely on it).
class FrameOrderProbe : public Component {
  public:
    Animation* anim = nullptr;
    SceneObject* bone = nullptr;
    // The start value of -1 differs from both expected readings, so a hook that never ran cannot
    // pass.
    float seenInUpdate = -1, seenInLateUpdate = -1;
    void Update() override {
        seenInUpdate = bone->transform().localPosition().x;
        bone->transform().SetLocalPosition({-100, 0, 0});  // animation must win
        anim->Play("slide");
    }
    void LateUpdate() override { seenInLateUpdate = bone->transform().localPosition().x; }
};

TEST_F(ClipPlayerTest, animationWritesAfterUpdateAndBeforeLateUpdate) {
    anim->AddClip(SlideClip("slide", "Bone", 1, 1, WrapMode::Loop));
    auto* probe = root->AddComponent<FrameOrderProbe>();
    probe->anim = anim;
    probe->bone = bone;
    Run(1, 0.25f);
    // Update ran before any pose was written, so it saw the bone's initial 0. The clip it started
    // advanced in the same frame, and LateUpdate found 0.25 instead of the -100 left by Update.
    EXPECT_FLOAT_EQ(probe->seenInUpdate, 0.0f);
    EXPECT_FLOAT_EQ(probe->seenInLateUpdate, 0.25f);
    EXPECT_EQ(AnimationSystem::Instance().activeCount(), 1u);
}

TEST_F(ClipPlayerTest, scaledClipsStandAtTimeScaleZeroAndUnscaledOnesRun) {
    anim->AddClip(SlideClip("slide", "Bone", 1, 1, WrapMode::Loop));
    anim->Play("slide");
    SceneObject* other = World::CreateObject("Number");
    // This bone has the same name as the hero's. Each player has to find the one below its own
    // object, or the two readings would mix.
    SceneObject* digit = World::CreateObject("Bone", other);
    auto* unscaled = other->AddComponent<Animation>();
    unscaled->updateMode = AnimationUpdateMode::UnscaledTime;
    unscaled->AddClip(SlideClip("slide", "Bone", 1, 1, WrapMode::Loop));
    unscaled->Play("slide");
    Time::timeScale = 0;
    // The frame length given to Run is real time: two frames of 0.25 s move the unscaled digit to
    // 0.5, while the scaled clip gets no time at all.
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(boneX(), 0.0f);
    EXPECT_FLOAT_EQ(digit->transform().localPosition().x, 0.5f);
}

TEST_F(ClipPlayerTest, inactiveOrDisabledPlayersAreNotEvaluated) {
    anim->AddClip(SlideClip("slide", "Bone", 1, 1, WrapMode::Loop));
    anim->Play("slide");
    root->SetActive(false);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetState("slide")->time, 0.0f);
    root->SetActive(true);
    anim->SetEnabled(false);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetState("slide")->time, 0.0f);
    anim->SetEnabled(true);
    // No new Play is needed after enabling. The four skipped frames are not caught up, so one
    // frame leads to 0.25.
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(boneX(), 0.25f);
}

TEST_F(ClipPlayerTest, playAutomaticallyStartsTheDefaultClipOnEnable) {
    SceneObject* obj = World::CreateObject("Prop");
    SceneObject* b = World::CreateObject("Bone", obj);
    {
        BuildScope scope;  // the builder sets fields before the on-enable hook
        auto* a = obj->AddComponent<Animation>();
        a->AddClip(SlideClip("spin", "Bone", 1, 1, WrapMode::Loop));
        a->clip = "spin";
        a->playAutomatically = true;
    }
    // Play is never called here. The enable hook finds clip and playAutomatically already set, and
    // the clip has moved by the end of this frame.
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, 0.25f);
}

TEST_F(ClipPlayerTest, eventsCallMethodsByNameAtTheirTimes) {
    auto* rec = root->AddComponent<CallRecorder>();
    auto clip = SlideClip("open", "Bone", 1, 1, WrapMode::Loop);
    clip->AddEvent(0, "PlayAudioShow");
    clip->AddEvent(0.5f, "ChangeLanguage", 3);
    clip->AddEvent(1.0f, "DeactiveBox");
    anim->AddClip(clip);
    anim->Play("open");
    // The event at time 0 has to fire although playback starts exactly on it rather than passing
    // it.
    Run(1, 0.25f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"PlayAudioShow"}));
    Run(1, 0.25f);
    ASSERT_EQ(rec->calls.size(), 2u);
    EXPECT_EQ(ArgInt(rec->args[1]), 3);
    // Reaching 1.0 passes the end event and, at the same instant, the start
    // of the next cycle.
    Run(2, 0.25f);
    EXPECT_EQ(rec->Count("DeactiveBox"), 1);
    EXPECT_EQ(rec->Count("PlayAudioShow"), 2);
    // These frames go from 1.0 to 2.0 s. ChangeLanguage fires at 1.5 and DeactiveBox at 2.0, where
    // PlayAudioShow also opens the third cycle, hence its count of 3.
    Run(4, 0.25f);  // second cycle: each event once more, none twice
    EXPECT_EQ(rec->Count("ChangeLanguage"), 2);
    EXPECT_EQ(rec->Count("DeactiveBox"), 2);
    EXPECT_EQ(rec->Count("PlayAudioShow"), 3);
}

TEST_F(ClipPlayerTest, eventThatDeactivatesTheObjectStopsLaterEventsOfThatFrame) {
    auto* rec = root->AddComponent<CallRecorder>();
    // The recorder switches its own object off from inside the event call, so the player loses its
    // object halfway through the events due at 0.5 s.
    rec->deactivateOn = true;
    rec->deactivateMethod = "DeactiveBox";
    auto clip = SlideClip("close", "Bone", 0.5f, 1, WrapMode::Once);
    clip->AddEvent(0.5f, "DeactiveBox");
    clip->AddEvent(0.5f, "NeverSeen");
    anim->AddClip(clip);
    anim->Play("close");
    // The clip needs two frames; the other two would reveal an event that was only postponed.
    Run(4, 0.25f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"DeactiveBox"}));
}

// An interface group as another module would define it, registered from
// outside.
class FadeGroup : public Component {
  public:
    // Starts at 1, so the 0.25 read later can only come from the track.
    float alpha = 1;
};

TEST_F(ClipPlayerTest, propertyTracksDriveActiveFlagsBuiltinsAndRegisteredProperties) {
    // The static makes the registration run once per process, even if the test is repeated.
    static const bool registered = [] {
        AnimatedProperties::Register<FadeGroup>("alpha",
                                                [](FadeGroup& g, float v) { g.alpha = v; });
        return true;
    }();
    (void)registered;
    bone->AddComponent<CallRecorder>();  // has no "alpha": skipped for the group
    auto* group = bone->AddComponent<FadeGroup>();
    SceneObject* glow = World::CreateObject("Glow", root);
    auto clip = std::make_shared<AnimationClip>("fade", WrapMode::Once);
    auto& alpha = clip->Property("Bone", "alpha").curve;
    alpha.AddKey(0, 0);
    alpha.AddKey(1, 1);
    auto& active = clip->Property("Glow", "active").curve;
    // A flag has no in-between values: with Step it keeps 1 until the key at 0.5 s and then drops
    // to 0.
    active.SetInterpolation(CurveInterpolation::Step);
    active.AddKey(0, 1);
    active.AddKey(0.5f, 0);
    auto& sx = clip->Property("Hips", "localScale.y").curve;
    sx.AddKey(0, 1);
    sx.AddKey(1, 3);
    // No component here offers this property. The track must be skipped without disturbing the
    // others.
    clip->Property("Bone", "unknownProperty").curve.AddKey(0, 1);
    anim->AddClip(clip);
    anim->Play("fade");
    Run(1, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_TRUE(glow->activeSelf());
    Run(2, 0.25f);
    EXPECT_FALSE(glow->activeSelf());
    // Three frames make 0.75 s, and scaling from 1 to 3 gives 1 + 2 * 0.75 = 2.5.
    EXPECT_FLOAT_EQ(root->FindChild("Hips")->transform().localScale().y, 2.5f);
}

}  // namespace
}  // namespace velmora::engine
