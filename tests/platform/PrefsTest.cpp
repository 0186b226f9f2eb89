/*
 * Exercises the process-wide Prefs front end: which store is current, how a save file is opened,
 * repaired or replaced, when memory takes over, and where the data directory lies. Prefs keeps its
 * state between calls, so the fixture resets Context around each test and supplies a temporary
 * directory. The save tests write through Prefs::Store(), call Shutdown to commit and close, then
 * change the file or its permissions and open it again. The outcome is read from the return value,
 * the type of the current store, the log and the notice for the player.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/PrefsBatch.h"
#include "platform/SqlitePrefsStore.h"
#include "support/DamagedSave.h"
#include "support/ReadOnlyPaths.h"

namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }
    ScopedTempDir _dir;
};

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* aName, const char* aValue) : _name(aName)
    {
        // Copied into a string at once, because the setenv or unsetenv below may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(aName)) _old = old;
        if (aValue) setenv(aName, aValue, 1);
        else unsetenv(aName);
    }
    ~ScopedEnv()
    {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* _name;
    // Empty when the variable was not set before, which the destructor restores by unsetting it
    // rather than setting it to "".
    std::optional<std::string> _old;
};

} // namespace

TEST_F(PrefsTest, AnInMemoryStoreStandsInUntilOneIsInstalled)
{
    Prefs::Store().SetInt("a", 1);
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&Prefs::Store()), nullptr);
    EXPECT_EQ(Prefs::Store().GetInt("a", 0), 1);

    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    // Installing a store replaces the current one without carrying its values over.
    EXPECT_FALSE(Prefs::Store().HasKey("a"));
}

TEST_F(PrefsTest, OpenDefaultCreatesTheDirectoryAndShutdownCommitsPendingWrites)
{
    const std::string dataDir = _dir.File("deep/data/forgebound");
    ASSERT_TRUE(Prefs::OpenDefault(dataDir));
    EXPECT_TRUE(fs::exists(dataDir + "/save.db"));
    Prefs::Store().SetInt("coins", 40);
    Prefs::Store().SetString("unflushed", "kept on an orderly quit");
    // Nothing was flushed before this point, so both values can reach the file only through
    // Shutdown.
    Prefs::Shutdown();

    auto reopened = SqlitePrefsStore::OpenReadOnly(dataDir + "/save.db");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("coins", 0), 40);
    EXPECT_EQ(reopened->GetString("unflushed", ""), "kept on an orderly quit");
}

TEST_F(PrefsTest, AnUnusableDataDirectoryFallsBackToMemoryWithAnError)
{
    // A path below a regular file can never be created, whatever the permissions. The temporary
    // stream closes at the end of this statement, so the file is in place before OpenDefault runs.
    std::ofstream(_dir.File("blocker")) << "a file where a directory should be";
    LogCapture log;
    EXPECT_FALSE(Prefs::OpenDefault(_dir.File("blocker/forgebound")));
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&Prefs::Store()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    Prefs::Store().SetInt("still", 1);
    EXPECT_EQ(Prefs::Store().GetInt("still", 0), 1);
}

TEST_F(PrefsTest, AReadOnlySavePlaysOnInMemoryAndSaysSoOnceNotPerWrite)
{
    const std::string dataDir = _dir.File("data");
    ASSERT_TRUE(Prefs::OpenDefault(dataDir));
    Prefs::Store().SetInt("Money_value", 777);
    Prefs::Shutdown();
    // A normal session leaves no notice, so the one taken at the end comes from the read-only
    // open.
    EXPECT_EQ(Prefs::TakeNotice(), "");

    // The directory is locked as well as the file, since SQLite creates journal files beside the
    // database.
    ReadOnlyPaths readOnly({dataDir + "/save.db", dataDir});
    // Permission bits do not bind a privileged user such as root, and then the case cannot be set
    // up.
    if (!readOnly.Effective()) GTEST_SKIP() << "this machine cannot make a file unwritable for this process";
    LogCapture log;
    EXPECT_FALSE(Prefs::OpenDefault(dataDir));
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&Prefs::Store()), nullptr);
    // OpenDefault returned false, yet the saved value was still read into the memory store.
    EXPECT_EQ(Prefs::Store().GetInt("Money_value", 0), 777);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    // The count taken here is the baseline: a hundred writes and flushes must add no further
    // error.
    const int errorsAtStart = log.Count(LogLevel::Error);
    for (int i = 0; i < 100; ++i) {
        Prefs::Store().SetInt("Money_value", 800 + i);
        EXPECT_TRUE(Prefs::Store().Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), errorsAtStart);
    // The last pass has i = 99 and writes 800 + 99 = 899.
    EXPECT_EQ(Prefs::Store().GetInt("Money_value", 0), 899);
    EXPECT_EQ(Prefs::TakeNotice(), "notice.memory_only");
    EXPECT_EQ(Prefs::TakeNotice(), "");  // told once
}

TEST_F(PrefsTest, ARepairedOrReplacedSaveLeavesANoticeForThePlayer)
{
    const std::string dataDir = _dir.File("data");
    ASSERT_TRUE(Prefs::OpenDefault(dataDir));
    Prefs::Store().SetInt("Money_value", 777);
    Prefs::Shutdown();
    ASSERT_TRUE(DamageBookkeeping(dataDir + "/save.db"));
    ASSERT_TRUE(Prefs::OpenDefault(dataDir));
    // Damage to the bookkeeping alone is repaired in place, so the open succeeds and the player's
    // value survives.
    EXPECT_EQ(Prefs::Store().GetInt("Money_value", 0), 777);
    EXPECT_EQ(Prefs::TakeNotice(), "notice.save_repaired");
    Prefs::Shutdown();

    // Overwrites the whole file with bytes that are no SQLite database. Opening still succeeds,
    // but with an empty store, hence the missing key and the different notice.
    std::ofstream(dataDir + "/save.db", std::ios::trunc) << std::string(5000, '#');
    ASSERT_TRUE(Prefs::OpenDefault(dataDir));
    EXPECT_FALSE(Prefs::Store().HasKey("Money_value"));
    EXPECT_EQ(Prefs::TakeNotice(), "notice.save_replaced");
}

TEST_F(PrefsTest, DataDirFollowsTheOverrideThenXdgThenHome)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        // An override is returned as given, without the forgebound folder that the other two
        // sources append.
        EXPECT_EQ(Prefs::DataDir("/chosen/dir"), "/chosen/dir");
        EXPECT_EQ(Prefs::DataDir(), "/xdg/data/forgebound/");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");  // not absolute: ignored
        EXPECT_EQ(Prefs::DataDir(), "/home/player/.local/share/forgebound/");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Prefs::DataDir(), "/home/player/.local/share/forgebound/");
    EXPECT_EQ(Prefs::SavePath("/d"), "/d/save.db");
}

TEST_F(PrefsTest, ABatchOutlivingItsStoreEndsQuietly)
{
    auto first = std::make_unique<MemoryPrefsStore>();
    // Valid only until Prefs::Use replaces the store further down; it must not be read after that.
    MemoryPrefsStore* firstRaw = first.get();
    Prefs::Use(std::move(first));
    {
        PrefsBatch batch;
        Prefs::Store().SetInt("a", 1);
        Prefs::Store().Flush();
        EXPECT_EQ(firstRaw->FlushCount(), 0);
        Prefs::Use(std::make_unique<MemoryPrefsStore>());  // the first store is flushed and destroyed here
        // The new store never joined the batch, so it is not in one, and the batch's end must not
        // touch the store that is gone.
        Prefs::Store().Flush();
        EXPECT_FALSE(Prefs::Store().InBatch());
    }
    {
        PrefsBatch batch;
        // Here the reset takes the store away while the batch is open, with no successor
        // installed.
        Context::Reset();
    }
    EXPECT_FALSE(Prefs::Store().InBatch());
}
