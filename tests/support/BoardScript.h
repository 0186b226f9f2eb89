#pragma once
// --input scripts for the merge board written from the live layout: a game is booted between battles on a
// scratch data directory, the points of the Forge button and the first two cells are read off it, and the
// game is thrown away again before the one under test starts.
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "board/Cell.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/GameApp.h"
#include "platform/Context.h"
#include "platform/SceneObject.h"
#include "platform/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/Menu.h"

// Where a script aims to hit the object: reference units counted from the top, as scripts count.
inline Vector2 ScriptPointOf(const SceneObject& aObject)
{
    const Vector2 p = PointerInput::ReferencePointOf(aObject);
    return {p.x, GameApp::REFERENCE_HEIGHT - p.y};
}

struct BoardScriptPoints {
    Vector2 forge;
    Vector2 cell0x0;  // the first cell of the top row, where the first item stands
    Vector2 cell0x1;  // the one beside it, where the first purchase lands
};

// Empty when the probe game did not boot or lacks a part. Resets the engine's context on the way out.
inline std::optional<BoardScriptPoints> ProbeBoardScriptPoints(const std::filesystem::path& aScratchDir)
{
    Context::Reset();
    std::filesystem::remove_all(aScratchDir);
    SeedSave(aScratchDir, {{"stage", 2}});
    AppOptions o;
    o.headless = true;
    o.dataDir = aScratchDir.string();
    std::optional<BoardScriptPoints> out;
    {
        GameApp app(o);
        if (app.Boot()) {
            for (int i = 0; i < 90; ++i) app.Frame(1.0f / 60.0f);  // the board and the panel have settled
            Game* game = app.scene().FindObjectOfType<Game>();
            GameControlPanelController* panel = game && game->hasMenu() ? game->menu().Get<GameControlPanelController>() : nullptr;
            Button* forge = panel ? panel->GetGenerateButton() : nullptr;
            MergeBoard* board = MergeBoard::Instance();
            const Cell* first = nullptr;
            const Cell* second = nullptr;
            if (board)
                for (const Ref<Cell>& cell : board->cells()) {
                    if (!cell) continue;
                    if (cell->gameObject().GetName() == "Cell 0x0") first = cell.Get();
                    if (cell->gameObject().GetName() == "Cell 0x1") second = cell.Get();
                }
            if (forge && forge->gameObject().activeInHierarchy() && first && second)
                out = BoardScriptPoints{ScriptPointOf(forge->gameObject()), ScriptPointOf(first->gameObject()),
                                        ScriptPointOf(second->gameObject())};
        }
    }
    Context::Reset();
    std::filesystem::remove_all(aScratchDir);
    return out;
}

// A press held two frames.
inline std::string ScriptTap(int aFrame, Vector2 aAt)
{
    std::ostringstream s;
    s << aFrame << " down " << aAt.x << ' ' << aAt.y << '\n' << aFrame + 2 << " up " << aAt.x << ' ' << aAt.y << '\n';
    return s.str();
}

// A press, three moves two frames apart, and the release on the target.
inline std::string ScriptDrag(int aFrame, Vector2 aFrom, Vector2 aTo)
{
    std::ostringstream s;
    s << aFrame << " down " << aFrom.x << ' ' << aFrom.y << '\n';
    for (int i = 1; i <= 3; ++i) {
        const Vector2 at = aFrom + (aTo - aFrom) * (static_cast<float>(i) / 3.0f);
        s << aFrame + 2 * i << " move " << at.x << ' ' << at.y << '\n';
    }
    s << aFrame + 8 << " up " << aTo.x << ' ' << aTo.y << '\n';
    return s.str();
}
