// The board in the real game: a drag-and-merge round trip through the input queue, and the merge hint's
// search over a full board. Heap allocations are counted by a replaced global allocator and reported next
// to what making one board item costs, since a merge has to make its new item.
#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "board/MergeBoardHelpHighlight.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/ui/PointerInput.h"

namespace {
namespace fs = std::filesystem;

// Owns a headless game whose save data lives in a temporary directory named after the process id,
// so two processes running this benchmark don't share files. Once constructed, the game is past
// its start-up frames and the board is empty.
struct BootedGame {
    fs::path dir;
    std::unique_ptr<GameApp> app;
    MergeBoard* board = nullptr;

    BootedGame()
    {
        Context::Reset();
        dir = fs::temp_directory_path() / ("fb-bench-board-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.contentDir = FB_SOURCE_DIR "/content";
        app = std::make_unique<GameApp>(o);
        if (!app->Boot()) throw std::runtime_error(app->error());
        // 120 frames of 1/60 s, two game seconds, pass before the board is looked up and cleared.
        Run(120);
        board = MergeBoard::Instance();
        Clear();
    }
    ~BootedGame()
    {
        // Teardown order matters: the game goes first, while the context it runs in and the files
        // it uses still exist; the directory goes last.
        app.reset();
        Context::Reset();
        fs::remove_all(dir);
    }
    void Run(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i) app->Frame(1.0f / 60.0f);
    }
    void Clear()
    {
        for (const Ref<Cell>& cell : board->cells())
            if (Item* item = cell->item()) Destroy(item->gameObject());
        // One frame follows the Destroy calls, so the next spawn meets a board that has been
        // stepped without the old items.
        Run(1);
    }
    static Vector2 PointOf(const SceneObject& aObject) { return PointerInput::ReferencePointOf(aObject); }
    // Only queues the event. A later frame has to take it from the queue, which is why the callers
    // follow a push with Run.
    static void Push(InputEventType aType, Vector2 aAt)
    {
        InputEvent e;
        e.type = aType;
        e.position = aAt;
        InputQueue::Push(e);
    }
};
} // namespace

static void BM_DragAndMergeRoundTrip(benchmark::State& aState)
{
    BootedGame game;
    Cell& from = *game.board->cells()[1];
    Cell& to = *game.board->cells()[0];
    const Vector2 a = BootedGame::PointOf(from.gameObject());
    const Vector2 b = BootedGame::PointOf(to.gameObject());

    // What one new item costs: the merge has to make one.
    std::size_t before = AllocationCount();
    // Measured outside the timed loop and cleared again, so the loop starts with both cells empty.
    from.SpawnItem("weapon", 1);
    const std::size_t perItem = AllocationCount() - before;
    game.Clear();

    std::size_t tripAllocations = 0;
    bool merged = true;
    for (auto _ : aState) {
        // Spawning the two items and letting them settle for 30 frames is kept out of both the
        // clock and the allocation count.
        aState.PauseTiming();
        from.SpawnItem("weapon", 1);
        to.SpawnItem("weapon", 1);
        game.Run(30);
        aState.ResumeTiming();
        before = AllocationCount();
        BootedGame::Push(InputEventType::PointerDown, a);
        // The press gets two frames of its own before the pointer moves. With the six moves and
        // the 40 closing frames, a trip is 48 frames, 0.8 game seconds.
        game.Run(2);
        for (int i = 1; i <= 6; ++i) {
            // Six equal steps along the line between the cells: i = 3 is halfway, and i = 6 lands
            // on b, where the release follows.
            BootedGame::Push(InputEventType::PointerMove, a + (b - a) * (i / 6.0f));
            game.Run(1);
        }
        BootedGame::Push(InputEventType::PointerUp, b);
        game.Run(40);  // the merge animation plays out and the merged objects are gone
        tripAllocations += AllocationCount() - before;
        aState.PauseTiming();
        const Item* made = to.item();
        // A trip counts when the target cell holds a level 2 item and the source cell is empty.
        // One failed trip keeps the flag false for the rest of the run, and the error is raised
        // after the loop.
        merged = merged && made && made->level == 2 && !from.hasItem();
        game.Clear();
        aState.ResumeTiming();
    }
    if (!merged) aState.SkipWithError("a drag did not merge");
    aState.counters["allocs_per_trip"] = static_cast<double>(tripAllocations) / static_cast<double>(aState.iterations());
    aState.counters["allocs_per_new_item"] = static_cast<double>(perItem);
}
BENCHMARK(BM_DragAndMergeRoundTrip)->Unit(benchmark::kMicrosecond);

static void BM_HintSearchOnAFullBoard(benchmark::State& aState)
{
    BootedGame game;
    // 25 items in 8 levels: several pairs, the best one near the end.
    int i = 0;
    // Levels cycle from 1 to 8: with 25 cells, level 1 is placed four times (i = 0, 8, 16, 24) and
    // the other levels three times each.
    for (const Ref<Cell>& cell : game.board->cells()) cell->SpawnItem("weapon", 1 + (i++ % 8));
    game.Run(30);
    auto* hint = game.board->GetComponent<MergeBoardHelpHighlight>();
    benchmark::DoNotOptimize(hint->ChoosePair());  // the buffers grow once
    const std::size_t before = AllocationCount();
    for (auto _ : aState) {
        MergeBoardHelpHighlight::Pair pair = hint->ChoosePair();
        benchmark::DoNotOptimize(pair);
        if (!pair) aState.SkipWithError("no pair found");
    }
    aState.counters["allocs_per_search"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
}
BENCHMARK(BM_HintSearchOnAFullBoard)->Unit(benchmark::kMicrosecond);

// The cost of a frame with a single item on the board and no input, as a baseline for the frames
// inside a drag.
static void BM_IdleFrames(benchmark::State& aState)
{
    BootedGame game;
    game.board->cells()[0]->SpawnItem("weapon", 1);
    game.Run(30);
    // Taken after the item has spawned and settled, so its creation is not charged to the idle
    // frames.
    const std::size_t before = AllocationCount();
    for (auto _ : aState) game.Run(1);
    aState.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(aState.iterations());
}
BENCHMARK(BM_IdleFrames)->Unit(benchmark::kMicrosecond);
