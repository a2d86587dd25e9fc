// The start-up load of the save data into the game state store.
#include <gtest/gtest.h>

#include "engine/platform/local_calendar.h"
#include "game/localization/all_languages.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/track_position_source.h"
#include "state_fixture.h"

namespace velmora::game {
namespace {

// Relaunch stands for closing and restarting the game, so what a test checks after the following
// LoadDataSave has come through the save data.
class LoadDataSave : public testing::StateFixture {
  protected:
    // Gives day, month and year without leading zeros, such as 7;3;2018, which is the form the
    // loader stores under SaveOldDay.
    static std::string Today() {
        const auto now = engine::LocalCalendar::Now();
        return std::to_string(now.day) + ";" + std::to_string(now.month) + ";" +
               std::to_string(now.year);
    }
};

TEST_F(LoadDataSave, freshInstallGetsTheNewPlayerDefaults) {
    Modules::LoadDataSave();
    EXPECT_EQ(SaveLoadData::khoaBiMat, "abc12");
    EXPECT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 3);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_EQ(Modules::codeHeroUse, "001");
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::listHeroUnlock, StringList{"001"});
    EXPECT_EQ(Modules::listSkisUnlock, StringList{"001"});
    EXPECT_EQ(Modules::bonusFacebook, "No");
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_TRUE(Modules::newChallenge);
    EXPECT_EQ(Modules::indexLanguage, 0);
    // English devices map to the country code "US", which is no language
    // code: the saved (default) language applies and the check stays on.
    EXPECT_EQ(Modules::autoCheckLang, 1);
    EXPECT_EQ(Modules::fbName, "No name");
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // name begins with Play, whatever was generated after it.
    EXPECT_EQ(Modules::namePlayOnline.rfind("Play", 0), 0u);
    EXPECT_EQ(Modules::nameRoomOnline.rfind("Room", 0), 0u);
    EXPECT_EQ(SaveLoadData::LoadData("SaveOldDay", true), Today());
    EXPECT_EQ(SaveLoadData::LoadInt("SaveVersionCode", 0), 2);
    // The generated online names are not written back.
    EXPECT_FALSE(SaveLoadData::HasVar("NetworkNamePlay"));
}

TEST_F(LoadDataSave, savedValuesComeBackOnTheNextLaunch) {
    Modules::LoadDataSave();
    Modules::totalScore = 1234.5f;  // saved rounded half to even
    Modules::totalCoin = 777;
    Modules::totalKey = 9;
    Modules::codeHeroUse = "004";
    Modules::listHeroUnlock = {"001", "004"};
    Modules::levelUpgradeMagnet = 3;
    Modules::volumeBackground = 0;
    Modules::valueSensitivity = 33;
    Modules::indexLanguage = 2;
    Modules::bonusFirst = 1, Modules::bonusWin = 4, Modules::totalWin = 12;
    Modules::namePlayOnline = "Ann Lee";
    Modules::SaveScore();
    Modules::SaveCoin();
    Modules::SaveKey();
    Modules::SaveBodyHero();
    Modules::SaveListHeroUnlock();
    Modules::SaveLevelMagnet();
    // One call can cover several fields: this one saves the volume, the sensitivity and the
    // language index, and SaveBonusWinFirst saves both bonus values and the win total.
    Modules::SaveSettingValue();
    Modules::SaveBonusWinFirst();
    Modules::SaveNetworkNamePlay();

    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalScore, 1234);
    EXPECT_EQ(Modules::totalCoin, 777);
    EXPECT_EQ(Modules::totalKey, 9);
    EXPECT_EQ(Modules::codeHeroUse, "004");
    EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "004"}));
    EXPECT_EQ(Modules::levelUpgradeMagnet, 3);
    EXPECT_EQ(Modules::volumeBackground, 0);
    EXPECT_EQ(Modules::valueSensitivity, 33);
    EXPECT_EQ(Modules::indexLanguage, 2);
    // The placeholder name follows the loaded language, here entry 2 of the list, and is not
    // itself read from the saves made above.
    EXPECT_EQ(Modules::fbName, AllLanguages::topNoName()[2]);
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_EQ(Modules::bonusWin, 4);
    EXPECT_EQ(Modules::totalWin, 12);
    // The name survives now; the loader still takes its spaces out.
    EXPECT_EQ(Modules::namePlayOnline, "AnnLee");
    EXPECT_FALSE(Modules::newMissions);  // same day
}

TEST_F(LoadDataSave, handEditedCoinsReadAsAbsent) {
    Modules::LoadDataSave();
    Modules::totalCoin = 500;
    Modules::SaveCoin();
    // Writes to the store directly, past the encoding that SaveCoin applies. The load cannot
    // accept the plain text and falls back to the new player's 0, neither to the 900000 written
    // here nor to the 500 saved before.
    SaveLoadData::store()->SetString("SaveCoin", "900000");
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 0);
}

TEST_F(LoadDataSave, deviceLanguageIsTakenOnceWhenOffered) {
    // Has to be set before the load, which is when the device is asked. French gives index 2 and
    // the saved code FR, and autoCheckLang drops to 0 so that later launches do not ask again.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::French);
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(Modules::autoCheckLang, 0);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "FR");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckLanguage", true), "0");

    // Later launches keep the saved choice whatever the device says.
    Modules::indexLanguage = 3;
    Modules::SaveSettingValue();
    Relaunch();
    // Set after the relaunch and before the load, the moment at which a device language could
    // still win. The saved check is 0, so index 3 stands.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Russian);
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 3);
}

TEST_F(LoadDataSave, unsupportedDeviceLanguageFallsBackToTheSavedOrEnglish) {
    // Finnish is not among the offered languages, so index 0 applies. The check stays at 1, which
    // leaves a later launch free to take a language that is offered.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Finnish);
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Modules::autoCheckLang, 1);
}

// Taking the device language saves the settings; that must not overwrite the
// player's saved settings with their defaults.
TEST_F(LoadDataSave, takingTheDeviceLanguageKeepsSavedSettings) {
    // The first launch must leave the language check on, or the German device would be ignored in
    // the second launch and the save made during loading would not happen.
    engine::Device::SetSystemLanguage(engine::SystemLanguage::Finnish);
    Modules::LoadDataSave();
    Modules::volumeAction = 0;
    // Differs from the default of 60, so settings overwritten with defaults would show up in the
    // last check.
    Modules::valueSensitivity = 90;
    Modules::SaveSettingValue();
    Relaunch();
    engine::Device::SetSystemLanguage(engine::SystemLanguage::German);
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 3);
    EXPECT_EQ(Modules::volumeAction, 0);
    EXPECT_EQ(Modules::valueSensitivity, 90);
}

TEST_F(LoadDataSave, trackPointsKeepTheirSignThroughThousandths) {
    // Saved as a whole number of thousandths, -1.25 * 1000 = -1250, and divided again on loading.
    // The negative value shows that the sign survives both ways.
    Modules::pointRunTerrain = -1.25f;
    Modules::pointHeroTerrain = 36.5f;
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "-1250");
    // This test has not loaded yet, so no version has been written by the loader. Without the
    // matching version 2 the run point would be dropped as data of another version.
    SaveLoadData::SaveInt("SaveVersionCode", 2);
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, -1.25f);
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 36.5f);
}

TEST_F(LoadDataSave, anotherDataVersionForgetsTheTrackButNotTheHeroPoint) {
    Modules::indexTypeTerrain = 2, Modules::indexRunTerrain = 5;
    Modules::pointRunTerrain = 4, Modules::pointHeroTerrain = 7;
    Modules::listCodeTerrain = "A00;A01";
    Modules::SaveIndexTypeTerrain();
    Modules::SaveIndexRunTerrain();
    Modules::SavePointRunTerrain();
    Modules::SavePointHeroTerrain();
    Modules::SaveCodeRunTerrain();
    // Version 1 is not the 2 the loader expects, so the terrain type, the run index, the run point
    // and the code list go back to their defaults. The hero point is read regardless and stays 7,
    // and the load then stores 2.
    SaveLoadData::SaveInt("SaveVersionCode", 1);
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_EQ(Modules::pointRunTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    EXPECT_EQ(Modules::pointHeroTerrain, 7);
    EXPECT_EQ(SaveLoadData::LoadInt("SaveVersionCode", 0), 2);
}

TEST_F(LoadDataSave, aNewDayRenewsMissionsAndTheInviteAllowance) {
    // The two saves below run before the first load, so khoaBiMat is given by hand the value that
    // LoadDataSave leaves in it. Saving under another value would make the entries unreadable to
    // the load.
    SaveLoadData::khoaBiMat = "abc12";
    SaveLoadData::SaveData("SaveOldDay", "7;3;2018", true);
    SaveLoadData::SaveData("SaveCheckInviteFB", "1200", true);
    Modules::LoadDataSave();
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    // The renewed allowance is also written to the save data during the load, replacing the 1200
    // from the earlier day.
    EXPECT_EQ(SaveLoadData::LoadData("SaveCheckInviteFB", true), "5000");

    // The first load has stored today's date, so the second one sees the same day and must keep
    // the reduced allowance instead of renewing it to 5000.
    Modules::coinMaxInvite = 1200;
    Modules::SaveCheckInviteFB();
    Relaunch();
    Modules::LoadDataSave();
    EXPECT_FALSE(Modules::newMissions);
    EXPECT_FALSE(Modules::newChallenge);
    EXPECT_EQ(Modules::coinMaxInvite, 1200);
}

// Hands out whatever position the test has set, so UpdateIndexRunTerrain can be tried without a
// running track.
class FakeStreamer : public TrackPositionSource {
  public:
    TrackPosition position;
    TrackPosition GetTrackPosition() const override { return position; }
};

TEST_F(LoadDataSave, trackPositionIsSavedUnlessTheRunIndexIsNegative) {
    FakeStreamer streamer;
    // The active source is a pointer to a local variable, so it is set back to null before the
    // test ends.
    TrackPositionSource::SetActive(&streamer);
    // The first two values are rounded to indices, 1.4 to 1 and 2.5 to 2, while the third is saved
    // in thousandths, -3.25 as -3250.
    streamer.position = {1.4f, 2.5f, -3.25f, 8.0f, "A00;B02"};
    Modules::UpdateIndexRunTerrain();
    EXPECT_EQ(Modules::indexTypeTerrain, 1);
    EXPECT_EQ(Modules::indexRunTerrain, 2);  // half to even
    EXPECT_EQ(SaveLoadData::LoadData("SavePointRunTerrain", true), "-3250");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "A00;B02");

    // The run index is negative, rounded or not, and that drops the whole update: the type stays 1
    // instead of becoming 3, and the old code list is kept.
    streamer.position = {3, -0.6f, 9, 9, "C00"};
    Modules::UpdateIndexRunTerrain();
    EXPECT_EQ(Modules::indexTypeTerrain, 1);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "A00;B02");

    // Without a streamer nothing changes.
    TrackPositionSource::SetActive(nullptr);
    Modules::UpdateIndexRunTerrain();
    // Still the index from the first update, since neither of the later calls wrote anything.
    EXPECT_EQ(SaveLoadData::LoadData("SaveIndexRunTerrain", true), "2");
}

TEST_F(LoadDataSave, dateStampsRoundTripAndAnIncompleteOneCountsAsNow) {
    Modules::SaveNewDateTime("GetKey");
    const auto now = engine::LocalCalendar::Now();
    const auto stamp = Modules::LoadOldDateTime("GetKey");
    // A stamp holds whole seconds and the clock is read again after saving, so even a correct
    // round trip can differ slightly; two seconds leave room for that.
    EXPECT_LE(std::abs(engine::LocalCalendar::SecondsBetween(stamp, now)), 2.0);

    // Only three of the six parts are stored, and 31 February does not exist, so the loader
    // answers with the current time instead of a made-up date.
    SaveLoadData::SaveInt("GetSkisYear", 2020);
    SaveLoadData::SaveInt("GetSkisMonth", 2);
    SaveLoadData::SaveInt("GetSkisDay", 31);  // impossible, with the rest missing
    const auto fallback = Modules::LoadOldDateTime("GetSkis");
    EXPECT_LE(
        std::abs(engine::LocalCalendar::SecondsBetween(fallback, engine::LocalCalendar::Now())),
        2.0);

    // Writes all six parts, replacing the impossible day from above, and then the year, which
    // makes 2021-01-01 01:01:01. A complete and valid stamp comes back as stored, not as the
    // current time.
    for (const char* part : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
        SaveLoadData::SaveInt(std::string("GetSkis") + part, 1);
    SaveLoadData::SaveInt("GetSkisYear", 2021);
    const auto old = Modules::LoadOldDateTime("GetSkis");
    EXPECT_EQ(old.year, 2021);
    EXPECT_EQ(old.month, 1);
    EXPECT_EQ(old.second, 1);
}

}  // namespace
}  // namespace velmora::game
