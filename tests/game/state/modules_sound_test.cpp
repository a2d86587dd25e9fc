// Sound playback: free channels and the rising coin pitch, on the null device.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/modules.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

using engine::AudioSource;
using engine::SceneObject;
using engine::World;

// These tests play clips through Modules and watch both its coin state and the audio sources
// underneath. Three channels are handed to Modules::audioSource, where one-shot sounds look for a
// free voice, while loops get a source on the object they belong to. Results depend on simulated
// time: RunSeconds decides whether a coin counts as quick, too quick or late, and when a clip has
// ended and freed its channel.
class Sound : public testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        SceneObject* holder = World::CreateObject("Sounds");
        for (int i = 0; i < 3; ++i) {
            auto* channel = World::CreateObject("Channel" + std::to_string(i), holder)
                                ->AddComponent<AudioSource>();
            // Both lists are filled in the same order, so channels[0] is the first channel Modules
            // tries.
            channels.push_back(channel);
            Modules::audioSource.emplace_back(channel);
        }
        // Silent samples at 1 kHz: 0.05 s and 2 s long.
        coin = std::make_shared<engine::AudioClip>("EatCoin", 1000, std::vector<int16_t>(50));
        crash = std::make_shared<engine::AudioClip>("Crash", 1000, std::vector<int16_t>(2000));
    }
    std::vector<AudioSource*> channels;
    AudioClipRef coin, crash;
};

TEST_F(Sound, coinsInQuickSuccessionClimbInPitchAndFallBackAfterAPause) {
    RunSeconds(1);
    std::vector<float> pitches;
    for (int i = 0; i < 7; ++i) {
        Modules::PlayAudioClipFree(coin, true);
        pitches.push_back(Modules::pitchCoin);
        RunSeconds(0.3f);
    }
    // Each coin adds 0.04 to the starting 0.75, so the sixth reaches 0.95 and the seventh is held
    // there.
    const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-4) << i;
    // A coin lasts 0.05 s and the next comes 0.3 s later, so the first channel is free again each
    // time and carries the latest pitch.
    EXPECT_NEAR(channels[0]->pitch, 0.95f, 1e-4);

    // The loop already waited 0.3 s after the last coin, which makes the pause 0.9 s in total.
    RunSeconds(0.6f);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_NEAR(Modules::pitchCoin, 0.75f, 1e-4);
}

TEST_F(Sound, aCoinSoundRightAfterAnotherIsSkipped) {
    RunSeconds(1);
    Modules::PlayAudioClipFree(coin, true);
    const double first = Modules::oldTimePlayCoin;
    RunSeconds(0.05f);
    Modules::PlayAudioClipFree(coin, true);
    // An unchanged time stamp shows that the call was dropped. A skipped coin must not raise the
    // pitch either.
    EXPECT_EQ(Modules::oldTimePlayCoin, first);
    EXPECT_NEAR(Modules::pitchCoin, 0.75f, 1e-4);
}

TEST_F(Sound, soundsTakeTheFirstFreeChannelElseInterruptTheFirst) {
    RunSeconds(1);
    Modules::PlayAudioClipFree(crash, false);
    Modules::PlayAudioClipFree(crash, false);
    EXPECT_TRUE(channels[0]->isPlaying());
    EXPECT_TRUE(channels[1]->isPlaying());
    EXPECT_FALSE(channels[2]->isPlaying());
    Modules::PlayAudioClipFree(crash, false);
    EXPECT_TRUE(channels[2]->isPlaying());
    Modules::PlayAudioClipFree(coin, false);  // all busy: the first is taken over
    EXPECT_EQ(channels[0]->clip, coin);
    EXPECT_EQ(channels[0]->pitch, 1.0f);

    // The null device ends a voice after the clip's length.
    RunSeconds(0.2f);
    EXPECT_FALSE(channels[0]->isPlaying());
    EXPECT_TRUE(channels[1]->isPlaying());
    Modules::PlayAudioClipFree(coin, false);
    EXPECT_EQ(channels[0]->clip, coin);
    RunSeconds(2.1f);
    EXPECT_FALSE(channels[1]->isPlaying());
}

TEST_F(Sound, nothingPlaysWhenEffectsAreOffOrTheClipIsMissing) {
    Modules::volumeAction = 0;
    Modules::PlayAudioClipFree(crash, false);
    // Effects are switched on again so that the missing clip is the sole reason for silence in the
    // second call.
    Modules::volumeAction = 1;
    Modules::PlayAudioClipFree(nullptr, false);
    for (auto* channel : channels) EXPECT_FALSE(channel->isPlaying());
}

TEST_F(Sound, loopGetsAChannelOnItsObjectAtTheMusicVolume) {
    SceneObject* car = World::CreateObject("PoliceCar");
    // Zero music volume does not stop a loop from starting, unlike zero effect volume for one-shot
    // sounds; it runs silently.
    Modules::volumeBackground = 0;
    Modules::PlayAudioClipLoop(crash, car);
    auto* channel = car->GetComponent<AudioSource>();
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->loop);
    EXPECT_EQ(channel->volume, 0.0f);
    // Three seconds outlast the 2 s clip, so the channel can still be playing only because it
    // loops.
    RunSeconds(3);
    EXPECT_TRUE(channel->isPlaying());
    Modules::PlayAudioClipLoop(coin, car);
    // A second loop on the same object reuses its source instead of adding another.
    EXPECT_EQ(car->GetComponents<AudioSource>().size(), 1u);
    Modules::PlayAudioClipLoop(coin, nullptr);
}

}  // namespace
}  // namespace velmora::game
