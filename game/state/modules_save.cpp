// The save operations of the game state store and the start-up load.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/math_util.h"
#include "engine/core/random.h"
#include "engine/platform/device.h"
#include "game/localization/all_languages.h"
#include "game/localization/start_language.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/state/text_split.h"
#include "game/state/track_position_source.h"

namespace velmora::game {
namespace {

void Save(const std::string& key, const std::string& value) {
    SaveLoadData::SaveData(key, value, true);
}
void SaveNumber(const std::string& key, int value) { Save(key, std::to_string(value)); }

// The saved text, or the default when it is absent or was rejected.
std::string Load(const std::string& key, const std::string& fallback) {
    // An empty result covers no store, an absent entry and copies that disagree. A value saved as
    // empty text therefore also reads as the fallback.
    std::string value = SaveLoadData::LoadData(key, true);
    return value.empty() ? fallback : value;
}
// The fallback is text because it goes through the same parser as a saved value: "5" becomes 5.
int LoadNumber(const std::string& key, const std::string& fallback) {
    return Modules::IntParseFast(Load(key, fallback));
}

// Track points are kept as thousandths; the sign is written as a leading "-".
std::string PointText(float point) { return std::to_string(engine::RoundToInt(point * 1000.0)); }
// Undoes PointText: -1.25 is saved as "-1250", the sign is noted and removed, 1250 is parsed and
// divided by 1000, and the result is negated. Anything finer than a thousandth is lost in saving.
float PointFromText(std::string text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
    const float value = static_cast<float>(Modules::IntParseFast(text)) / 1000.0f;
    return negative ? -value : value;
}

std::string WithoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// A list shorter than expected yields the fallback instead of a read past its end, so an
// incomplete saved text still loads.
int PartOr(const std::vector<std::string>& parts, size_t index, int fallback) {
    return index < parts.size() ? Modules::IntParseFast(parts[index]) : fallback;
}

}  // namespace

// The score is a float in memory but is saved as a whole number, so 1234.6 comes back as 1235.
void Modules::SaveScore() { SaveNumber("SaveScore", engine::RoundToInt(totalScore)); }
void Modules::SaveCoin() { SaveNumber("SaveCoin", totalCoin); }
void Modules::SaveKey() { SaveNumber("SaveKey", totalKey); }
void Modules::SaveSkis() { SaveNumber("SaveSkis", totalSkis); }
void Modules::SaveHeadStart() { SaveNumber("SaveHeadStart", totalHeadStart); }
void Modules::SaveScoreBooster() { SaveNumber("SaveScoreBooster", totalScoreBooster); }
void Modules::SavePickedTotals() {
    // One transaction for all four totals, so a stop in the middle cannot leave some of them new
    // and others old.
    SaveBatch batch;
    SaveKey();
    SaveSkis();
    SaveHeadStart();
    SaveScoreBooster();
    batch.Commit();
}
void Modules::SaveBodyHero() { Save("SaveBodyHero", codeHeroUse); }
void Modules::SaveSkisHero() { Save("SaveSkisHero", codeSkisUse); }
void Modules::SaveLevelRocket() { SaveNumber("SaveLevelRocket", levelUpgradeRocket); }
void Modules::SaveLevelPower() { SaveNumber("SaveLevelPower", levelUpgradePower); }
void Modules::SaveLevelMagnet() { SaveNumber("SaveLevelMagnet", levelUpgradeMagnet); }
void Modules::SaveLevelXPoint() { SaveNumber("SaveLevelXPoint", levelUpgradeXPoint); }
void Modules::SaveLevelCable() { SaveNumber("SaveLevelCable", levelUpgradeCable); }
void Modules::SaveLevelSkis() { SaveNumber("SaveLevelSkis", levelUpgradeSkis); }
// Codes are joined with ';' and LoadDataSave splits them at ';', so a code must not contain that
// character: "001" and "004" are saved as "001;004".
void Modules::SaveListHeroUnlock() { Save("SaveHeroUnlock", JoinText(listHeroUnlock, ';')); }
void Modules::SaveListSkisUnlock() { Save("SaveSkisUnlock", JoinText(listSkisUnlock, ';')); }
void Modules::SaveBonusFacebook() { Save("SaveBonusFacebook", bonusFacebook); }
void Modules::SaveCheckLanguage() { SaveNumber("SaveCheckLanguage", autoCheckLang); }
void Modules::SaveRateGame() { SaveNumber("SaveRateGame", clickRate); }
// The entry holds the amount coinMaxInvite, not a flag; LoadDataSave sets it back to 5000 on a new
// day.
void Modules::SaveCheckInviteFB() { SaveNumber("SaveCheckInviteFB", coinMaxInvite); }
void Modules::SaveIndexTypeTerrain() { SaveNumber("SaveIndexTypeTerrain", indexTypeTerrain); }
void Modules::SaveIndexRunTerrain() { SaveNumber("SaveIndexRunTerrain", indexRunTerrain); }
void Modules::SavePointRunTerrain() { Save("SavePointRunTerrain", PointText(pointRunTerrain)); }
void Modules::SavePointHeroTerrain() { Save("SavePointHeroTerrain", PointText(pointHeroTerrain)); }
void Modules::SaveCodeRunTerrain() { Save("SaveCodeRunTerrain", listCodeTerrain); }
void Modules::SaveGameGuide() { Save("SaveGameGuide", gameGuide); }
void Modules::SaveDataMissions() { Save("SaveDataMissions", dataMissionsUse); }
void Modules::SaveDataChallenge() { Save("SaveDataChallenge", dataChallengeUse); }
void Modules::SaveDataMissionsOld() { Save("SaveDataMissionsOld", dataMissionsOld); }
void Modules::SaveDataChallengeOld() { Save("SaveDataChallengeOld", dataChallengeOld); }
void Modules::SaveNetworkNamePlay() { Save("NetworkNamePlay", namePlayOnline); }
void Modules::SaveNetworkNameRoom() { Save("NetworkNameRoom", nameRoomOnline); }
// LoadDataSave picks the parts by index, so the order first, win, total must stay: 1, 0 and 7 are
// saved as "1;0;7".
void Modules::SaveBonusWinFirst() {
    Save("SaveBonusWinFirst", std::to_string(bonusFirst) + ";" + std::to_string(bonusWin) + ";" +
                                  std::to_string(totalWin));
}

void Modules::SaveSettingValue() {
    const auto& codes = AllLanguages::listLangShort();
    // A negative index is raised to 0 before the cast, since size_t would turn -1 into a huge
    // number. An index past the end of the table is saved as "EN".
    const auto index = static_cast<size_t>(std::max(indexLanguage, 0));
    SaveBatch batch;
    Save("SaveSetLanguage", index < codes.size() ? codes[index] : std::string("EN"));
    SaveNumber("SaveSetVolumeBG", volumeBackground);
    SaveNumber("SaveSetVolumeAT", volumeAction);
    SaveNumber("SaveReducedEffect", reducedEffect);
    SaveNumber("SaveSkyEffect", skyEffect);
    SaveNumber("SaveSensitivity", valueSensitivity);
    SaveNumber("SaveCountryEnemy", countryEnemy);
    SaveNumber("SaveCurvedWorld", curvedWorld);
    batch.Commit();
}

// Copies the streamer's current position into the static fields and then saves them from there.
// The save methods take no arguments and read those fields, so the copying has to come first.
void Modules::UpdateIndexRunTerrain() {
    const TrackPositionSource* source = TrackPositionSource::active();
    if (!source) {
        engine::log::Warn("no track streamer: the track position is not saved");
        return;
    }
    const TrackPosition position = source->GetTrackPosition();
    // A negative index returns before anything is touched, so the fields and the saved entries
    // keep the last position.
    if (engine::RoundToInt(position.indexRunTerrain) < 0) return;
    indexTypeTerrain = engine::RoundToInt(position.indexTypeTerrain);
    indexRunTerrain = engine::RoundToInt(position.indexRunTerrain);
    pointRunTerrain = position.pointRunTerrain;
    pointHeroTerrain = position.pointHeroTerrain;
    listCodeTerrain = position.listCodeTerrain;
    // The five entries describe one spot on the track; a mix of old and new ones would combine an
    // index with points from another place.
    SaveBatch batch;
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
    batch.Commit();
}

// Stamps the current local time under the given prefix, for example firstSave + "Year". The parts
// are plain integers without a scrambled copy, so they must be read with LoadInt, as
// LoadOldDateTime does.
void Modules::SaveNewDateTime(const std::string& firstSave) {
    const engine::LocalDateTime now = engine::LocalCalendar::Now();
    // LoadOldDateTime needs all six parts, so they are committed together.
    SaveBatch batch;
    SaveLoadData::SaveInt(firstSave + "Year", now.year);
    SaveLoadData::SaveInt(firstSave + "Month", now.month);
    SaveLoadData::SaveInt(firstSave + "Day", now.day);
    SaveLoadData::SaveInt(firstSave + "Hour", now.hour);
    SaveLoadData::SaveInt(firstSave + "Minute", now.minute);
    SaveLoadData::SaveInt(firstSave + "Second", now.second);
    batch.Commit();
}

engine::LocalDateTime Modules::LoadOldDateTime(const std::string& firstSave) {
    // Mixing saved parts with parts of the current time can form a date that
    // never existed; a stamp that is incomplete or impossible counts as now.
    const engine::LocalDateTime now = engine::LocalCalendar::Now();
    // The names must match the suffixes written by SaveNewDateTime, and their order is the
    // argument order of Make below.
    static constexpr const char* kParts[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    int parts[6];
    for (int i = 0; i < 6; ++i) {
        const std::string key = firstSave + kParts[i];
        if (!SaveLoadData::HasVar(key)) return now;
        const std::int64_t value = SaveLoadData::LoadInt(key, -1);
        // The bound is checked while the value is still 64 bits wide, so the cast below cannot
        // overflow. A month of 13 passes here and is left to Make.
        if (value < 0 || value > 100000) return now;
        parts[i] = static_cast<int>(value);
    }
    const auto stamp =
        engine::LocalCalendar::Make(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
    return stamp ? *stamp : now;
}

// Fills the static fields from the store at start-up. The order of the steps matters: the key must
// be set before the first Load, because each paired entry is checked against it, and later steps
// override or depend on values loaded earlier. A store has to be set beforehand; without one the
// entries read as their defaults.
void Modules::LoadDataSave() {
    // 1. The scrambling key comes from the device.
    SaveLoadData::SetKeyFromDevice(engine::Device::UniqueIdentifier());

    // 2. Totals, selection and upgrade levels.
    totalScore =
        static_cast<float>(LoadNumber("SaveScore", std::to_string(engine::RoundToInt(totalScore))));
    totalCoin = LoadNumber("SaveCoin", "0");
    totalKey = LoadNumber("SaveKey", "0");
    // Unlike the score, which falls back on the value already in memory, these totals start from
    // fixed amounts: a fresh save has 5 skis and 3 head starts.
    totalSkis = LoadNumber("SaveSkis", "5");
    totalHeadStart = LoadNumber("SaveHeadStart", "3");
    totalScoreBooster = LoadNumber("SaveScoreBooster", "0");
    codeHeroUse = Load("SaveBodyHero", "001");
    codeSkisUse = Load("SaveSkisHero", "001");
    levelUpgradeRocket = LoadNumber("SaveLevelRocket", "0");
    levelUpgradePower = LoadNumber("SaveLevelPower", "0");
    levelUpgradeMagnet = LoadNumber("SaveLevelMagnet", "0");
    levelUpgradeXPoint = LoadNumber("SaveLevelXPoint", "0");
    levelUpgradeCable = LoadNumber("SaveLevelCable", "0");
    levelUpgradeSkis = LoadNumber("SaveLevelSkis", "0");

    // 3. Owned characters and hoverboards.
    listHeroUnlock = SplitText(Load("SaveHeroUnlock", "001"), ';');
    listSkisUnlock = SplitText(Load("SaveSkisUnlock", "001"), ';');

    // 4.
    bonusFacebook = Load("SaveBonusFacebook", "No");

    // 5. Language: the device's on the first start when the game offers it,
    // the saved one otherwise.
    autoCheckLang = LoadNumber("SaveCheckLanguage", "1");
    const StartLanguage language =
        ChooseStartLanguage(autoCheckLang, engine::Device::SystemLanguage(),
                            Load("SaveSetLanguage", "EN"), indexLanguage);
    indexLanguage = std::max(language.indexLanguage, 0);
    // The device's language is taken once: SaveCheckLanguage stores this 0 below, and the next
    // start reads it in place of the default 1.
    if (language.fromDevice) autoCheckLang = 0;
    // Needs the language index chosen above. A name other than "Null" is kept, and an index past
    // the end of the list leaves "Null" in place.
    if (fbName == "Null") {
        const auto& noName = AllLanguages::topNoName();
        if (static_cast<size_t>(indexLanguage) < noName.size()) fbName = noName[indexLanguage];
    }

    // 6. Settings.
    volumeBackground = LoadNumber("SaveSetVolumeBG", "1");
    volumeAction = LoadNumber("SaveSetVolumeAT", "1");
    reducedEffect = LoadNumber("SaveReducedEffect", "0");
    valueSensitivity = LoadNumber("SaveSensitivity", "60");
    countryEnemy = LoadNumber("SaveCountryEnemy", "1");
    curvedWorld = LoadNumber("SaveCurvedWorld", "1");
    clickRate = LoadNumber("SaveRateGame", "0");
    coinMaxInvite = LoadNumber("SaveCheckInviteFB", "5000");
    // The language taken from the device is saved with the settings only now
    // that the saved settings are loaded, so saving it cannot overwrite them
    // with their defaults.
    if (language.fromDevice) {
        SaveCheckLanguage();
        SaveSettingValue();
    }

    // 7. A build with another data version forgets the saved track position
    // (its pieces may no longer exist); the hero's point is kept.
    if (SaveLoadData::LoadInt("SaveVersionCode", 0) != versionCode) {
        // The new version number and the deletions commit together. Were the number saved alone,
        // the next start would see equal versions and load the old position.
        SaveBatch batch;
        SaveLoadData::SaveInt("SaveVersionCode", versionCode);
        SaveLoadData::DeleteVar("SaveIndexTypeTerrain");
        SaveLoadData::DeleteVar("SaveIndexRunTerrain");
        SaveLoadData::DeleteVar("SavePointRunTerrain");
        SaveLoadData::DeleteVar("SaveCodeRunTerrain");
        batch.Commit();
    }

    // 8. Track position.
    indexTypeTerrain = LoadNumber("SaveIndexTypeTerrain", "0");
    indexRunTerrain = LoadNumber("SaveIndexRunTerrain", "0");
    pointRunTerrain = PointFromText(Load("SavePointRunTerrain", "0"));
    pointHeroTerrain = PointFromText(Load("SavePointHeroTerrain", "0"));
    listCodeTerrain = Load("SaveCodeRunTerrain", "");

    // 9.
    gameGuide = Load("SaveGameGuide", "YES");

    // 10. A new day brings new missions and challenges and a fresh invite allowance.
    const std::vector<std::string> oldDay = SplitText(Load("SaveOldDay", "1;1;2000"), ';');
    const engine::LocalDateTime today = engine::LocalCalendar::Now();
    // The saved text is day;month;year. Without a save it is "1;1;2000", a past date, so a first
    // start counts as a new day. Fewer than three parts, or a difference in one of them, does so
    // too.
    const bool sameDay = oldDay.size() >= 3 && PartOr(oldDay, 0, -1) == today.day &&
                         PartOr(oldDay, 1, -1) == today.month &&
                         PartOr(oldDay, 2, -1) == today.year;
    newMissions = newChallenge = !sameDay;
    if (!sameDay) {
        Save("SaveOldDay", std::to_string(today.day) + ";" + std::to_string(today.month) + ";" +
                               std::to_string(today.year));
        // Replaces the amount loaded in step 6, so it has to come after that step. It is saved at
        // once because another start on the same day skips this block.
        coinMaxInvite = 5000;
        SaveCheckInviteFB();
    }

    // 11. Missions and challenges of the day.
    dataMissionsUse = Load("SaveDataMissions", "");
    dataChallengeUse = Load("SaveDataChallenge", "");
    dataMissionsOld = Load("SaveDataMissionsOld", "");
    dataChallengeOld = Load("SaveDataChallengeOld", "");

    // 12. Online names; the generated defaults are not written back.
    namePlayOnline = WithoutSpaces(Load("NetworkNamePlay", ""));
    // A name that was absent or held only spaces gets a default such as Play417; until a name is
    // saved, each start draws the number again.
    if (namePlayOnline.empty())
        namePlayOnline = "Play" + std::to_string(engine::Random::Range(0, 1000));
    nameRoomOnline = WithoutSpaces(Load("NetworkNameRoom", ""));
    if (nameRoomOnline.empty())
        nameRoomOnline = "Room" + std::to_string(engine::Random::Range(0, 1000));

    // 13. Online race milestones.
    const std::vector<std::string> win = SplitText(Load("SaveBonusWinFirst", "0;0;0"), ';');
    // Missing parts count as 0, so a saved "1" gives 1, 0 and 0.
    bonusFirst = PartOr(win, 0, 0);
    bonusWin = PartOr(win, 1, 0);
    totalWin = PartOr(win, 2, 0);
}

}  // namespace velmora::game
