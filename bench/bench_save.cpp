// What saving costs in the real game on its SQLite file: a merge on a full board with its one commit (the
// two cells it touched), that commit alone, and the pause save that writes the whole board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "board/ActionCommit.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeMaster.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"

namespace {
namespace fs = std::filesystem;

// The shipped game between battles on a save in a temp directory, its board full of weapons.
struct FullBoard {
    fs::path dir;
    std::unique_ptr<GameApp> app;
    MergeBoard* board = nullptr;

    FullBoard()
    {
        Context::Reset();
        dir = fs::temp_directory_path() / ("fb-bench-save-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const std::string data = (dir / "data").string();
        // Stage 2: idle, so no battle runs beside the board.
        Prefs::OpenDefault(data);
        Prefs::Store().SetInt("stage", 2);
        Prefs::Store().Flush();
        Prefs::Shutdown();
        AppOptions o;
        o.headless = true;
        o.dataDir = data;
        o.contentDir = FB_SOURCE_DIR "/content";
        app = std::make_unique<GameApp>(o);
        if (!app->Boot()) throw std::runtime_error(app->error());
        Run(120);
        board = MergeBoard::Instance();
        int i = 0;
        for (const Ref<Cell>& cell : board->cells()) {
            if (Item* item = cell->item()) Destroy(item->gameObject());
            cell->SpawnItem("weapon", 3 + i++ % 6);
        }
        Run(30);
        Pause();
    }
    ~FullBoard()
    {
        app.reset();
        Context::Reset();
        fs::remove_all(dir);
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(1.0f / 60.0f);
    }
    void Pause()
    {
        app->SetPaused(true);
        app->SetPaused(false);
    }
    Cell& At(int aIndex) const { return *board->cells()[static_cast<std::size_t>(aIndex)].Get(); }
    // Two equal weapons in the first two cells, as the player would drop one on the other.
    void PlacePair()
    {
        for (int i : {0, 1})
            if (Item* item = At(i).item()) Destroy(item->gameObject());
        Run(1);
        At(0).SpawnItem("weapon", 1);
        At(1).SpawnItem("weapon", 1);
    }
};

} // namespace

static void BM_MergeWithItsCommitOnAFullBoard(benchmark::State& aState)
{
    FullBoard game;
    MergeMaster* master = MergeMaster::Instance();
    bool merged = true;
    for (auto _ : aState) {
        aState.PauseTiming();
        game.PlacePair();
        Item* dragged = game.At(1).item();
        SceneObject& target = game.At(0).item()->gameObject();
        aState.ResumeTiming();
        merged = master->CanAccept(&target, *dragged) && merged;
        aState.PauseTiming();
        const Item* made = game.At(0).item();
        merged = merged && made && made->level == 2 && !game.At(1).item();
        game.Run(40);  // the merge animation ends and its objects go
        aState.ResumeTiming();
    }
    if (!merged) aState.SkipWithError("a drop did not merge");
}
BENCHMARK(BM_MergeWithItsCommitOnAFullBoard)->Unit(benchmark::kMicrosecond);

// The store's share of a merge: one cell written, one emptied, one commit.
static void BM_CommitOfAMergesTwoCells(benchmark::State& aState)
{
    FullBoard game;
    int level = 1;
    for (auto _ : aState) {
        aState.PauseTiming();
        for (int i : {0, 1})
            if (Item* item = game.At(i).item()) Destroy(item->gameObject());
        game.Run(1);
        level = level % 8 + 1;
        game.At(0).SpawnItem("weapon", level);
        aState.ResumeTiming();
        ActionCommit commit;
        commit.Touch(&game.At(0)).Touch(&game.At(1));
    }
}
BENCHMARK(BM_CommitOfAMergesTwoCells)->Unit(benchmark::kMicrosecond);

static void BM_PauseSaveOfAFullBoard(benchmark::State& aState)
{
    FullBoard game;
    for (auto _ : aState) game.Pause();
}
BENCHMARK(BM_PauseSaveOfAFullBoard)->Unit(benchmark::kMicrosecond);
