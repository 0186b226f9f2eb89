#pragma once
// Endless decorative move: from where the object is on enable to that plus distance, looping. Killed (left
// where it is) on disable; the next enable starts from there.
#include "platform/Component.h"
#include "platform/Vector3.h"
#include "util/TweenLoop.h"

class TweenMove final : public Component {
public:
    Vector3 distance{0.0f, 1.0f, 0.0f};
    TweenLoop loop;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;
};
