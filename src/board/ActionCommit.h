#pragma once
// Saves one player action as one commit. While it is open every flush waits, so the money, counters, charges
// and timers the action writes collect in one transaction; when it ends, the cells it was told about write
// their items as the action left them and the outermost one commits it all. A kill before that point leaves
// the save as it was before the action, a kill after it finds the whole action.
#include <vector>

#include "platform/PrefsBatch.h"
#include "platform/Ref.h"

class Cell;

class ActionCommit {
public:
    ActionCommit() = default;
    ~ActionCommit();
    ActionCommit(const ActionCommit&) = delete;
    ActionCommit& operator=(const ActionCommit&) = delete;

    // A cell whose item the action changes. Null is ignored; a cell named twice is written once.
    ActionCommit& Touch(Cell* aCell);

private:
    PrefsBatch _batch;
    std::vector<Ref<Cell>> _cells;
};
