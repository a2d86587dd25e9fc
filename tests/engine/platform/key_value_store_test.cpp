/*
 * Checks the SQLite-backed key-value store through its public calls: typed reads and writes,
 * deletion, nested transactions, lock conflicts and recovery from damaged files. Most tests open a
 * store in a fresh temporary folder, and where persistence matters they close it or open a second
 * connection, so the answer comes from what was committed. The bad-file suite runs one body over
 * several kinds of damage, comparing plain Open, which only reports, with OpenOrRecover, which
 * moves the file aside and starts again. Raw sqlite3 calls appear only where a test needs to hold
 * a lock from outside the class.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/platform/temp_dir.h"

namespace velmora::engine {
namespace {

using testing::TempDir;

// ASSERT macros work only in functions returning void, so failures are recorded with EXPECT and
// the pointer is returned either way; it is null when opening failed.
std::unique_ptr<KeyValueStore> OpenOrDie(const std::string& path) {
    auto opened = KeyValueStore::Open(path);
    EXPECT_TRUE(opened.store) << opened.error;
    EXPECT_EQ(opened.error, "");
    return std::move(opened.store);
}

// Truncation matters when the path already holds a store: old bytes past the new end would
// otherwise remain.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(KeyValueStore, entriesSurviveReopenAndAbsentReadsGiveDefaults) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    {
        // The block ends the store's life, so the reads below come from the reopened file.
        auto store = OpenOrDie(path);
        EXPECT_TRUE(store->SetString("SaveCoin", "120"));
        // The explicit length of 24 keeps the NUL and the "x" after it, where a plain literal
        // would stop at 22 characters. The quotes and the SQL text would break a statement
        // assembled by pasting values in.
        EXPECT_TRUE(store->SetString("Name", std::string("a'b\"; DROP TABLE kv;--\0x", 24)));
        EXPECT_TRUE(store->SetString("Empty", ""));
        EXPECT_TRUE(store->SetInt("SaveTotalUseGame", 3));
        // Too large for 32 bits, so a narrower conversion on the way in or out would show.
        EXPECT_TRUE(store->SetInt("Negative", -9'000'000'000));
        EXPECT_TRUE(store->SetString("Unicode", "Tiếng Việt 中文"));
    }
    auto store = OpenOrDie(path);
    EXPECT_EQ(store->GetString("SaveCoin"), "120");
    EXPECT_EQ(store->GetString("Name"), std::string("a'b\"; DROP TABLE kv;--\0x", 24));
    EXPECT_EQ(store->GetString("Unicode"), "Tiếng Việt 中文");
    // A stored empty string counts as present: HasKey is true and the fallback is not used.
    EXPECT_TRUE(store->HasKey("Empty"));
    EXPECT_EQ(store->GetString("Empty", "fallback"), "");
    EXPECT_EQ(store->GetInt("SaveTotalUseGame"), 3);
    EXPECT_EQ(store->GetInt("Negative"), -9'000'000'000);

    EXPECT_FALSE(store->HasKey("Missing"));
    EXPECT_EQ(store->GetString("Missing"), "");
    EXPECT_EQ(store->GetString("Missing", "dflt"), "dflt");
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetInt("Missing", 5000), 5000);
}

// A key has one entry with one type, and writing the other type replaces it. Reading with the
// wrong type acts as if the key were absent and gives the default; "7" is not parsed into 7.
TEST(KeyValueStore, stringsAndIntegersShareOneKeySpace) {
    TempDir dir;
    auto store = OpenOrDie(dir.File("save.db"));
    ASSERT_TRUE(store->SetString("K", "7"));
    EXPECT_EQ(store->GetInt("K", -1), -1) << "a string entry is not an integer";
    ASSERT_TRUE(store->SetInt("K", 7));
    EXPECT_EQ(store->GetString("K", "none"), "none") << "an integer entry is not a string";
    EXPECT_EQ(store->GetInt("K"), 7);
    ASSERT_TRUE(store->SetString("K", "back"));
    EXPECT_EQ(store->GetString("K"), "back");
    EXPECT_EQ(store->GetInt("K", 11), 11);
}

TEST(KeyValueStore, deleteOneDeleteAllAndListEntries) {
    TempDir dir;
    auto store = OpenOrDie(dir.File("save.db"));
    store->SetString("b", "two");
    store->SetInt("a", 1);
    store->SetString("c", "three");
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // Keys come back sorted although they were written as b, a, c, and integers are listed as
    // decimal text.
    EXPECT_EQ(store->Entries(), (Entries{{"a", "1"}, {"b", "two"}, {"c", "three"}}));

    EXPECT_TRUE(store->DeleteKey("b"));
    // Deleting an absent key counts as success, so callers need no HasKey check first.
    EXPECT_TRUE(store->DeleteKey("never there"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->Entries(), (Entries{{"a", "1"}, {"c", "three"}}));

    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(store->SetString("after", "ok"));
    EXPECT_EQ(store->GetString("after"), "ok");
}

TEST(KeyValueStore, usesDurableJournalSettings) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto store = OpenOrDie(path);
    store->SetString("x", "1");
    // SQLite keeps this side file next to the database while a connection is open in write-ahead
    // mode, so the check must run before the store is closed.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));
    // A second connection sees what the first committed, without closing it.
    auto other = OpenOrDie(path);
    EXPECT_EQ(other->GetString("x"), "1");
}

// Covers three outcomes: a transaction dropped without Commit rolls back, a nested one becomes
// visible only with the outermost commit, and an inner one that is dropped makes the outer commit
// fail.
TEST(KeyValueStore, transactionCommitsTogetherOrNotAtAll) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto store = OpenOrDie(path);
    store->SetString("SaveCoin", "1");
    store->SetString("SaveCoinmh", "1");
    {
        KeyValueStore::Transaction save(*store);
        store->SetString("SaveCoin", "2");
        store->SetString("SaveCoinmh", "2");
        // Dropped without Commit: as if the game stopped mid-save.
    }
    EXPECT_EQ(store->GetString("SaveCoin"), "1");
    EXPECT_EQ(store->GetString("SaveCoinmh"), "1");
    {
        KeyValueStore::Transaction outer(*store);
        store->SetString("SaveCoin", "3");
        {
            KeyValueStore::Transaction inner(*store);
            store->SetString("SaveCoinmh", "3");
            // True here means only that the inner part joined the outer save; nothing has reached
            // the file yet.
            EXPECT_TRUE(inner.Commit());
        }
        // Not visible to another reader until the outermost commit.
        EXPECT_EQ(OpenOrDie(path)->GetString("SaveCoinmh"), "1");
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(OpenOrDie(path)->GetString("SaveCoinmh"), "3");
    {
        KeyValueStore::Transaction outer(*store);
        store->SetString("SaveCoin", "4");
        { KeyValueStore::Transaction inner(*store); }  // inner gave up: the whole save fails
        EXPECT_FALSE(outer.Commit());
    }
    // The write of "4" is undone with the failed save, leaving "3" from the last good commit.
    EXPECT_EQ(store->GetString("SaveCoin"), "3");
    EXPECT_TRUE(store->SetString("SaveCoin", "5")) << "a failed save leaves the store usable";
}

TEST(KeyValueStore, writeFailsCleanlyWhenAnotherInstanceHoldsTheLock) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto store = OpenOrDie(path);
    store->SetString("k", "old");
    // A raw connection can take the lock and keep it, independently of the store's own
    // transactions.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first statement and
    // leave the store free to write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Bounded by the store's busy timeout (2 s).
    EXPECT_FALSE(store->SetString("k", "new"));
    EXPECT_NE(store->LastError().find("write failed"), std::string::npos) << store->LastError();
    // The lock has to be released before the last write below can succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->GetString("k"), "old");
    EXPECT_TRUE(store->SetString("k", "new"));
}

// Empty bytes are a marker: the test body then builds a real store and damages it.
struct BadFile {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadFile.
// Failures then show the case name instead of a dump of the object.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.name; }

class KeyValueStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(KeyValueStoreBadFile, isReportedThenMovedAsideForAFreshStore) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    std::string bytes = GetParam().bytes;
    if (bytes.empty()) {
        // A real store whose table pages were overwritten afterwards.
        {
            auto store = OpenOrDie(path);
            // 400 values of 100 bytes make about 40,000 bytes, enough to spread the table well
            // past the 8192 bytes required below.
            for (int i = 0; i < 400; ++i) {
                store->SetString("key" + std::to_string(i), std::string(100, 'v'));
            }
        }
        // Read only after the block has closed the store, since closing the last connection moves
        // the write-ahead log into the main file.
        bytes = ReadFile(path);
        ASSERT_GT(bytes.size(), 8192u);
        // The first 4096 bytes, with SQLite's file header, stay intact, so the file still looks
        // like a database. After that every seventh byte is replaced: 4096, 4103, 4110 and so on.
        for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = '\x5a';
    }
    WriteFile(path, bytes);

    auto plain = KeyValueStore::Open(path);
    EXPECT_FALSE(plain.store);
    EXPECT_NE(plain.error.find(path), std::string::npos) << plain.error;
    EXPECT_EQ(ReadFile(path), bytes) << "Open alone never touches the file";

    // A successful recovery still fills in error, so callers must test store, not error, to learn
    // whether they can go on.
    auto recovered = KeyValueStore::OpenOrRecover(path);
    ASSERT_TRUE(recovered.store) << recovered.error;
    EXPECT_FALSE(recovered.error.empty()) << "the app still learns what happened";
    EXPECT_TRUE(recovered.movedAsidePath.starts_with(path + ".corrupt-"))
        << recovered.movedAsidePath;
    EXPECT_EQ(ReadFile(recovered.movedAsidePath), bytes) << "kept for inspection";
    EXPECT_TRUE(recovered.store->Entries().empty());
    EXPECT_TRUE(recovered.store->SetString("SaveCoin", "1"));
    // Closes the recovered store first, so the last check proves that the new file works when
    // opened normally.
    recovered.store.reset();
    EXPECT_EQ(OpenOrDie(path)->GetString("SaveCoin"), "1");
}

// The case names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, KeyValueStoreBadFile,
                         ::testing::Values(BadFile{"garbage", std::string(5000, '\x17')},
                                           BadFile{"textFile", "SaveCoin=120\nSaveKey=3\n"},
                                           BadFile{"damagedPages", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStore, recoveryLeavesHealthyAndUnopenablePathsAlone) {
    TempDir dir;
    const std::string healthy = dir.File("save.db");
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // it is opened again.
    OpenOrDie(healthy)->SetString("k", "v");
    auto again = KeyValueStore::OpenOrRecover(healthy);
    ASSERT_TRUE(again.store);
    EXPECT_EQ(again.movedAsidePath, "");
    EXPECT_EQ(again.store->GetString("k"), "v");

    // A missing folder is not the file's fault: nothing to move, clear error.
    auto missing = KeyValueStore::OpenOrRecover(dir.File("no/such/folder/save.db"));
    EXPECT_FALSE(missing.store);
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
    EXPECT_EQ(missing.movedAsidePath, "");
}

}  // namespace
}  // namespace velmora::engine
