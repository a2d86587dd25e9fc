// Run state rules and small utilities of the game state store.
#include "game/state/modules.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/state/modules_registry.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

using engine::SceneObject;
using engine::World;

// These tests set the static fields of Modules directly, call one rule and compare the fields and
// HUD objects afterwards. They cover upgrade durations, number parsing, the hoverbike lock, and
// the two ways out of a finished run: ResetGame clears the run and goes to the menu, while
// RebornGame resumes it. The registry gives the same fields by name as JSON, which lets the reset
// test compare a whole run state with a snapshot of the defaults. As the state is static, a test
// that changes a field inside a loop must put it back before the next pass.
class ModulesRules : public testing::StateFixture {};

TEST_F(ModulesRules, itemDurationsGrowWithTheUpgradeLevel) {
    struct Case {
        TypeItems item;
        int* level;
        Pair level0;
    };
    const Case cases[] = {
        {TypeItems::sneaker, &Modules::levelUpgradePower, {5, 10}},
        {TypeItems::magnet, &Modules::levelUpgradeMagnet, {5, 10}},
        {TypeItems::jetpack, &Modules::levelUpgradeRocket, {5, 10}},
        {TypeItems::xpoint, &Modules::levelUpgradeXPoint, {5, 10}},
        {TypeItems::hoverbike, &Modules::levelUpgradeCable, {5, 10}},
        {TypeItems::hoverboard, &Modules::levelUpgradeSkis, {10, 12}},
        {TypeItems::trampoline, &Modules::levelUpgradeSkis, {10, 12}},
        {TypeItems::coin, &Modules::levelUpgradeSkis, {10, 12}},
    };
    // Ten levels add 30 to both ends of the range, so {5, 10} becomes {35, 40} and {10, 12}
    // becomes {40, 42}. The last three items share one level field, so it must return to 0 before
    // the next case checks its base range.
    for (const Case& c : cases) {
        EXPECT_EQ(Modules::GetTimeItemUse(c.item), c.level0) << TypeItemsName(c.item);
        *c.level = 10;
        EXPECT_EQ(Modules::GetTimeItemUse(c.item), c.level0 + Pair(30, 30))
            << TypeItemsName(c.item);
        *c.level = 0;
    }
}

TEST_F(ModulesRules, numberHelpers) {
    EXPECT_EQ(Modules::IntParseFast(""), 0);
    EXPECT_EQ(Modules::IntParseFast("007"), 7);
    EXPECT_EQ(Modules::IntParseFast("5000"), 5000);
    // The character '-' has code 45, three below '0', so it counts as the digit -3: -3 * 10 + 5 =
    // -25.
    EXPECT_EQ(Modules::IntParseFast("-5"), -25);  // a sign folds in its own code
    // Overflow keeps the low 32 bits, here 1215752191, instead of failing or clamping.
    EXPECT_EQ(Modules::IntParseFast("99999999999"), static_cast<int>(99999999999ll & 0xffffffff));
    // Seconds become physics steps at 50 a second.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(5), 250);
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
    EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
    // The offsets match (50 - value) / 5 with the fraction dropped: 33 gives 17 / 5 = 3.4, hence
    // 3, and 75 gives -5.
    for (auto [value, offset] : {std::pair{60, -2}, {33, 3}, {50, 0}, {75, -5}, {100, -10}}) {
        Modules::valueSensitivity = value;
        EXPECT_EQ(Modules::SensitivityOffset(), offset) << value;
    }
    // The starting 99 is no expected offset, so reading -2 later proves that the hook was called.
    int applied = 99;
    Modules::applySensitivityOffset = [&](int d) { applied = d; };
    Modules::valueSensitivity = 60;
    Modules::UpdateValueSensitivity();
    EXPECT_EQ(applied, -2);
}

TEST_F(ModulesRules, resetGameReturnsToTheMenuAndClearsTheHud) {
    SceneObject* crack = World::CreateObject("PanelCrackGlass");
    SceneObject* buttons = World::CreateObject("ContainButtonBuy");
    World::CreateObject("ButtonA", buttons);
    SceneObject* items = World::CreateObject("ContainMesItems");
    World::CreateObject("PanelA", items);
    SceneObject* guide = World::CreateObject("PanelGameGuide");
    SceneObject* text = World::CreateObject("TextGuide", guide);
    SceneObject* arrow = World::CreateObject("ArrowGuide", guide);
    // The guide is left as a later step would leave it, text hidden and arrow turned, so the reset
    // has something to undo.
    text->SetActive(false);
    arrow->transform().SetLocalEulerAngles({0, 0, 90});
    Modules::panelCrackGlass = crack;
    Modules::containButtonBuy = buttons;
    Modules::containMesItems = items;
    Modules::panelGameGuide = guide;

    Modules::statusGame = StatusGame::over;
    Modules::speedGame = 1.4f;
    Modules::coinPlayer = 40;
    Modules::useMagnet = Modules::useSkis = true;
    Modules::timeSaveMe = 3;
    Modules::distanceEnemy = 2;
    Modules::stepGuide = 2;
    // Fields are split at semicolons and counted from 0: field 2 is the mission index (3), field 3
    // its total (25) and field 5 the bonus (500).
    Modules::dataMissionsUse = "0;x;3;25;1;500";
    // RUN is split into the letters to collect, 2 is the bonus index, and 10,20 is a range from
    // which the bonus is drawn.
    Modules::dataChallengeUse = "1;y;RUN;2;10,20";
    Modules::listTextColect = {"R"};
    Modules::ResetGame();

    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_FALSE(Modules::useMagnet || Modules::useSkis);
    EXPECT_EQ(Modules::timeSaveMe, 0);  // the next save-me costs one key
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_EQ(Modules::indexItemMissions, 3);
    EXPECT_EQ(Modules::totalItemMissions, 25);
    EXPECT_EQ(Modules::totalBonusMissions, 500);
    EXPECT_EQ(Modules::listTextRequire, (StringList{"R", "U", "N"}));
    EXPECT_TRUE(Modules::listTextColect.empty());
    EXPECT_EQ(Modules::indexBonusChallenge, 2);
    // The bonus is random, so only its range can be checked: 10 may come up, 20 may not.
    EXPECT_GE(Modules::totalBonusChallenge, 10);
    EXPECT_LT(Modules::totalBonusChallenge, 20);
    EXPECT_FALSE(crack->activeSelf());
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(arrow->transform().localEulerAngles(), glm::vec3(0.0f));

    RunFrames(1);  // destruction takes effect at the end of the frame
    EXPECT_EQ(buttons->childCount(), 0u);
    EXPECT_EQ(items->childCount(), 0u);
}

TEST_F(ModulesRules, resetGamePutsBackTheWholeRunStateAndKeepsEverythingElse) {
    // The snapshot must be taken before any field is changed, since it supplies the expected
    // values below.
    const nlohmann::json defaults = DumpModules();
    Modules::statusGame = StatusGame::over;
    Modules::startBonusRoad = Modules::showScorePlay = Modules::startViewOnline = true;
    Modules::speedGame = 1.4f;
    Modules::speedAddMoreUse = 2;
    Modules::coinPlayer = 40;
    Modules::scorePlayer = 900;
    Modules::xPointPlayer = Modules::numberXpoint = 4;
    Modules::usePower = Modules::useRocket = Modules::useBonus = true;
    Modules::allowUseHoverbike = false;
    Modules::distanceEnemy = 2;
    Modules::timeSaveMe = 3;
    Modules::totalMysteryBox = 2;
    Modules::pitchCoin = 0.8f;
    Modules::oldTime = 5;
    Modules::runGameOverEffect = Modules::getPointFirst = true;
    // Not run state: kept.
    Modules::totalCoin = 70;
    Modules::maxSpeedGame = 2;
    Modules::timeFarEnemy = 9;
    Modules::indexLanguage = 3;
    Modules::ResetGame();

    const nlohmann::json after = DumpModules();
    // Some names here, such as useJumper and useCable, were not changed above; for them the check
    // shows that the reset leaves the default in place.
    for (const char* name :
         {"statusGame",        "startBonusRoad", "speedGame",     "speedAddMoreUse",
          "coinPlayer",        "scorePlayer",    "xPointPlayer",  "numberXpoint",
          "useSkis",           "usePower",       "useMagnet",     "useRocket",
          "useJumper",         "useXPoint",      "useCable",      "useBonus",
          "allowUseHoverbike", "distanceEnemy",  "timeSaveMe",    "totalMysteryBox",
          "pitchCoin",         "oldTime",        "showScorePlay", "runGameOverEffect",
          "getPointFirst",     "startViewOnline"}) {
        EXPECT_EQ(after[name], defaults[name]) << name;
    }
    EXPECT_EQ(Modules::totalCoin, 70);
    EXPECT_EQ(Modules::maxSpeedGame, 2);
    EXPECT_EQ(Modules::timeFarEnemy, 9);
    EXPECT_EQ(Modules::indexLanguage, 3);
}

TEST_F(ModulesRules, resetGameWorksWithoutAnySceneObject) {
    // No panel or container has been assigned, so the HUD steps have to cope with empty
    // references.
    Modules::ResetGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST_F(ModulesRules, rebornContinuesTheRun) {
    Modules::statusGame = StatusGame::over;
    Modules::useRocket = true;
    Modules::runGameOverEffect = true;
    Modules::RebornGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_FALSE(Modules::useRocket);
    // A reborn run starts with the distance at 2, where ResetGame sets 1.
    EXPECT_EQ(Modules::distanceEnemy, 2);
    // The count goes up from its default 0 and is not cleared, so it carries over to the next
    // save-me in the same run.
    EXPECT_EQ(Modules::timeSaveMe, 1);
    EXPECT_FALSE(Modules::runGameOverEffect);
}

TEST_F(ModulesRules, hoverbikeLockFollowsTheAllowFlagOnTheHeadStartButtonOnly) {
    // Both buttons are copies of one template, so both carry a lock; the
    // score booster comes first when the player owns no head start yet.
    SceneObject* buttons = World::CreateObject("ContainButtonBuy");
    // Returns the Chain inside the button's IconLock, hidden at first, because its active flag is
    // what shows whether the button is locked.
    auto button = [&](const char* code) {
        SceneObject* lock = World::CreateObject("IconLock", World::CreateObject(code, buttons));
        SceneObject* chain = World::CreateObject("Chain", lock);
        chain->SetActive(false);
        return chain;
    };
    SceneObject* boosterChain = button("scoreBooster");
    // Being second in the container matters: a depth-first search for the lock from the container
    // would reach the booster's copy first.
    SceneObject* headStartChain = button("headStart");
    Modules::containButtonBuy = buttons;

    Modules::SetAllowHoverbike(true);  // already true: nothing changes
    EXPECT_FALSE(headStartChain->activeSelf());
    Modules::SetAllowHoverbike(false);
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_TRUE(headStartChain->activeSelf());
    EXPECT_FALSE(boosterChain->activeSelf());
    Modules::SetAllowHoverbike(true);
    EXPECT_FALSE(headStartChain->activeSelf());
    EXPECT_FALSE(boosterChain->activeSelf());
}

TEST_F(ModulesRules, everyFieldIsRegisteredOnceByName) {
    std::set<std::string_view> names;
    for (const auto& field : ModulesFields())
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
    EXPECT_GT(names.size(), 200u);

    const nlohmann::json dump = DumpModules();
    EXPECT_EQ(dump["statusGame"], "menu");
    EXPECT_EQ(dump["totalScore"], 100.0);
    // The comparison is exact. 0.78f widened to double is about 0.77999997, so a float field has
    // to reach the dump in its short decimal form.
    EXPECT_EQ(dump["speedGame"], 0.78);
    EXPECT_EQ(dump["listHeroUnlock"], nlohmann::json::array({"001"}));
    EXPECT_EQ(dump["timeUseSkis"], nlohmann::json::array({10.0, 12.0}));
    // An empty object or audio reference is dumped as null, not as an empty name.
    EXPECT_TRUE(dump["mainCharacter"].is_null());
    EXPECT_TRUE(dump["audioBackgrond"].is_null());

    SceneObject* hero = World::CreateObject("Hero001");
    Modules::mainCharacter = hero;
    Modules::statusGame = StatusGame::bonusEffect;
    // An object reference is shown as the object's name and an enum as the name of its value.
    EXPECT_EQ(FindModulesField("mainCharacter")->value(), "Hero001");
    EXPECT_EQ(FindModulesField("statusGame")->value(), "bonusEffect");
    World::Destroy(hero);
    RunFrames(1);
    // After the object is gone the field reads as null again, so a dump never follows a dangling
    // reference.
    EXPECT_TRUE(FindModulesField("mainCharacter")->value().is_null());
    EXPECT_EQ(FindModulesField("noSuchField"), nullptr);
    // The text form of a string has no JSON quotes around it.
    EXPECT_EQ(ModulesValueText(FindModulesField("statusGame")->value()), "bonusEffect");
    EXPECT_EQ(ModulesValueText(FindModulesField("totalSkis")->value()), "5");
    EXPECT_EQ(ModulesValueText(FindModulesField("speedGame")->value()), "0.78");
}

}  // namespace
}  // namespace velmora::game
