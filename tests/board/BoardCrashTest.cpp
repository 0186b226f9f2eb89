// A game killed with SIGKILL while it saves its board: every restart must read a whole board, the one
// before the save or the one after it, never cells of both.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

#include "board/BoardFixture.h"
#include "board/MergeBoardSave.h"
#include "persistence/PrefsHelper.h"
#include "persistence/ScopedTempDir.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/SqlitePrefsStore.h"

namespace {

constexpr int ROUNDS = 36;
constexpr const char* STEP_KEY = "crash_step";

struct Message {
    char kind;  // 'B' a save begins, 'F' it returned
    std::int32_t step;
};

class BoardCrashTest : public BoardTest {
protected:
    // Step s puts 1 to 9 items at a moving offset with levels that shift each step; step 0 is empty.
    void ApplyPattern(int aStep)
    {
        for (const Ref<Cell>& cell : board->cells())
            if (Item* item = cell->item()) Destroy(item->gameObject());
        for (int i = 0; i < Count(aStep); ++i) CellAtIndex(Slot(aStep, i)).SpawnItem("weapon", Level(aStep, i));
    }
    std::string ExpectedBoard(int aStep) const
    {
        std::vector<std::string> cells(25, ".");
        for (int i = 0; i < Count(aStep); ++i) cells[static_cast<std::size_t>(Slot(aStep, i))] = "weapon_" + ToText(Level(aStep, i));
        std::string s;
        for (int i = 0; i < 25; ++i) s += (i == 0 ? "" : i % 5 == 0 ? "|" : " ") + cells[static_cast<std::size_t>(i)];
        return s;
    }
    // A new scene on the store as it is: no pause, so nothing is written first.
    void Reboot()
    {
        scene.reset();
        scene = std::make_unique<Scene>();
        scene->MakeActive();
        Tweens::Attach(*scene);
        BuildScene();
        gameManager->CallEventPrepareLevel();
    }

    [[noreturn]] void RunSaver(const std::string& aPath, int aFd)
    {
        Log::SetConsoleEnabled(false);
        auto store = SqlitePrefsStore::Open(aPath);
        if (!store) _exit(3);
        Prefs::Use(std::move(store));
        int step = PrefsHelper::GetInt(STEP_KEY, 0);
        // The step number is written inside the board's own batch, so it tells which board committed.
        listening += board->EventSave.Connect(board.Get(), [&step] { PrefsHelper::Save(STEP_KEY, step); });
        for (int n = 0; n < 1000000; ++n) {
            ++step;
            ApplyPattern(step);
            Report(aFd, 'B', step);
            scene->SetPaused(true);
            scene->SetPaused(false);
            Report(aFd, 'F', step);
            Frames60(1);
        }
        _exit(0);
    }

private:
    static int Count(int aStep) { return aStep == 0 ? 0 : 1 + aStep % 9; }
    static int Slot(int aStep, int aIndex) { return (aStep % 7 + aIndex * 2) % 25; }
    static int Level(int aStep, int aIndex) { return 1 + (aStep + aIndex) % 6; }
    Cell& CellAtIndex(int aIndex) const { return *board->cells()[static_cast<std::size_t>(aIndex)].Get(); }
    static void Report(int aFd, char aKind, std::int32_t aStep)
    {
        const Message m{aKind, aStep};
        if (write(aFd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(4);
    }
    Subscriptions listening;
};

} // namespace

TEST_F(BoardCrashTest, KilledWhileSavingTheBoardRestartsWithAWholeBoard)
{
    ScopedTempDir dir;
    const std::string path = dir.File("save.db");
    Prefs::Use(SqlitePrefsStore::Open(path));
    LoadContent();
    PrefsHelper::Save(MergeBoardSave::FIRST_ITEM_PREF_NAME, true);
    // The parent keeps no connection open across the fork.
    Prefs::Use(std::make_unique<MemoryPrefsStore>());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + ToText(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int killedInsideASave = 0;
    std::int32_t lastCommitted = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + ToText(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunSaver(path, fds[1]);
        }
        close(fds[1]);
        Message m{};
        std::int32_t begun = 0;
        std::int32_t finished = 0;
        char lastKind = 0;
        const auto note = [&] {
            lastKind = m.kind;
            (m.kind == 'B' ? begun : finished) = m.step;
        };
        // Kill only once the saver has finished one save of this run and gone on saving: however slow the
        // machine, every round then commits at least once and can be killed in the middle of a later save.
        while (finished == 0 && read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) note();
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, status " << status;
        while (read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) note();
        close(fds[0]);
        if (lastKind == 'B') ++killedInsideASave;

        LogCapture log;
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(store->IntegrityCheck(), "ok");
        Prefs::Use(std::move(store));
        Reboot();
        const int step = PrefsHelper::GetInt(STEP_KEY, 0);
        // Whatever returned is kept; the save under way at the kill is there wholly or not at all.
        ASSERT_GE(step, std::max(finished, lastCommitted));
        ASSERT_LE(step, std::max(begun, lastCommitted));
        ASSERT_EQ(Board(), ExpectedBoard(step));
        ASSERT_EQ(log.Count(LogLevel::Error), 0);
        lastCommitted = step;
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
    }
    std::printf("%d kills, %d inside a save, %d saves committed\n", ROUNDS, killedInsideASave, lastCommitted);
    EXPECT_GE(lastCommitted, ROUNDS);
}
