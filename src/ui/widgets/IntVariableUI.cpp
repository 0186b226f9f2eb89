/*
 * Connects on enable and then draws at once, so a value changed while the display was disabled
 * still shows; later changes arrive through the subscription.
 */
#include "ui/widgets/IntVariableUI.h"

#include "persistence/IntVariable.h"

void IntVariableUI::DeclareFields(Fields& aFields) { aFields.Authored("intVariable", intVariable); }

void IntVariableUI::OnEnable()
{
    _subscribed = intVariable;
    if (_subscribed) _subOnValueChanged = _subscribed->OnValueChanged.Connect(this, &IntVariableUI::OnValueChanged);
    UpdateUI();
}

void IntVariableUI::OnDisable()
{
    _subOnValueChanged.Reset();
    _subscribed = nullptr;
}

void IntVariableUI::OnValueChanged(int /*aValue*/) { UpdateUI(); }
