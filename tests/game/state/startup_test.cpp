// Start-up components, driven through the real frame loop.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/state/list_resources_game.h"
#include "game/state/load_controller.h"
#include "game/state/load_data_game.h"
#include "game/state/modules.h"
#include "game/state/piece_pool.h"
#include "game/state/save_load_data.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// These tests build the start-up objects by hand and let their hooks and frames run. LoadDataGame
// restores the save data, counts the launch and publishes the resource list; ListResourcesGame
// copies its assets a frame later, when the language is known. LoadController then publishes the
// pools, follows the terrain pool's fill on a bar and opens the MainGame scene when it is full.
// The checks rely on this order, so most of them sit between timed advances of the simulated
// clock.
class Startup : public testing::StateFixture {
  protected:
    void Launch() {
        // The scope spans both creating the component and setting listResources. Launch returns
        // with the loading done and no frame run, so the on-create hook must find the field
        // already set.
        engine::BuildScope scope;
        SceneObject* start = World::CreateObject("LoadDataGame");
        auto* load = start->AddComponent<LoadDataGame>();
        load->listResources = World::CreateObject("ListResources");
    }
};

TEST_F(Startup, firstLaunchStampsTheCooldownsAndCountsOne) {
    Launch();
    EXPECT_EQ(Modules::totalUseGame, 1);
    EXPECT_EQ(SaveLoadData::LoadInt("SaveTotalUseGame", 0), 1);
    for (const char* prefix : {"GetSkis", "GetKey"})
        for (const char* part : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
            EXPECT_TRUE(SaveLoadData::HasVar(std::string(prefix) + part)) << prefix << part;
    ASSERT_TRUE(Modules::listResources);
    EXPECT_EQ(Modules::listResources->name(), "ListResources");
    EXPECT_EQ(Modules::totalHeadStart, 3);  // the save data was restored too

    // A later launch counts on and leaves the stamps alone.
    SaveLoadData::SaveInt("GetKeyYear", 2019);
    Relaunch();
    Launch();
    EXPECT_EQ(Modules::totalUseGame, 2);
    EXPECT_EQ(SaveLoadData::LoadInt("GetKeyYear", 0), 2019);
}

TEST_F(Startup, launchCounterStopsAtOneThousand) {
    SaveLoadData::SaveInt("SaveTotalUseGame", 999);
    Launch();
    EXPECT_EQ(Modules::totalUseGame, 1000);
    // The first launch goes from 999 to 1000; the second shows that both the field and the saved
    // value stay there.
    Relaunch();
    Launch();
    EXPECT_EQ(Modules::totalUseGame, 1000);
    EXPECT_EQ(SaveLoadData::LoadInt("SaveTotalUseGame", 0), 1000);
}

// The resource list copies its assets on its first frame, after every
// on-create hook of the scene, so it already sees the restored language,
// whatever order the objects were created in.
TEST_F(Startup, resourcesAreCopiedAfterTheSaveDataIsBack) {
    SaveLoadData::SaveData("SaveCheckLanguage", "0", true);
    SaveLoadData::SaveData("SaveSetLanguage", "FR", true);
    auto clip = std::make_shared<engine::AudioClip>("Button", 1000, std::vector<int16_t>(100));
    engine::Label* label = nullptr;
    {
        engine::BuildScope scope;
        // The resource object is created ahead of LoadDataGame on purpose: copying in its
        // on-create hook would use the language from before the restore.
        auto* resources = World::CreateObject("ListResources")->AddComponent<ListResourcesGame>();
        label = World::CreateObject("TextWaitAMoment")->AddComponent<engine::Label>();
        resources->textWaitAMoment = label;
        resources->audioButton = clip;
        World::CreateObject("LoadDataGame")->AddComponent<LoadDataGame>();
    }
    EXPECT_EQ(Modules::audioButton, nullptr);
    RunFrames(1);
    // The saved code FR maps to index 2, and the label takes its text from the same index.
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(label->text, AllLanguages::menuWaitMoment()[2]);
    EXPECT_EQ(Modules::audioButton, clip);
}

// A pool that builds one piece per physics step, like the track's.
class StepPool : public PiecePool {
  public:
    int total = 30;
    int built = 0;
    bool started = false;
    void CallStart() override { started = true; }
    void FixedUpdate() override {
        // Nothing is built until CallStart, so progress also shows that the controller started the
        // pool. Stopping at total keeps the percentage from passing 1.
        if (started && built < total) ++built;
    }
    // The cast avoids integer division, which would give 0 until the last piece.
    float GetPercent() const override { return static_cast<float>(built) / total; }
};

class Loading : public testing::StateFixture {
  protected:
    // The pool type is a parameter so that one screen can be tested with a pool that is full at
    // once and with one that fills step by step.
    template <class Pool>
    LoadController* BuildLoadingScreen() {
        engine::Scenes::Register("MainGame", [] { World::CreateObject("MainMarker"); });
        engine::BuildScope scope;
        SceneObject* pool = World::CreateObject("PoolTerrains");
        // Opening MainGame would otherwise destroy the pool together with the loading scene.
        World::DontDestroyOnLoad(pool);
        pool->AddComponent<Pool>();
        SceneObject* effect = World::CreateObject("EffectPanel");
        // Starts hidden, because its activation is the sign that loading has finished.
        effect->SetActive(false);
        auto* controller = World::CreateObject("LoadController")->AddComponent<LoadController>();
        controller->poolTerrains = pool;
        controller->poolOthers = World::CreateObject("PoolOthers");
        controller->effectPanel = effect;
        SceneObject* bar = World::CreateObject("ImgProgress");
        bar->AddComponent<engine::Image>()->fillMethod = engine::FillMethod::Horizontal;
        controller->imgProgress = bar;
        controller->colorStart = Color(1, 0, 0, 1);
        controller->colorEnd = Color(0, 1, 0, 1);
        effectPanel = effect;
        return controller;
    }
    engine::Ref<SceneObject> effectPanel;
};

TEST_F(Loading, aFullPoolGoesStraightToTheGameScene) {
    engine::Ref<LoadController> controller = BuildLoadingScreen<PiecePool>();
    // Half a second is enough for the pools to be published but too early for the fill to be
    // checked.
    RunSeconds(0.5f);
    EXPECT_TRUE(Modules::poolTerrains);
    EXPECT_TRUE(Modules::poolOthers);
    EXPECT_FALSE(effectPanel->activeSelf());
    RunSeconds(0.6f);  // CallRun at 1 s, the first check 0.02 s later
    EXPECT_TRUE(effectPanel->activeSelf());
    EXPECT_EQ(controller->fillProgress, 1.0f);
    EXPECT_EQ(controller->colorProgress, Color(0, 1, 0, 1));
    RunSeconds(1.0f);
    // At 2.1 s the effect has been on screen for about a second and the game scene is still not
    // open; it opens within the next 0.3 s.
    EXPECT_EQ(World::Find("MainMarker"), nullptr);
    RunSeconds(0.3f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainGame");
    EXPECT_NE(World::Find("MainMarker"), nullptr);
    EXPECT_TRUE(controller);  // on screen until the game's main page is up
    // The close request is delivered by method name, so renaming CloseScreen would break it
    // without a compile error.
    World::Find("LoadController")->SendMessage("CloseScreen");
    RunSeconds(0.05f);
    EXPECT_FALSE(controller);            // the loading screen is gone
    EXPECT_TRUE(Modules::poolTerrains);  // the pool stays
}

TEST_F(Loading, theBarFollowsThePoolUntilItIsFull) {
    LoadController* controller = BuildLoadingScreen<StepPool>();
    auto* pool = Modules::poolTerrains ? Modules::poolTerrains->GetComponent<StepPool>() : nullptr;
    RunFrames(1);
    pool = Modules::poolTerrains->GetComponent<StepPool>();
    ASSERT_NE(pool, nullptr);
    // The pool starts at about 1 s and needs 30 steps of 0.02 s, or 0.6 s. At 1.1 s it is partly
    // full, and at 1.7 s, after the next advance, it is complete.
    RunSeconds(1.1f);
    EXPECT_TRUE(pool->started);
    const float fill = controller->fillProgress;
    EXPECT_GT(fill, 0.0f);
    EXPECT_LT(fill, 1.0f);
    // The bar shows the fill in the blend of the two colours.
    auto* bar = controller->imgProgress->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, fill);
    // The blend runs from red to green, so red falls as green rises: with 6 of 30 pieces the fill
    // is 0.2, red 0.8 and green 0.2.
    EXPECT_FLOAT_EQ(bar->color.r, 1.0f - fill);
    EXPECT_FLOAT_EQ(bar->color.g, fill);
    EXPECT_FLOAT_EQ(bar->color.a, 1.0f);
    EXPECT_FALSE(effectPanel->activeSelf());
    RunSeconds(0.6f);
    EXPECT_EQ(controller->fillProgress, 1.0f);
    EXPECT_EQ(bar->color, Color(0, 1, 0, 1));
    EXPECT_TRUE(effectPanel->activeSelf());
    RunSeconds(1.4f);
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainGame");
}

}  // namespace
}  // namespace velmora::game
