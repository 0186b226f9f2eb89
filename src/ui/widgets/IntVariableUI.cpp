#include "ui/widgets/IntVariableUI.h"

#include "persistence/IntVariable.h"

void IntVariableUI::DeclareFields(Fields& aFields) { aFields.Authored("intVariable", intVariable); }

void IntVariableUI::OnEnable()
{
    _subscribed = intVariable;
    if (_subscribed) _subscribed->OnValueChanged.Add(this, &IntVariableUI::OnValueChanged);
    UpdateUI();
}

void IntVariableUI::OnDisable()
{
    if (_subscribed) _subscribed->OnValueChanged.Remove(this, &IntVariableUI::OnValueChanged);
    _subscribed = nullptr;
}

void IntVariableUI::OnValueChanged(int /*aValue*/) { UpdateUI(); }
