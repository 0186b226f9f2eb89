#pragma once
// Base of the widgets that take their look from a shared skin asset, applied on creation and on request.
#include "platform/Component.h"

class FlexibleUIData;

class FlexibleUI : public Component {
public:
    FlexibleUIData* skinData = nullptr;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;

    void ApplySkin() { OnSkinUI(); }

protected:
    virtual void OnSkinUI() {}
};
