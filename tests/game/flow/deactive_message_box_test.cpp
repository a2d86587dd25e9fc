// The hooks a dialog's opening and closing animations call by name.
#include "game/flow/deactive_message_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// Calls the two dialog hooks by name through SendMessage: one starts a sound on the channel in
// Modules, the other hides the dialog. True from SendMessage means that a component knew the name,
// so renaming a hook fails here.
class DialogHooks : public testing::StateFixture {};

TEST_F(DialogHooks, openingPlaysTheDialogSoundAndClosingHidesTheDialog) {
    SceneObject* dialog = World::CreateObject("MesSaveMeBox");
    dialog->AddComponent<DeactiveMessageBox>();
    auto* channel = World::CreateObject("Channel")->AddComponent<engine::AudioSource>();
    // Replaces the whole list, so this channel is the only one the sound can go to.
    Modules::audioSource = {channel};
    Modules::audioShowMessage =
        std::make_shared<engine::AudioClip>("ShowMessage", 1000, std::vector<int16_t>(500));
    EXPECT_TRUE(dialog->SendMessage("PlayAudioShow"));
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_TRUE(dialog->SendMessage("DeactiveBox"));
    EXPECT_FALSE(dialog->activeSelf());
}

}  // namespace
}  // namespace velmora::game
