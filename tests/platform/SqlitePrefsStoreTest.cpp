/*
 * Checks a key-value store kept in one SQLite file: when writes become visible, and what opening
 * does with files that are damaged, foreign, locked or unwritable. Writes wait in the store's
 * memory until a flush, the end of the outermost batch or the closing of the store commits them,
 * so many tests close a store by scope or reset before they look at the file. A second, read-only
 * store shows what has really been committed. Where a bad file is replaced, the tests compare its
 * bytes with those of the file moved aside, so nothing of the player's data may be lost.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SqlitePrefsStore.h"
#include "support/DamagedSave.h"
#include "support/ReadOnlyPaths.h"

namespace fs = std::filesystem;

namespace {

class SqlitePrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }

    std::string Path() const { return _dir.File("save.db"); }

    // Sorted because directory iteration has no fixed order. Comparing the whole list also catches
    // stray files, such as a -wal or -shm companion.
    std::vector<std::string> FilesInDir() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The temporary stream closes at the end of the statement, so the bytes can be read by others
    // on return. Binary mode keeps them unchanged.
    static void WriteFile(const std::string& aPath, const std::string& aBytes)
    {
        std::ofstream(aPath, std::ios::binary) << aBytes;
    }

    // A file that cannot be opened reads as an empty string, so comparing with known content fails
    // as it should.
    static std::string ReadFile(const std::string& aPath)
    {
        std::ifstream in(aPath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A store big enough to span many pages, closed (so everything is in the main file).
    void MakeLargeStore()
    {
        auto store = SqlitePrefsStore::Open(Path());
        ASSERT_NE(store, nullptr);
        // 2000 values of 200 characters are 400,000 bytes before keys and overhead, far more than
        // one page. The letter cycles through a to z: key_0 and key_26 both hold 'a'.
        for (int i = 0; i < 2000; ++i) store->SetString("key_" + std::to_string(i), std::string(200, 'a' + i % 26));
        ASSERT_TRUE(store->Flush());
    }

    ScopedTempDir _dir;
};

} // namespace

TEST_F(SqlitePrefsStoreTest, FlushedAndClosedValuesSurviveReopening)
{
    {
        auto store = SqlitePrefsStore::Open(Path());
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 250);
        store->SetFloat("volume", 0.75f);
        store->SetString("name", "Sword");
        EXPECT_TRUE(store->HasUnflushedWrites());
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->HasUnflushedWrites());
        store->SetInt("late", 9);  // not flushed: committed when the store is closed
    }
    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(store->GetInt("coins", 0), 250);
    // 0.75 has an exact binary form, so plain equality holds after the round trip.
    EXPECT_EQ(store->GetFloat("volume", 0), 0.75f);
    EXPECT_EQ(store->GetString("name", ""), "Sword");
    EXPECT_EQ(store->GetInt("late", 0), 9);
    EXPECT_EQ(store->IntegrityCheck(), "ok");
}

TEST_F(SqlitePrefsStoreTest, OtherReadersSeeWritesOnlyOnceFlushedAndABatchAsOneCommit)
{
    auto writer = SqlitePrefsStore::Open(Path());
    ASSERT_NE(writer, nullptr);
    writer->SetInt("seed", 1);
    // Commits a first value so that the file is there for the read-only opening, which does not
    // create one.
    writer->Flush();
    auto reader = SqlitePrefsStore::OpenReadOnly(Path());
    ASSERT_NE(reader, nullptr);

    writer->SetInt("a", 1);
    EXPECT_FALSE(reader->HasKey("a"));
    writer->Flush();
    EXPECT_TRUE(reader->HasKey("a"));

    {
        // Batches nest: neither the Flush inside nor the end of an inner batch commits while the
        // outer one is open. The three values therefore reach the file together when this scope
        // ends, without a further Flush.
        PrefsBatch outer(*writer);
        for (int i = 0; i < 3; ++i) {
            PrefsBatch inner(*writer);
            writer->SetInt("b" + std::to_string(i), i);
            writer->Flush();
        }
        // b0 has been through a Flush and a closed inner batch by now, and still must not show.
        EXPECT_FALSE(reader->HasKey("b0"));
        EXPECT_EQ(writer->GetInt("b2", -1), 2);  // the writer reads its own pending writes
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reader->GetInt("b" + std::to_string(i), -1), i);
}

TEST_F(SqlitePrefsStoreTest, AGarbageFileIsMovedAsideWithItsCompanionsAndAFreshStoreBegins)
{
    const std::string garbage(8192, 'x');
    WriteFile(Path(), garbage);
    // These are the names SQLite gives its write-ahead log and shared memory file. They must move
    // along with the main file; left behind, they would lie beside the fresh store as if they
    // belonged to it.
    WriteFile(Path() + "-wal", "old wal");
    WriteFile(Path() + "-shm", "old shm");
    LogCapture log;

    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    // A copy, because the path is needed after the store has been closed.
    const std::string moved = store->MovedAsideTo();
    ASSERT_FALSE(moved.empty());
    // rfind with position 0 can match only at the start, so this asks whether the path begins with
    // the prefix.
    EXPECT_TRUE(moved.rfind(Path() + ".corrupt-", 0) == 0) << moved;
    EXPECT_EQ(ReadFile(moved), garbage);
    EXPECT_EQ(ReadFile(moved + "-wal"), "old wal");
    EXPECT_EQ(ReadFile(moved + "-shm"), "old shm");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a valid store"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, moved));

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("fresh", 1);
    EXPECT_TRUE(store->Flush());
    store.reset();

    // The fresh store is valid: the next start opens it as it is, and the old file is still kept.
    LogCapture second;
    store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(store->GetInt("fresh", 0), 1);
    EXPECT_EQ(second.Count(LogLevel::Error), 0);
    EXPECT_TRUE(fs::exists(moved));
}

TEST_F(SqlitePrefsStoreTest, ATruncatedFileIsMovedAsideAndKept)
{
    MakeLargeStore();
    const auto size = fs::file_size(Path());
    // Makes sure the file spans many pages, so that half of it still starts like a proper database
    // but lacks pages it refers to.
    ASSERT_GT(size, 100000u);
    fs::resize_file(Path(), size / 2);
    // Read before opening, to prove that the file moved aside holds exactly these bytes.
    const std::string truncated = ReadFile(Path());

    LogCapture log;
    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    ASSERT_FALSE(store->MovedAsideTo().empty());
    EXPECT_EQ(ReadFile(store->MovedAsideTo()), truncated);
    // The fresh store starts empty here; no row of the truncated file is carried over.
    EXPECT_FALSE(store->HasKey("key_1"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved it to " + store->MovedAsideTo()));
}

TEST_F(SqlitePrefsStoreTest, ADamagedButReadableStoreIsSalvagedRowForRowIntoAFreshOne)
{
    MakeLargeStore();
    {
        auto store = SqlitePrefsStore::Open(Path());
        // An integer, a float and a string, so the comparison of values below covers each type.
        // With the 2000 large rows they make 2003.
        store->SetInt("coins", 250);
        store->SetFloat("volume", 0.75f);
        store->SetString("cell_a_chain_hs", "a record, copied like any row");
    }
    // The temporary reader is closed at the end of this statement, before the file is damaged.
    const std::vector<PrefEntry> before = SqlitePrefsStore::OpenReadOnly(Path())->Entries();
    ASSERT_EQ(before.size(), 2003u);
    ASSERT_TRUE(DamageBookkeeping(Path()));
    const std::string damaged = ReadFile(Path());
    {
        // The save tool's view: the damage is named and every row still shows.
        auto reader = SqlitePrefsStore::OpenReadOnly(Path());
        ASSERT_NE(reader, nullptr);
        EXPECT_NE(reader->Damage().find("integrity check"), std::string::npos) << reader->Damage();
        EXPECT_EQ(reader->Entries().size(), before.size());
    }

    LogCapture log;
    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Salvaged());
    EXPECT_EQ(store->SalvagedEntries(), before.size());
    ASSERT_FALSE(store->MovedAsideTo().empty());
    // Equal bytes show two things: the salvage copied rows without changing the old file, and the
    // read-only look before it wrote nothing either.
    EXPECT_EQ(ReadFile(store->MovedAsideTo()), damaged);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
    EXPECT_EQ(store->IntegrityCheck(), "ok");
    const std::vector<PrefEntry> after = store->Entries();
    ASSERT_EQ(after.size(), before.size());
    // Comparing by index works because both lists come in the same order; a lost or renamed key
    // would show as a mismatch.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].value, before[i].value) << before[i].key;  // and of the same type
    }
    store.reset();

    // Salvaged once: the next start opens the fresh store as it is.
    store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->Salvaged());
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(store->GetInt("coins", 0), 250);
}

TEST_F(SqlitePrefsStoreTest, AFileThatCannotBeWrittenIsReadAsItIsAndNeverWritten)
{
    // The store is a temporary, so it closes and commits at the end of the statement.
    SqlitePrefsStore::Open(Path())->SetInt("coins", 250);
    // The directory is included because SQLite creates its journal files beside the database, and
    // moving a file aside needs a writable directory too.
    ReadOnlyPaths readOnly({Path(), _dir.Path()});
    // A process with enough rights can write in spite of the permissions, and then the case cannot
    // be set up.
    if (!readOnly.Effective()) GTEST_SKIP() << "this machine cannot make a file unwritable for this process";

    LogCapture log;
    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("coins", 0), 250);
    // Exactly one error: the player is told once, and the reads go on without further ones.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be written"));
    EXPECT_TRUE(store->MovedAsideTo().empty());
    // No companion, no fresh store and no moved file: the directory is as it was.
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"save.db"});
}

TEST_F(SqlitePrefsStoreTest, AnotherProgramsDatabaseIsNotTakenOver)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &db), SQLITE_OK);
    // A sound SQLite file, but with a table that is not the store's. It takes the same path as a
    // damaged one: moved aside and kept, with a new store in its place.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->MovedAsideTo().empty());
    EXPECT_TRUE(fs::exists(store->MovedAsideTo()));
}

TEST_F(SqlitePrefsStoreTest, ReadOnlyOpeningReportsAnInvalidFileAndChangesNothing)
{
    std::string error;
    // A missing file gives null and a reason. The empty directory below shows that the attempt did
    // not create it.
    EXPECT_EQ(SqlitePrefsStore::OpenReadOnly(Path(), &error), nullptr);
    EXPECT_EQ(error, "no such file");
    EXPECT_TRUE(FilesInDir().empty());

    WriteFile(Path(), std::string(4096, 'x'));
    // The same garbage that a writable opening would move aside stays in place here, under its
    // name and with its bytes.
    EXPECT_EQ(SqlitePrefsStore::OpenReadOnly(Path(), &error), nullptr);
    EXPECT_NE(error.find("not a valid store"), std::string::npos) << error;
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"save.db"});
    EXPECT_EQ(ReadFile(Path()), std::string(4096, 'x'));
}

TEST_F(SqlitePrefsStoreTest, AReadOnlyStoreRefusesWrites)
{
    SqlitePrefsStore::Open(Path())->SetInt("a", 1);
    auto reader = SqlitePrefsStore::OpenReadOnly(Path());
    ASSERT_NE(reader, nullptr);
    LogCapture log;
    reader->SetInt("a", 2);
    reader->DeleteKey("a");
    // The refused writes left nothing to commit, so Flush still reports success.
    EXPECT_TRUE(reader->Flush());
    // The old value shows that neither the write nor the deletion took hold, not even in the
    // reader's memory.
    EXPECT_EQ(reader->GetInt("a", 0), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "reading only"));
}

TEST_F(SqlitePrefsStoreTest, AFileLockedByAnotherProcessIsLeftAlone)
{
    SqlitePrefsStore::Open(Path())->SetInt("precious", 1);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps the lock after COMMIT until the connection closes. A
    // second connection in this process is locked out just as another process would be.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('x', 1); COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    LogCapture log;
    // Null instead of a fresh store: a locked file may be perfectly good, so it must be neither
    // moved nor replaced.
    EXPECT_EQ(SqlitePrefsStore::Open(Path()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot open the save file"));
    EXPECT_FALSE(log.Contains("not a valid store"));
    // Closing the holder releases the lock, and the same file then opens with its value intact.
    sqlite3_close(holder);

    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->MovedAsideTo().empty());
    EXPECT_EQ(store->GetInt("precious", 0), 1);
}

// Values wait in memory until the commit: what the writer reads, lists and deletes meanwhile, and what the
// file holds after, must be as if each write had gone straight in, past the run length and across types.
TEST_F(SqlitePrefsStoreTest, WaitingValuesReadListDeleteAndCommitAsIfWrittenAtOnce)
{
    auto store = SqlitePrefsStore::Open(Path());
    ASSERT_NE(store, nullptr);
    // Committed first, so that later a waiting deletion has to hide a row in the file and a
    // waiting write has to cover one.
    store->SetInt("gone", 1);
    store->SetString("kept", "old");
    store->Flush();

    // Starting at 1000 keeps the keys the same width, k1000 to k1099, so their text order is also
    // their number order.
    for (int i = 0; i < 100; ++i) store->SetInt("k" + std::to_string(1000 + i), i);
    for (int i = 0; i < 50; ++i) store->SetInt("money", i);  // one key, set on every landing coin
    store->SetFloat("money", 0.5f);                           // a key holds the type last written
    store->SetString("kept", "new");
    store->DeleteKey("gone");
    // Set and deleted before any commit, so this key must leave no trace in the file.
    store->SetInt("late", 3);
    store->DeleteKey("late");

    EXPECT_FLOAT_EQ(store->GetFloat("money", -1), 0.5f);
    // The key now holds a float, so an integer read gives the default: no conversion, and no
    // leftover 49 from the loop.
    EXPECT_EQ(store->GetInt("money", -1), -1);
    EXPECT_EQ(store->GetString("kept", ""), "new");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(store->HasKey("late"));
    const std::vector<PrefEntry> listed = store->Entries();
    // 100 numbered keys plus "money" and "kept"; "gone" and "late" are deleted.
    ASSERT_EQ(listed.size(), 102u);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; }));
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasUnflushedWrites());
    store.reset();

    auto reader = SqlitePrefsStore::OpenReadOnly(Path());
    ASSERT_NE(reader, nullptr);
    const std::vector<PrefEntry> saved = reader->Entries();
    ASSERT_EQ(saved.size(), listed.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(saved[i].key, listed[i].key);
        EXPECT_EQ(saved[i].value, listed[i].value) << saved[i].key;
    }
    EXPECT_EQ(reader->GetInt("k1099", -1), 99);

    auto again = SqlitePrefsStore::Open(Path());
    ASSERT_NE(again, nullptr);
    again->SetInt("fresh", 1);
    // Must drop the waiting "fresh" as well as the committed rows; otherwise the Flush after it
    // would write that key back.
    again->DeleteAll();
    again->Flush();
    EXPECT_TRUE(again->Entries().empty()) << "a waiting value goes with everything else";
}
