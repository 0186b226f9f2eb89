#pragma once
// The board two ways, in cells order, "chain_level" per cell and "." for an empty one: as the live cells hold
// it, and as a save holds it (a cell whose integrity records do not match its keys shows "?", since reading
// it would reset it). Equal texts mean a restart from that save shows the board as it is now.
#include <string>

#include "board/Cell.h"
#include "board/Item.h"
#include "board/MergeBoard.h"
#include "persistence/PrefsHelper.h"
#include "platform/PrefsStore.h"
#include "platform/Text.h"

inline std::string LiveBoardText(const MergeBoard& aBoard)
{
    std::string s;
    for (const Ref<Cell>& cell : aBoard.cells()) {
        const Item* item = cell->item();
        s += (s.empty() ? "" : " ") + (item ? item->id() : std::string("."));
    }
    return s;
}

inline std::string SavedBoardText(const IPrefsStore& aSave, const MergeBoard& aBoard)
{
    std::string s;
    for (const Ref<Cell>& cell : aBoard.cells()) {
        const std::string key = cell->prefName();
        std::string shown = aSave.HasKey(key + "_level") ? "?" : ".";
        if (aSave.HasKey(key + "_chain")) {
            const std::string chain = aSave.GetString(key + "_chain");
            const int level = aSave.GetInt(key + "_level", 0);
            const bool recorded = aSave.GetString(PrefsHelper::RecordKey(key + "_chain")) == PrefsHelper::RecordOf(chain) &&
                                  aSave.GetString(PrefsHelper::RecordKey(key + "_level")) == PrefsHelper::RecordOf(ToText(level));
            shown = recorded ? chain + "_" + ToText(level) : "?";
        }
        s += (s.empty() ? "" : " ") + shown;
    }
    return s;
}
