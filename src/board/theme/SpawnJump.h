#pragma once
// A spawned item hops out of its spawner into its cell, swelling on the way up. The three parts are relative
// tweens, so they add up on the one transform.
#include "board/theme/ISpawnAnimation.h"
#include "platform/tween/Easing.h"

class SpawnJump : public ISpawnAnimation {
public:
    void DeclareFields(Fields& aFields) override;
    void Spawn(Transform& aItem, Callback aDone) const override;

    float duration = 0.8f;
    float scaleValue = 0.5f;
    float jumpHeight = 160.0f;
    Ease scaleEase = Ease::Linear;
    Ease jumpEase = Ease::OutSine;
    Ease moveEase = Ease::InCirc;

protected:
    // aLanded runs once, when the last of the three parts has ended.
    void Jump(Transform& aItem, Callback aLanded) const;
};
