#pragma once
// A spawned item appears in the middle of its cell at once.
#include "board/theme/ISpawnAnimation.h"

class SpawnSimple final : public ISpawnAnimation {
public:
    void Spawn(Transform& aItem, Callback aDone) const override;
};
