#pragma once
// A battle of a given number of stages made in code, the Settings object that lists it, and the analytics
// reports collected so far (no adapter is ready in tests, so every report waits in the pending list).
#include <string>
#include <vector>

#include "battle/BattleData.h"
#include "battle/StageData.h"
#include "core/Settings.h"
#include "platform/DataAsset.h"
#include "platform/SceneObject.h"
#include "services/StatsWrapper.h"

inline BattleData& MakeBattleData(int aStages, int aRoomsPerStage = 2)
{
    auto& data = AssetRegistry::Create<BattleData>("TestBattle");
    for (int i = 1; i <= aStages; ++i) {
        auto& stage = AssetRegistry::Create<StageData>("TestStage" + std::to_string(i));
        stage.battleEnemies.resize(static_cast<std::size_t>(aRoomsPerStage));
        data.stageData.push_back(&stage);
    }
    return data;
}

inline void MakeSettings(std::vector<DataAsset*> aReferences)
{
    auto& obj = SceneObject::Create("Settings");
    obj.SetActive(false);
    obj.AddComponent<Settings>()._references = std::move(aReferences);
    obj.SetActive(true);
}

// "event Name=value" per report, in order.
inline std::vector<std::string> TrackedReports()
{
    std::vector<std::string> out;
    for (const auto& item : StatsWrapper::PendingList()) {
        std::string line = item.id;
        if (item.properties)
            for (const auto& [name, value] : *item.properties) line += " " + name + "=" + value;
        out.push_back(line);
    }
    return out;
}
