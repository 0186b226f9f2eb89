#pragma once
// An on/off switch. onValueChanged runs only when the value really changes; SetIsOnWithoutNotify changes it
// silently. In a toggle group, switching one on switches the others off, and the last one on cannot be
// switched off unless the group allows it. The checkmark graphic shows while on.
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ToggleGroup.h"  // its handle is used inline

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    OwnedEvent<Toggle, bool> onValueChanged;
    Ref<Graphic> graphic;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isOn() const { return _isOn; }
    void SetIsOn(bool aValue) { Set(aValue, true); }
    void SetIsOnWithoutNotify(bool aValue) { Set(aValue, false); }

    ToggleGroup* group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* aGroup);

    void OnPointerClick(PointerEventData& aData) override;
    // A click as the pointer would make it: flips the value when active and interactable.
    void Click();

private:
    friend class ToggleGroup;
    void Set(bool aValue, bool aNotify);
    // Another toggle of the group went on: the "last one on" rule does not apply here.
    void SwitchedOffByGroup(bool aNotify);
    void UpdateGraphic();

    bool _isOn = true;
    Ref<ToggleGroup> _group;
};
