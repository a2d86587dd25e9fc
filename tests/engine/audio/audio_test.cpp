#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/frame_loop.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/engine/core/engine_reset_fixture.h"

namespace velmora::engine {
namespace {

class Audio : public testing::EngineResetTest {
  protected:
    void SetUp() override {
        EngineResetTest::SetUp();
        AudioSystem::Install(/*silent=*/true);
    }
    void TearDown() override {
        EngineResetTest::TearDown();
        AudioSystem::Shutdown();
    }
    static void Seconds(float s) {
        for (int i = 0; i < int(std::lround(s * 60)); ++i) FrameLoop::RunFrame(1.0f / 60);
    }
};

TEST_F(Audio, SilentOutputKeepsPlayingForTheClipsLengthAtItsPitch) {
    auto clip = std::make_shared<AudioClip>("beep", 1000, std::vector<int16_t>(500, 100));  // 0.5 s
    AudioSource* channel = World::CreateObject("A")->AddComponent<AudioSource>();
    channel->clip = clip;
    channel->pitch = 2.0f;  // twice as fast: 0.25 s
    channel->Play();
    EXPECT_TRUE(channel->isPlaying());
    Seconds(0.2f);
    EXPECT_TRUE(channel->isPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(channel->isPlaying());
    // The game's pause does not stop sound that is already playing.
    Time::timeScale = 0;
    channel->pitch = 1.0f;
    channel->Play();
    Seconds(0.4f);
    EXPECT_TRUE(channel->isPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(Audio, LoopsPlayUntilStoppedAndDisablingStops) {
    AudioSource* music = World::CreateObject("Music")->AddComponent<AudioSource>();
    music->clip = SoundSynth::GameClips().at("audioBackgrond");
    music->loop = true;
    music->Play();
    Seconds(music->clip->length() + 1);
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    music->Play();
    music->gameObject().SetActive(false);
    EXPECT_FALSE(music->isPlaying());
    AudioSource empty;  // no clip: nothing plays, nothing breaks
}

TEST(SoundSynth, MakesEveryGameClipAudibleAndShort) {
    const char* names[] = {
        "audioBackgrond",   "audioRoadBonus", "audioButton",      "audioTapPlay",
        "audioOpenBox",     "audioSwipeMove", "audioSwipeUp",     "audioSwipeDown",
        "audioUpSkis",      "audioCollider",  "audioColliderDie", "audioSurprise",
        "audioShowMessage", "audioRocket",    "audioCable",       "audioTrapoline",
        "audioBrokenGlass", "audioParReborn", "audioParColSkis",  "audioBonusText",
        "audioEatBonusBox", "audioPoStart",   "audioPoNear",      "audioPoFar",
        "EatCoin"};
    const auto& clips = SoundSynth::GameClips();
    for (const char* name : names) {
        ASSERT_TRUE(clips.count(name)) << name;
        const AudioClip& c = *clips.at(name);
        EXPECT_GT(c.length(), 0.05f) << name;
        EXPECT_LT(c.length(), 20.0f) << name;
        double energy = 0;
        int peak = 0;
        for (int16_t s : c.samples())
            energy += double(s) * s, peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(std::sqrt(energy / c.samples().size()), 500) << name << " is near silent";
        EXPECT_LE(peak, 30000) << name << " clips";
    }
}

}  // namespace
}  // namespace velmora::engine
