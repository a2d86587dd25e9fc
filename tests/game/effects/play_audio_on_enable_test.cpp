// The banner's sound.
#include "game/effects/play_audio_on_enable.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Shows and hides a banner and watches one audio channel that is registered in Modules. A showing
// has to start the bonus clip, except when volumeAction is 0 or the clip is null.
class BannerSound : public testing::StateFixture {};

TEST_F(BannerSound, playsOnEveryShowingUnlessSoundsAreOff) {
    auto* channel = World::CreateObject("Channel")->AddComponent<engine::AudioSource>();
    Modules::audioSource.emplace_back(channel);
    Modules::audioBonusText =
        std::make_shared<engine::AudioClip>("BonusText", 1000, std::vector<int16_t>(1000));
    auto* banner = World::CreateObject("PanelTextEffectBonus");
    // Hidden before the component is added, so that the SetActive(true) below is its first
    // showing.
    banner->SetActive(false);
    banner->AddComponent<PlayAudioOnEnable>();
    EXPECT_FALSE(channel->isPlaying());

    banner->SetActive(true);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->clip, Modules::audioBonusText);

    // Lets the first sound run out, since otherwise it could still be playing when the muted
    // showing is checked.
    RunSeconds(1.2f);
    Modules::volumeAction = 0;
    banner->SetActive(false);
    banner->SetActive(true);
    EXPECT_FALSE(channel->isPlaying());

    // With the volume back on, the null clip is the only reason left for silence.
    Modules::volumeAction = 1;
    Modules::audioBonusText = nullptr;  // a missing clip is silence, not a fault
    banner->SetActive(false);
    banner->SetActive(true);
    EXPECT_FALSE(channel->isPlaying());
}

}  // namespace
}  // namespace velmora::game
