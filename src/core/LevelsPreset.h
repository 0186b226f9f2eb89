#pragma once
// The levels that can be loaded by index, and which of them the random choice may pick.
#include <string>
#include <vector>

#include "platform/DataAsset.h"

struct LevelItem {
    std::string sceneName;
    bool isAllowForRandomSelection = false;

    void DeclareFields(Fields& aFields)
    {
        aFields.Required("sceneName", sceneName).Authored("isAllowForRandomSelection", isAllowForRandomSelection);
    }
};

class LevelsPreset : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override { aFields.Authored("levels", levels); }

    std::vector<LevelItem> levels;
};
