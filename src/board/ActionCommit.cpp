#include "board/ActionCommit.h"

#include <algorithm>

#include "board/Cell.h"
#include "platform/Prefs.h"

ActionCommit::~ActionCommit()
{
    for (const Ref<Cell>& ref : _cells)
        if (Cell* cell = ref.Get()) cell->Save();
    // An emptied cell only deletes keys, which ask for no flush; the action must commit all the same.
    Prefs::Store().Flush();
}

ActionCommit& ActionCommit::Touch(Cell* aCell)
{
    if (!aCell) return *this;
    const bool known = std::any_of(_cells.begin(), _cells.end(), [aCell](const Ref<Cell>& aRef) { return aRef.Get() == aCell; });
    if (!known) _cells.emplace_back(aCell);
    return *this;
}
