// A long scripted session in the real game, drawn in software at 540×960 every frame: a save past the first
// stage (so no tutorial holds the Battle button), the Battle button pressed through the input queue, as a
// finger would, a second after the hero is idle, and "Try again" pressed when he falls, for 20,000 frames. What matters is the worst frame (logic plus drawing) against the 33 ms of a
// 30 fps floor; the counters give it with the number of frames over it and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/BattleMaster.h"
#include "battle/BattleState.h"
#include "core/Game.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/InputEvents.h"
#include "platform/Prefs.h"
#include "platform/render/Graphics.h"
#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/GameOverController.h"
#include "ui/GameOverView.h"
#include "ui/Menu.h"

namespace {
namespace fs = std::filesystem;
constexpr int FRAMES = 20000;
constexpr double BUDGET_MS = 33.0;

void Push(InputEventType aType, Vector2 aAt)
{
    InputEvent e;
    e.type = aType;
    e.position = aAt;
    InputQueue::Push(e);
}
} // namespace

static void BM_LongSessionWorstFrame(benchmark::State& aState)
{
    for (auto _ : aState) {
        Context::Reset();
        const fs::path dir = fs::temp_directory_path() / ("fb-bench-session-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        if (!Prefs::OpenDefault((dir / "data").string())) {
            aState.SkipWithError("no save could be seeded");
            return;
        }
        Prefs::Store().SetInt("stage", 2);
        Prefs::Store().Flush();
        Prefs::Shutdown();
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.contentDir = FB_SOURCE_DIR "/content";
        o.seed = 7;
        auto app = std::make_unique<GameApp>(o);
        if (!app->Boot()) {
            aState.SkipWithError(app->error().c_str());
            return;
        }
        SdlGraphics::InstallSoftware(540, 960);
        BattleMaster* battle = app->scene().FindObjectOfType<BattleMaster>();
        Game* game = app->scene().FindObjectOfType<Game>();
        std::vector<double> frames;
        frames.reserve(FRAMES);
        // What the worst frame spent its time on: the game's step or the drawing, and what it had to make.
        struct FrameParts {
            double logic = 0, render = 0;
            std::uint64_t sprites = 0, texts = 0;
            int index = -1;
        } worst;
        std::vector<FrameParts> over;
        int presses = 0;
        int battlesStarted = 0;
        BattleState last = battle ? battle->BattleState() : BattleState::Idle;
        int pressAt = -1;
        using Clock = std::chrono::steady_clock;
        for (int i = 0; i < FRAMES; ++i) {
            // A second of idle, then the Battle button: down, and up on the next frame.
            if (battle && battle->BattleState() == BattleState::Idle && pressAt < 0) pressAt = i + 60;
            if (i == pressAt || i == pressAt + 1) {
                GameControlPanelController* panel = game && game->hasMenu() ? game->menu().Get<GameControlPanelController>() : nullptr;
                GameOverController* over = game && game->hasMenu() ? game->menu().Get<GameOverController>() : nullptr;
                const Button* button = over && over->view() && over->view()->IsVisible() ? over->view()->restartButton.Get()
                                       : panel && panel->view()                            ? panel->view()->battleButton.Get()
                                                                                            : nullptr;
                if (button) {
                    const Vector2 at = PointerInput::ReferencePointOf(button->gameObject());
                    Push(i == pressAt ? InputEventType::PointerDown : InputEventType::PointerUp, at);
                }
                if (i == pressAt + 1) {
                    pressAt = -1;
                    ++presses;
                }
            }
            const SceneRenderer::Stats before = Graphics::renderer()->stats();
            const auto start = Clock::now();
            app->Frame(1.0f / 60.0f);
            const auto stepped = Clock::now();
            Graphics::RenderFrame(app->scene());
            const auto end = Clock::now();
            frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            const SceneRenderer::Stats& after = Graphics::renderer()->stats();
            const FrameParts parts{std::chrono::duration<double, std::milli>(stepped - start).count(),
                                   std::chrono::duration<double, std::milli>(end - stepped).count(),
                                   after.spriteRasterizations - before.spriteRasterizations,
                                   after.textRenders - before.textRenders, i};
            if (worst.index < 0 || frames.back() > frames[static_cast<std::size_t>(worst.index)]) worst = parts;
            if (frames.back() > BUDGET_MS) over.push_back(parts);
            const BattleState now = battle ? battle->BattleState() : BattleState::Idle;
            if (now == BattleState::Battle && last != BattleState::Battle) ++battlesStarted;
            last = now;
        }
        app.reset();
        Context::Reset();
        fs::remove_all(dir);

        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        aState.counters["worst_ms"] = sorted.back();
        aState.counters["p99_ms"] = sorted[sorted.size() * 99 / 100];
        aState.counters["median_ms"] = sorted[sorted.size() / 2];
        aState.counters["over_33ms"] = static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > BUDGET_MS; }));
        aState.counters["battle_button_presses"] = presses;
        aState.counters["battles_started"] = battlesStarted;
        // The first frame is the game's start (bench_startup's figure): the rest is play.
        double worstPlay = 0;
        for (std::size_t f = 1; f < frames.size(); ++f) worstPlay = std::max(worstPlay, frames[f]);
        aState.counters["worst_after_first_ms"] = worstPlay;
        aState.counters["over_33ms_after_first"] =
            static_cast<double>(std::count_if(frames.begin() + 1, frames.end(), [](double f) { return f > BUDGET_MS; }));
        for (const FrameParts& p : over)
            std::fprintf(stderr, "over budget: frame %d, step %.1f ms, drawing %.1f ms, %llu sprites and %llu texts made\n",
                         p.index, p.logic, p.render, static_cast<unsigned long long>(p.sprites),
                         static_cast<unsigned long long>(p.texts));
        aState.counters["worst_frame"] = worst.index;
        aState.counters["worst_logic_ms"] = worst.logic;
        aState.counters["worst_render_ms"] = worst.render;
        aState.counters["worst_sprites_made"] = static_cast<double>(worst.sprites);
        aState.counters["worst_texts_made"] = static_cast<double>(worst.texts);
    }
}
BENCHMARK(BM_LongSessionWorstFrame)->Iterations(1)->Unit(benchmark::kSecond);
