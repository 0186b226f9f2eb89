#pragma once
// The barricade in front of the hero between battles: it pops up when shown and folds away when hidden.
#include "platform/Component.h"
#include "platform/tween/Easing.h"

class StageBorder final : public Component {
public:
    float showDuration = 0.3f;
    Ease showEase = Ease::OutBack;
    float hideDuration = 0.3f;
    Ease hideEase = Ease::InBack;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    void Show();
    void Hide();
};
