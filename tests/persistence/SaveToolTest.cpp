// Runs the built forgebound-save against saves made here.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "persistence/PrefsHelper.h"
#include "persistence/SaveInspector.h"
#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SqlitePrefsStore.h"
#include "support/DamagedSave.h"

namespace fs = std::filesystem;

namespace {

// The exit code stays -1 when the tool could not be started or did not exit by itself, which no
// expected status equals.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SaveToolTest : public ::testing::Test {
protected:
    // The context is shared by the whole process, so it is cleared on both sides to keep an open
    // store from reaching another test.
    void SetUp() override { Context::Reset(); }
    void TearDown() override { Context::Reset(); }

    // Goes through the shell: aEnvironment stands in front of the command as NAME=value, and aArgs
    // is inserted as it is, so callers must quote paths themselves. A pipe carries only one
    // stream, so standard error goes to a file that is read afterwards.
    ToolRun Run(const std::string& aArgs, const std::string& aEnvironment = "") const
    {
        const std::string errFile = _scratch.File("stderr.txt");
        const std::string command =
            aEnvironment + " '" FB_BINARY_DIR "/forgebound-save' " + aArgs + " 2>'" + errFile + "'";
        ToolRun run;
        std::FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return run;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
        // Waits for the tool to end, so the error file is complete when it is opened below. The
        // output has been read to its end by then; a tool blocked on a full pipe would never
        // finish.
        const int status = pclose(pipe);
        // A tool killed by a signal has no exit status and is reported as -1.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::stringstream ss;
        ss << in.rdbuf();
        run.err = ss.str();
        return run;
    }

    std::string DataDirArg() const { return "--data-dir '" + _data.Path() + "'"; }

    // A save as the game writes it: hashed board, charges, first-start flag and timers, plus plain keys.
    void WriteGameSave()
    {
        // ASSERT_TRUE needs a function that returns void, which is why the save is not returned.
        ASSERT_TRUE(Prefs::OpenDefault(_data.Path()));
        PrefsHelper::Save("cell_0_0_chain", "sword");
        PrefsHelper::Save("cell_0_0_level", 3);
        PrefsHelper::Save("charges_box_1", 2);
        PrefsHelper::Set("first_item_spawned", true);
        PrefsHelper::Save("timers", R"({"timers":[]})");
        // The plain keys bypass PrefsHelper, so they get no record and verify does not count them.
        Prefs::Store().SetInt("Money_value", 100);
        Prefs::Store().SetString("Swords_spawnCount", "0 3 1");
        Prefs::Store().SetFloat("SoundManager.musicVolume", 0.5f);
        // Closes the store before the tool opens the same file. The plain keys were set after the
        // last Save, so nothing else here flushes them.
        Prefs::Shutdown();
    }

    ScopedTempDir _data;
    // Kept apart from the data directory so that stderr.txt does not turn up when a test lists the
    // files there.
    ScopedTempDir _scratch;
};

} // namespace

TEST_F(SaveToolTest, DumpListsEveryKeySortedWithTypeAndValue)
{
    WriteGameSave();
    const ToolRun run = Run("dump " + DataDirArg());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> keys;
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('\t')));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Five hashed keys with a record each make 10, and the three plain keys bring it to 13.
    EXPECT_EQ(keys.size(), 13u);
    EXPECT_NE(run.out.find("\"Money_value\"\tint\t100\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"SoundManager.musicVolume\"\tfloat\t0.5\n"), std::string::npos);
    // Quotes inside a value are printed with a backslash, which keeps the surrounding quotes
    // unambiguous.
    EXPECT_NE(run.out.find("\"timers\"\tstring\t\"{\\\"timers\\\":[]}\"\n"), std::string::npos);
}

TEST_F(SaveToolTest, VerifyNamesAHandEditedKeyUntilTheGameResetsIt)
{
    WriteGameSave();
    ToolRun run = Run("verify " + DataDirArg());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("5 hashed keys checked, 0 would be reset"), std::string::npos) << run.out;

    // Writes past PrefsHelper, so the record still belongs to 3. The opened store is a temporary
    // and is gone before the tool runs.
    SqlitePrefsStore::Open(Prefs::SavePath(_data.Path()))->SetInt("cell_0_0_level", 7);
    run = Run("verify " + DataDirArg());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("would reset: \"cell_0_0_level\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1 would be reset"), std::string::npos) << run.out;
    // Only failing keys are named; one that verifies must not appear in the output.
    EXPECT_EQ(run.out.find("charges_box_1"), std::string::npos);

    // The game reads the edited value as 0 and rewrites it; after that the save verifies again.
    ASSERT_TRUE(Prefs::OpenDefault(_data.Path()));
    EXPECT_EQ(PrefsHelper::GetInt("cell_0_0_level", 1), 0);
    Prefs::Shutdown();
    run = Run("verify " + DataDirArg());
    EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST_F(SaveToolTest, VerifyPassesOrdinaryPlayAndFailsTamperingAndDamageNamingWhat)
{
    // Opens the file anew at each call, because the save is deleted and rebuilt for every case.
    auto raw = [&] { return SqlitePrefsStore::Open(Prefs::SavePath(_data.Path())); };
    struct Case {
        const char* what;
        std::function<void()> change;  // after the game-like save is written
        int exitCode;
        std::vector<std::string> inOut;  // fragments of standard output
        std::string inErr;
    };
    // Exit status 1 stands for a key that would be reset or for a damaged file, while a stale
    // record alone leaves it at 0. In the damage case all five keys still verify, so the damage
    // has to be found separately from the hashes.
    const Case cases[] = {
        {"a sale empties a cell as the board does",
         [&] {
             // Delete removes the records along with the two values, so 5 - 2 = 3 keys remain and
             // nothing is stale.
             ASSERT_TRUE(Prefs::OpenDefault(_data.Path()));
             PrefsHelper::Delete("cell_0_0_chain");
             PrefsHelper::Delete("cell_0_0_level");
             Prefs::Shutdown();
         },
         0, {"3 hashed keys checked, 0 would be reset, 0 stale records"}, ""},
        {"a hand-edited level", [&] { raw()->SetInt("cell_0_0_level", 7); }, 1,
         {"would reset: \"cell_0_0_level\" (the record does not match the value)", "1 would be reset"}, ""},
        {"a record an older build left behind a deleted cell", [&] { raw()->DeleteKey("cell_0_0_chain"); }, 0,
         {"stale record: \"cell_0_0_chain_hs\"", "0 would be reset, 1 stale records"}, ""},
        {"one wrong byte of the file's bookkeeping", [&] { ASSERT_TRUE(DamageBookkeeping(Prefs::SavePath(_data.Path()))); }, 1,
         {"5 hashed keys checked, 0 would be reset, 0 stale records, the file is damaged"}, "is damaged (integrity check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The directory lasts for the whole test, so it is emptied here; otherwise an edit or
        // damage from one case would carry over into the next.
        std::filesystem::remove_all(_data.Path());
        std::filesystem::create_directories(_data.Path());
        WriteGameSave();
        c.change();
        const ToolRun run = Run("verify " + DataDirArg());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        for (const std::string& fragment : c.inOut) EXPECT_NE(run.out.find(fragment), std::string::npos) << run.out;
        // An empty inErr means that the case expects nothing particular on standard error.
        if (!c.inErr.empty()) {
            EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
        }
    }
}

TEST_F(SaveToolTest, VerifyUsesTheSaltFromTheEnvironment)
{
    WriteGameSave();
    const ToolRun run = Run("verify " + DataDirArg(), "FORGEBOUND_SAVE_SALT=Zz0123456789");
    // The save was written with the default salt, so under this one all five records fail although
    // no value was changed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("5 would be reset"), std::string::npos) << run.out;
}

TEST_F(SaveToolTest, AnInvalidFileIsReportedAndLeftWhereItIs)
{
    // The stream is a temporary, so the file is written and closed before the tool starts.
    std::ofstream(Prefs::SavePath(_data.Path())) << std::string(5000, '#');
    for (const char* command : {"verify", "dump"}) {
        const ToolRun run = Run(std::string(command) + " " + DataDirArg());
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("not a valid store"), std::string::npos) << run.err;
    }
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(_data.Path())) files.push_back(e.path().filename().string());
    // The list has to match exactly: the tool may neither move the bad file aside nor leave
    // another one next to it.
    EXPECT_EQ(files, std::vector<std::string>{"save.db"});

    const ToolRun missing = Run("verify --data-dir '" + _data.File("nowhere") + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
    // Checking a directory that does not exist must not create it.
    EXPECT_FALSE(fs::exists(_data.File("nowhere")));
}

TEST_F(SaveToolTest, UsageErrorsAndHelp)
{
    const ToolRun help = Run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("usage: forgebound-save"), std::string::npos);
    for (const char* documented : {"exit status:", "  0  the save reads cleanly", "  1  a problem with the save", "  2  a usage error",
                                   "listed as stale"})
        EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
    // In order: no command, an unknown command, an option without its value, an unknown option and
    // a surplus argument. Usage then goes to standard error with status 2, whereas --help prints
    // it to standard output with status 0.
    for (const char* args : {"", "frobnicate", "verify --data-dir", "dump --bogus", "dump extra"}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << args;
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << args;
    }
}

TEST(SaveInspector, FindsRecordsFamiliesAndOrphans)
{
    Context::Reset();
    MemoryPrefsStore store;
    // PrefsHelper writes to this store, while the separate local one is what gets inspected and
    // altered.
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    // Saves through PrefsHelper to obtain a genuine record, then copies the value and its "_hs"
    // entry into the local store. The type is looked up for each entry because value and record
    // can differ: 3 is an int, its record a string.
    auto put = [&](const std::string& aKey, const PrefValue& aValue) {
        PrefsHelper::Save(aKey, aValue);
        for (const PrefEntry& e : Prefs::Store().Entries()) {
            if (e.key == aKey || e.key == aKey + "_hs") {
                if (e.Type() == PrefType::Int) store.SetInt(e.key, std::get<int>(e.value));
                else if (e.Type() == PrefType::Float) store.SetFloat(e.key, std::get<float>(e.value));
                else store.SetString(e.key, std::get<std::string>(e.value));
            }
        }
    };
    put("cell_a_chain", "bow");
    // Belongs to no known key family, so only its record marks it as hashed.
    put("custom", 1.5f);
    put("cell_b_chain", "axe");
    store.DeleteKey("cell_b_chain");        // stale record of a string key, as older builds left them
    put("charges_c_1", 3);
    store.DeleteKey("charges_c_1");         // stale record of an int key
    store.SetInt("cell_c_level", 2);        // family key without record
    store.SetFloat("cell_a_level", 2.0f);   // family key of the wrong type
    store.SetInt("Money_value", 5);         // not hashed

    // A key counts as hashed if its name fits a family or if a record exists for it. That is why
    // the deleted cell_b_chain is listed and Money_value is not.
    EXPECT_EQ(SaveInspector::HashedKeys(store),
              (std::vector<std::string>{"cell_a_chain", "cell_a_level", "cell_b_chain", "cell_c_level", "charges_c_1",
                                        "custom"}));
    // Splits the six hashed keys: four still have a value and are checked, and the two that are
    // only records are stale. Of the checked ones, cell_a_level and cell_c_level have no record
    // and would be reset.
    const SaveVerification v = SaveInspector::Verify(store);
    std::vector<std::string> reset;
    for (const auto& issue : v.wouldReset) reset.push_back(issue.key);
    EXPECT_EQ(reset, (std::vector<std::string>{"cell_a_level", "cell_c_level"}));
    EXPECT_EQ(v.checked, (std::vector<std::string>{"cell_a_chain", "cell_a_level", "cell_c_level", "custom"}));
    EXPECT_EQ(v.staleRecords, (std::vector<std::string>{"cell_b_chain_hs", "charges_c_1_hs"}));
    // This test has no fixture to clear the shared context after it.
    Context::Reset();
}
