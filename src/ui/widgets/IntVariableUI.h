#pragma once
// Base of the displays bound to a saved integer: redraws whenever the value changes while enabled.
#include "platform/Component.h"
#include "platform/Event.h"

class IntVariable;

class IntVariableUI : public Component {
public:
    IntVariable* intVariable = nullptr;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void UpdateUI() {}

private:
    void OnValueChanged(int aValue);
    // The variable subscribed to, so a swap while enabled still unsubscribes the right one.
    IntVariable* _subscribed = nullptr;
    // Each drops its connection with this component.
    Subscription _subOnValueChanged;
};
