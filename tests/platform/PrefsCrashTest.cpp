// Writers killed with SIGKILL at random moments must leave a store that opens, passes SQLite's integrity
// check, holds everything whose flush returned, and holds each batch wholly or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <random>
#include <thread>

#include "persistence/ScopedTempDir.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/PrefsBatch.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/Text.h"

namespace {

constexpr int BATCH_KEYS = 20;
constexpr int PREFS_ROUNDS = 60;

struct PrefsMessage {
    char kind;  // 'B' batch begun, 'F' its flush returned
    std::int32_t round;
};

void Report(int aFd, char aKind, std::int32_t aValue)
{
    const PrefsMessage m{aKind, aValue};
    if (write(aFd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(4);
}

// Runs in the child until it is killed. Each step is one batch: the counter, a new key of its own and
// BATCH_KEYS keys that all take the step's number; every write asks for a flush, the batch commits once.
[[noreturn]] void RunWriter(const std::string& aPath, int aFd)
{
    Log::SetConsoleEnabled(false);
    auto store = SqlitePrefsStore::Open(aPath);
    if (!store) _exit(3);
    std::int32_t step = store->GetInt("counter", 0);
    while (true) {
        ++step;
        Report(aFd, 'B', step);
        {
            PrefsBatch batch(*store);
            store->SetInt("counter", step);
            store->Flush();
            store->SetInt("v_" + ToText(step), step);
            store->Flush();
            for (int k = 0; k < BATCH_KEYS; ++k) {
                store->SetInt("b_" + ToText(k), step);
                store->Flush();
                if (k == BATCH_KEYS / 2) usleep(150);  // widens the window for a kill inside the batch
            }
        }
        Report(aFd, 'F', step);
    }
}

} // namespace

TEST(PrefsCrashSafety, KilledWritersLoseNothingFlushedAndNeverLeaveHalfABatch)
{
    Context::Reset();
    ScopedTempDir dir;
    const std::string path = dir.File("save.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + ToText(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    std::int32_t flushedEver = 0;
    int killedInsideABatch = 0;
    for (int round = 0; round < PREFS_ROUNDS; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(path, fds[1]);
        }
        close(fds[1]);
        // Kill only once the writer is writing: on a loaded machine its start-up alone can outlast the delay.
        PrefsMessage m{};
        char lastKind = 0;
        if (read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            lastKind = m.kind;
            if (m.kind == 'F') flushedEver = m.round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        while (read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            lastKind = m.kind;
            if (m.kind == 'F') flushedEver = m.round;
        }
        close(fds[0]);
        if (lastKind == 'B') ++killedInsideABatch;

        SCOPED_TRACE("round " + ToText(round));
        LogCapture log;
        auto store = SqlitePrefsStore::Open(path);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->MovedAsideTo().empty());
        ASSERT_EQ(store->IntegrityCheck(), "ok");
        ASSERT_EQ(log.Count(LogLevel::Error), 0);

        const std::int32_t counter = store->GetInt("counter", 0);
        ASSERT_GE(counter, flushedEver);
        int stepKeys = 0;
        for (const PrefEntry& e : store->Entries()) {
            if (StartsWith(e.key, "b_")) {
                ASSERT_EQ(std::get<int>(e.value), counter) << e.key;
            }
            if (StartsWith(e.key, "v_")) {
                ++stepKeys;
                ASSERT_EQ(e.key, "v_" + ToText(std::get<int>(e.value)));
                ASSERT_LE(std::get<int>(e.value), counter);
            }
        }
        // One key per committed step: none missing, none from a step that did not commit.
        ASSERT_EQ(stepKeys, counter);
        if (counter > 0) {
            ASSERT_EQ(store->GetInt("b_" + ToText(BATCH_KEYS - 1), -1), counter);
        }
    }
    std::printf("%d kills, %d inside a batch, %d steps committed\n", PREFS_ROUNDS, killedInsideABatch, flushedEver);
    EXPECT_GT(flushedEver, 0);
    EXPECT_GT(killedInsideABatch, 0);
    Context::Reset();
}
