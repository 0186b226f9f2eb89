/*
 * Holds an on/off value, shows it by enabling a graphic and reports changes to game code. Set
 * checks the group's rule first, then stores the value, redraws, tells the group and lastly
 * notifies. Enabling registers the toggle with its group and disabling takes it out again.
 */
#include "platform/ui/Toggle.h"

#include "platform/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::DeclareFields(Fields& aFields)
{
    Selectable::DeclareFields(aFields);
    aFields.Authored("isOn", _isOn).Authored("graphic", graphic).Authored("group", _group);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    if (ToggleGroup* g = _group.Get()) {
        g->RegisterToggle(*this);
        if (_isOn && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
    }
    UpdateGraphic();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* g = _group.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::SetGroup(ToggleGroup* aGroup)
{
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = aGroup;
    // A disabled toggle only stores the group; OnEnable registers it later.
    if (aGroup && isActiveAndEnabled()) {
        aGroup->RegisterToggle(*this);
        if (_isOn && aGroup->isActiveAndEnabled()) aGroup->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool aValue, bool aNotify)
{
    if (_isOn == aValue) return;
    ToggleGroup* g = _group.Get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The group's last toggle on stays on.
    if (grouped && !aValue && !g->allowSwitchOff) {
        // Switching off the only toggle that is on is refused, without an event.
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) return;
    }
    _isOn = aValue;
    UpdateGraphic();
    // _isOn is stored before the group is told, so code that reads it from there sees the new
    // value.
    if (grouped && _isOn) g->NotifyToggleOn(*this, aNotify);
    if (aNotify) CallGameCode("onValueChanged", this, [this] { onValueChanged.Invoke(_isOn); });
}

void Toggle::SwitchedOffByGroup(bool aNotify)
{
    // Written directly, because Set could refuse to turn off the last toggle on.
    _isOn = false;
    UpdateGraphic();
    if (aNotify) CallGameCode("onValueChanged", this, [this] { onValueChanged.Invoke(false); });
}

void Toggle::UpdateGraphic()
{
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& /*aData*/) { Click(); }

void Toggle::Click()
{
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}
