#pragma once
// A saved integer (money, energy, chests) with a change event; every write is announced and saved at once.
#include "persistence/SaveableScriptable.h"
#include "platform/Event.h"

class IntVariable : public SaveableScriptable {
public:
    void DeclareFields(Fields& aFields) override
    {
        aFields.Authored("initialValue", initialValue);
        aFields.Saved("value", _value);
    }
    void OnCreated() override
    {
        if (!_loaded) _value = initialValue;
        SaveableScriptable::OnCreated();
    }

    int Value() const { return _value; }
    // No bounds: equal values are written and announced as well.
    void SetValue(int aValue)
    {
        _value = aValue;
        OnValueChanged.Invoke(_value);
        Save();
    }

    OwnedEvent<IntVariable, int> OnValueChanged;
    int initialValue = 0;

private:
    int _value = 0;
};
