#include "board/MergeBoardInfo.h"

#include <cstdio>

#include "battle/WeaponLibrary.h"
#include "battle/WeaponStats.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "ui/BoardController.h"
#include "ui/BoardPanelTexts.h"
#include "ui/Menu.h"
#include "util/Text.h"

namespace {
std::string OneDecimal(float aValue)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(aValue));
    return buf;
}

std::string Whole(float aValue)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(aValue));
    return buf;
}
} // namespace

void MergeBoardInfo::DeclareFields(Fields& aFields) { aFields.Injected(_game); }

void MergeBoardInfo::Awake()
{
    KeshInject::InjectMono(*this);
    _mergeBoard = GetComponent<MergeBoard>();
}

void MergeBoardInfo::OnEnable()
{
    if (MergeBoard* board = _mergeBoard.Get()) {
        board->EventShowBoard.Add(this, &MergeBoardInfo::OnShowBoard);
        board->EventSelectionChanged.Add(this, &MergeBoardInfo::OnSelectionChanged);
    }
    if (BoardView* view = _view.Get()) view->EventInfo.Add(this, &MergeBoardInfo::ToggleNumbers);
}

void MergeBoardInfo::OnDisable()
{
    if (MergeBoard* board = _mergeBoard.Get()) {
        board->EventShowBoard.Remove(this, &MergeBoardInfo::OnShowBoard);
        board->EventSelectionChanged.Remove(this, &MergeBoardInfo::OnSelectionChanged);
    }
    if (BoardView* view = _view.Get()) view->EventInfo.Remove(this, &MergeBoardInfo::ToggleNumbers);
}

BoardView* MergeBoardInfo::panelView() const
{
    Game* game = _game.Get();
    BoardController* panel = game && game->hasMenu() ? game->menu().Get<BoardController>() : nullptr;
    return panel ? panel->view() : nullptr;
}

void MergeBoardInfo::OnShowBoard()
{
    BoardView* view = panelView();
    if (!view || view == _view.Get()) return;
    if (BoardView* old = _view.Get()) old->EventInfo.Remove(this, &MergeBoardInfo::ToggleNumbers);
    _view = view;
    view->EventInfo.Add(this, &MergeBoardInfo::ToggleNumbers);
}

std::string MergeBoardInfo::NumbersText(const WeaponData& aWeapon)
{
    const WeaponStats stats = WeaponStats::Of(aWeapon);
    std::string text = Format(BoardPanelTexts::WEAPON_NUMBERS, stats.damage, OneDecimal(stats.shotsPerSecond),
                              Whole(stats.damagePerSecond));
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const int level = weapons ? weapons->GetWeaponLevel(&aWeapon) : -1;
    const WeaponData* next = level >= 0 && level + 1 < static_cast<int>(weapons->weapons.size())
                                 ? weapons->weapons[static_cast<std::size_t>(level + 1)]
                                 : nullptr;
    text += "<br>";
    if (next) {
        const WeaponStats nextStats = WeaponStats::Of(*next);
        text += Format(BoardPanelTexts::NEXT_LEVEL, next->title, nextStats.damage, OneDecimal(nextStats.shotsPerSecond),
                       Whole(nextStats.damagePerSecond));
    } else {
        text += BoardPanelTexts::TOP_LEVEL;
    }
    return text;
}

void MergeBoardInfo::ToggleNumbers()
{
    MergeBoard* board = _mergeBoard.Get();
    Cell* cell = board ? board->selectedCell() : nullptr;
    const Item* item = cell ? cell->item() : nullptr;
    const ItemData* data = item ? item->itemData() : nullptr;
    Game* game = _game.Get();
    BoardController* panel = game && game->hasMenu() ? game->menu().Get<BoardController>() : nullptr;
    if (!data || !data->weaponData || !panel) return;
    _showingNumbers = !_showingNumbers;
    panel->SetDescription(_showingNumbers ? NumbersText(*data->weaponData) : item->description());
}
