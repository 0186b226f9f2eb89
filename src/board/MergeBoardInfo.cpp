/*
 * Swaps the board panel's description between an item's own text and numbers worked out from its
 * weapon. While enabled it listens to the board; showing the board finds the panel's view, whose
 * info event then leads to ToggleNumbers, and that reads the selection afresh at each press. The
 * flag _showingNumbers is the toggle's whole state, so it has to change together with the text on
 * the panel.
 */
#include "board/MergeBoardInfo.h"

#include <cstdio>
#include <string>

#include "battle/WeaponLibrary.h"
#include "battle/WeaponStats.h"
#include "board/Cell.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "board/MergeBoard.h"
#include "core/Game.h"
#include "core/Settings.h"
#include "ui/BoardController.h"
#include "ui/FindUi.h"
#include "ui/Menu.h"
#include "util/NumberCulture.h"
#include "util/Strings.h"

namespace {
// One decimal, with the player's decimal separator.
std::string OneDecimal(float aValue)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(aValue));
    std::string text = buf;
    // Replacing by position and length lets the separator be a string of any length; with a comma,
    // "2.5" becomes "2,5". A text without a point stays as it is.
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, NumberCulture::DecimalSeparator());
    return text;
}

// Rounds to the nearest whole number instead of cutting the fraction off: 12.6 gives "13".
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
        _subShowBoard = board->EventShowBoard.Connect(this, &MergeBoardInfo::OnShowBoard);
        _subSelectionChanged = board->EventSelectionChanged.Connect(this, &MergeBoardInfo::OnSelectionChanged);
    }
    // After a disable the view found earlier is still held, so its event is connected again here;
    // before the first showing _view is empty and OnShowBoard makes the connection.
    if (BoardView* view = _view.Get()) _subInfo = view->EventInfo.Connect(this, &MergeBoardInfo::ToggleNumbers);
}

void MergeBoardInfo::OnDisable()
{
    _subShowBoard.Reset();
    _subSelectionChanged.Reset();
    _subInfo.Reset();
}

BoardView* MergeBoardInfo::panelView() const
{
    BoardController* panel = FindUi<BoardController>(_game.Get());
    return panel ? panel->view() : nullptr;
}

void MergeBoardInfo::OnShowBoard()
{
    BoardView* view = panelView();
    // A repeated showing with the same view ends here and keeps the connection already made.
    if (!view || view == _view.Get()) return;
    _view = view;
    _subInfo = view->EventInfo.Connect(this, &MergeBoardInfo::ToggleNumbers);
}

std::string MergeBoardInfo::NumbersText(const WeaponData& aWeapon)
{
    const WeaponStats stats = WeaponStats::Of(aWeapon);
    std::string text = Strings::Format("board.weapon_numbers", {std::to_string(stats.damage), OneDecimal(stats.shotsPerSecond),
                                                                Whole(stats.damagePerSecond)});
    const WeaponLibrary* weapons = Settings::GetReference<WeaponLibrary>();
    const int level = weapons ? weapons->GetWeaponLevel(&aWeapon) : -1;
    // A level of -1 fails the first test, which also keeps a missing library from being
    // dereferenced. With three weapons, level 1 leads to index 2, while level 2 has no successor
    // and gets the top-level line.
    const WeaponData* next = level >= 0 && level + 1 < static_cast<int>(weapons->weapons.size())
                                 ? weapons->weapons[static_cast<std::size_t>(level + 1)]
                                 : nullptr;
    text += "<br>";
    if (next) {
        const WeaponStats nextStats = WeaponStats::Of(*next);
        text += Strings::Format("board.next_level", {Strings::Get(next->title), std::to_string(nextStats.damage),
                                                     OneDecimal(nextStats.shotsPerSecond), Whole(nextStats.damagePerSecond)});
    } else {
        text += Strings::Get("board.top_level");
    }
    return text;
}

void MergeBoardInfo::ToggleNumbers()
{
    MergeBoard* board = _mergeBoard.Get();
    Cell* cell = board ? board->selectedCell() : nullptr;
    const Item* item = cell ? cell->item() : nullptr;
    const ItemData* data = item ? item->itemData() : nullptr;
    BoardController* panel = FindUi<BoardController>(_game.Get());
    // The flag flips only after everything needed is present, so a press without a selected weapon
    // or a panel leaves flag and text in agreement.
    if (!data || !data->weaponData || !panel) return;
    _showingNumbers = !_showingNumbers;
    panel->SetDescription(_showingNumbers ? NumbersText(*data->weaponData) : item->descriptionKey());
}
