// Launching the game: the loading scene restores the save data, fills the
// pools and hands over to "MainGame", launch after launch on one data folder.
#include "engine/core/scenes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <string>

#include "content/scenes/register_scenes.h"
#include "engine/core/engine_reset.h"
#include "engine/ui/label.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "tests/engine/text/font_coverage.h"
#include "tests/game/state/state_fixture.h"

namespace velmora::content {
namespace {

using game::Modules;
using game::SaveLoadData;

class Launch : public game::testing::StateFixture {
  protected:
    void SetUp() override {
        StateFixture::SetUp();
        SaveLoadData::CloseStore();  // the game opens its own store in the data folder
    }

    // One launch: the loading scene fills the pools (one piece per step), then
    // hands over to the game scene; five seconds of frames cover both.
    void LaunchGame() {
        engine::ResetEngineCore(7);  // as the app does at every launch
        Modules::ResetAllFields();
        SaveLoadData::khoaBiMat = std::string(SaveLoadData::kInitialKey);
        SaveLoadData::CloseStore();
        RegisterScenes();
        ASSERT_TRUE(engine::Scenes::Load(kLoadingSceneName));
        RunSeconds(5);
    }

    void EditStore(const std::string& sql) {
        SaveLoadData::CloseStore();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

TEST_F(Launch, valuesEditedInTheStoreFileReadAsAbsent) {
    LaunchGame();
    Modules::totalCoin = 4200;
    Modules::totalKey = 17;
    Modules::SaveCoin();
    Modules::SaveKey();
    LaunchGame();
    ASSERT_EQ(Modules::totalCoin, 4200);
    ASSERT_EQ(Modules::totalKey, 17);

    EditStore(
        "UPDATE kv SET value = '999999' WHERE key = 'SaveCoin';"
        "DELETE FROM kv WHERE key = 'SaveKeymh';");
    LaunchGame();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);
}

TEST_F(Launch, anotherDeviceReadsNoneOfTheSaves) {
    LaunchGame();
    Modules::totalCoin = 300;
    Modules::SaveCoin();
    engine::Device::SetUniqueIdentifier("zz9988");
    LaunchGame();
    EXPECT_EQ(Modules::totalCoin, 0);
}

// The loading scene is built before the saved language is known; once the
// language is back, its labels must draw every letter of their text.
class LoadingLabels : public Launch,
                      public ::testing::WithParamInterface<engine::SystemLanguage> {};

TEST_P(LoadingLabels, drawEveryLetterInTheLanguageOfTheFirstLaunch) {
    engine::Device::SetSystemLanguage(GetParam());
    engine::ResetEngineCore(7);
    RegisterScenes();
    ASSERT_TRUE(engine::Scenes::Load(kLoadingSceneName));
    RunFrames(3);
    ASSERT_GT(Modules::indexLanguage, -1);
    engine::SceneObject* wait = engine::World::Find("TextWaitAMoment");
    ASSERT_NE(wait, nullptr);
    const auto* label = wait->GetComponent<engine::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text,
              game::AllLanguages::menuWaitMoment()[static_cast<size_t>(Modules::indexLanguage)]);
    ASSERT_FALSE(label->fonts.empty());
    EXPECT_EQ(engine::testing::FirstUndrawnLetter(label->fonts, label->text), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LoadingLabels,
    ::testing::Values(engine::SystemLanguage::English, engine::SystemLanguage::Russian,
                      engine::SystemLanguage::Arabic, engine::SystemLanguage::Japanese,
                      engine::SystemLanguage::Korean, engine::SystemLanguage::ChineseSimplified,
                      engine::SystemLanguage::Vietnamese),
    [](const auto& info) {
        std::string name = engine::SystemLanguageName(info.param);
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

}  // namespace
}  // namespace velmora::content
