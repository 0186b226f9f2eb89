#pragma once
// The spawn hop with a small second bounce once the item has landed in its cell.
#include "board/theme/SpawnJump.h"

class SpawnDoubleJump final : public SpawnJump {
public:
    void DeclareFields(Fields& aFields) override;
    void Spawn(Transform& aItem, Callback aDone) const override;

    float duration2 = 0.2f;
    float jumpHeight2 = 20.0f;
    Ease secondJumpEase = Ease::OutElastic;
};
