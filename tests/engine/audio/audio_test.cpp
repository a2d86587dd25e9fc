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

TEST_F(Audio, nullDeviceKeepsPlayingForTheClipsLengthAtItsPitch) {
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

TEST_F(Audio, loopsPlayUntilStoppedAndDisablingStops) {
    AudioSource* music = World::CreateObject("Music")->AddComponent<AudioSource>();
    music->clip = SoundSynth::Render("music", 2.0f, {{0, 2.0f, 220, 440, SynthWave::Saw, 0.3f}});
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
    // Playing with no clip is silence, not the previous clip again.
    music->gameObject().SetActive(true);
    music->Play();
    music->clip = nullptr;
    music->Play();
    EXPECT_FALSE(music->isPlaying());
}

// Closing the device (the app's teardown, a relaunch in one process) leaves
// channels whole: they play on the next device, and a channel made after it
// never shares a voice with one made before.
TEST_F(Audio, channelsOutliveAReopenedDeviceWithoutSharingVoices) {
    auto clip = std::make_shared<AudioClip>("beep", 1000, std::vector<int16_t>(500, 100));
    AudioSource* before = World::CreateObject("Before")->AddComponent<AudioSource>();
    before->clip = clip;
    before->Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(before->isPlaying());
    AudioSystem::Install(/*silent=*/true);
    AudioSource* after = World::CreateObject("After")->AddComponent<AudioSource>();
    after->clip = clip;
    after->Play();
    before->Play();
    EXPECT_TRUE(before->isPlaying());
    before->Stop();
    EXPECT_FALSE(before->isPlaying());
    EXPECT_TRUE(after->isPlaying());
}

// The mix has the length asked for, voices past the end are cut, and loud
// voices clamp instead of wrapping around.
TEST(SoundSynth, rendersTheAskedLengthAndClampsLoudVoices) {
    AudioClipPtr clip =
        SoundSynth::Render("loud", 0.5f,
                           {{0, 1.0f, 220, 220, SynthWave::Square, 4.0f, 0.0f},
                            {0.25f, 1.0f, 330, 330, SynthWave::Square, 4.0f, 0.0f}});
    EXPECT_EQ(clip->samples().size(), size_t(SoundSynth::kSampleRate / 2));
    EXPECT_EQ(clip->sampleRate(), SoundSynth::kSampleRate);
    int peak = 0;
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_EQ(peak, 30000);
    // Same name and voices, same samples: the noise is seeded by the name.
    auto noise = [](const char* name) {
        return SoundSynth::Render(name, 0.1f, {{0, 0.1f, 1, 1, SynthWave::Noise, 0.5f}})->samples();
    };
    EXPECT_EQ(noise("a"), noise("a"));
    EXPECT_NE(noise("a"), noise("b"));
}

}  // namespace
}  // namespace velmora::engine
