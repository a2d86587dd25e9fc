#include "game/state/save_load_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "state_fixture.h"

namespace velmora::game {
namespace {

using testing::StateFixture;

TEST(Scrambler, tableHoldsEachAllowedCharacterOnce) {
    const std::string allowed =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";
    std::set<char> seen(SaveLoadData::banKyTu.begin(), SaveLoadData::banKyTu.end());
    EXPECT_EQ(seen.size(), 67u);
    EXPECT_EQ(seen, std::set<char>(allowed.begin(), allowed.end()));
    EXPECT_EQ(SaveLoadData::kInitialKey.size(), 6u);
}

// Every save on every device depends on these exact outputs: a change of the
// table order or of the scrambling steps must fail here first.
TEST(Scrambler, outputIsFixedAcrossVersions) {
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("100", "abc12"), "V8Q");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("001;002;003", "abc12"), "t8XhYtI8KYD");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("Play42", SaveLoadData::kInitialKey), "VRi1Tq");
}

TEST(Scrambler, roundTripsWithTheSameKeyOnly) {
    for (const std::string value : {"0", "100", "001;002", "-1250", "Room7", "a.b,c/d"}) {
        const std::string cipher = SaveLoadData::MaHoaVigenere(value, "abc12");
        EXPECT_EQ(cipher.size(), value.size());
        EXPECT_EQ(SaveLoadData::GiaiMaVigenere(cipher, "abc12"), value);
        EXPECT_NE(SaveLoadData::GiaiMaVigenere(cipher, "zzz99"), value) << value;
    }
}

TEST(Scrambler, keyIsStretchedOrCutToTheText) {
    // A key longer than the text only uses its first characters.
    EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa("ab", "abc12"),
              SaveLoadData::ViTriPhanTuKhoa("ab", "ab"));
    // A longer text repeats the key.
    const auto p = SaveLoadData::ViTriPhanTuKhoa("0123456", "ab");
    EXPECT_EQ(p[0], p[2]);
    EXPECT_EQ(p[1], p[5]);
    // A key character outside the table adds no position: the tail stays 0.
    const auto q = SaveLoadData::ViTriPhanTuKhoa("abcd", "a b");
    EXPECT_EQ(q[3], 0);
    EXPECT_TRUE(SaveLoadData::MaHoaVigenere("", "abc12").empty());
    // No key at all shifts nothing instead of dividing by zero.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("abc", ""), "abc");
}

class SaveData : public StateFixture {};

TEST_F(SaveData, pairedEntryReadsBackAndNeedsItsCompanion) {
    SaveLoadData::khoaBiMat = "abc12";
    ASSERT_TRUE(SaveLoadData::SaveData("SaveCoin", "250", true));
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "250");
    EXPECT_EQ(SaveLoadData::store()->GetString("SaveCoinmh"),
              SaveLoadData::MaHoaVigenere("250", "abc12"));
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", false), "250");

    // Another device's key rejects the entry.
    SaveLoadData::khoaBiMat = "zzz99";
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    SaveLoadData::khoaBiMat = "abc12";

    // Edited plain value, or companion removed: absent.
    SaveLoadData::store()->SetString("SaveCoin", "99999");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    SaveLoadData::SaveData("SaveCoin", "250", true);
    SaveLoadData::store()->DeleteKey("SaveCoinmh");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");

    // An empty value has an empty companion and reads as absent.
    SaveLoadData::SaveData("SaveCodeRunTerrain", "", true);
    EXPECT_EQ(SaveLoadData::store()->GetString("SaveCodeRunTerrainmh", "x"), "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveCodeRunTerrain", true), "");
}

// Values with characters outside the table (a name with a space, letters of
// other alphabets) used to be rejected at the next launch.
TEST_F(SaveData, valuesOutsideTheTableSurviveAndStillRejectEdits) {
    SaveLoadData::khoaBiMat = "abc12";
    for (const std::string value : {"Ann Lee", "Trần Văn", "Ｐｌａｙ", "x/20y", "a!b", "50%"}) {
        ASSERT_TRUE(SaveLoadData::SaveData("NetworkNamePlay", value, true));
        EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), value);
    }
    SaveLoadData::SaveData("NetworkNamePlay", "Ann Lee", true);
    for (const std::string edit : {"Ann  Lee", "Ann Leo", "AnnLee", "Ann\tLee"}) {
        SaveLoadData::store()->SetString("NetworkNamePlay", edit);
        EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "") << edit;
    }
    // A table-only value cannot pass for one that needed escaping.
    SaveLoadData::SaveData("NetworkNamePlay", "x y", true);
    SaveLoadData::store()->SetString("NetworkNamePlay", "x/20y");
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "");
}

TEST_F(SaveData, deviceKeyIsFirstFiveCharactersOrAShortIdentifierWhole) {
    SaveLoadData::SetKeyFromDevice("abc123xyz");
    EXPECT_EQ(SaveLoadData::khoaBiMat, "abc12");
    SaveLoadData::SetKeyFromDevice("Null");
    EXPECT_EQ(SaveLoadData::khoaBiMat, "Null");
    SaveLoadData::SaveData("SaveKey", "7", true);
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "7");
    SaveLoadData::SetKeyFromDevice("");
    EXPECT_EQ(SaveLoadData::khoaBiMat, std::string(SaveLoadData::kInitialKey));
}

TEST_F(SaveData, deleteVarRemovesBothEntries) {
    SaveLoadData::SaveData("SaveIndexRunTerrain", "4", true);
    SaveLoadData::SaveData("SaveCoin", "4", true);
    ASSERT_TRUE(SaveLoadData::DeleteVar("SaveIndexRunTerrain"));
    EXPECT_FALSE(SaveLoadData::HasVar("SaveIndexRunTerrain"));
    EXPECT_FALSE(SaveLoadData::HasVar("SaveIndexRunTerrainmh"));
    EXPECT_TRUE(SaveLoadData::HasVar("SaveCoin"));
    ASSERT_TRUE(SaveLoadData::DeleteAllVar("ignored"));
    EXPECT_TRUE(SaveLoadData::store()->Entries().empty());
}

TEST_F(SaveData, savesAreOnDiskWhenTheCallReturns) {
    SaveLoadData::SaveData("SaveCoin", "31", true);
    // Read the file through a second connection, as a new launch would.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT count(*) FROM kv WHERE key IN ('SaveCoin','SaveCoinmh')", -1,
                           &statement, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SaveData, withoutAStoreNothingIsSavedOrRead) {
    SaveLoadData::CloseStore();
    EXPECT_FALSE(SaveLoadData::SaveData("SaveCoin", "1", true));
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "");
    EXPECT_EQ(SaveLoadData::LoadInt("SaveTotalUseGame", 5), 5);
}

}  // namespace
}  // namespace velmora::game
