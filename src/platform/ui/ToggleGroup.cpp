/*
 * Holds handles to the toggles that joined and enforces the one-on rule by switching the others
 * off through them. Registration order decides ties: the earliest toggle is switched on when none
 * is, and is the one kept when several are. Loops that can set off listeners either run over a
 * copy of the list or leave right after the first change.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/ui/Toggle.h"

void ToggleGroup::DeclareFields(Fields& aFields) { aFields.Authored("allowSwitchOff", allowSwitchOff); }

void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::RegisterToggle(Toggle& aToggle)
{
    for (const auto& r : _toggles)
        if (r.Get() == &aToggle) return;
    _toggles.emplace_back(&aToggle);
}

void ToggleGroup::UnregisterToggle(Toggle& aToggle)
{
    // Dead handles go out in the same sweep. The leaving toggle is matched even when it is already
    // destroyed, where Get() would give null.
    std::erase_if(_toggles, [&](const Ref<Toggle>& r) { return r.GetEvenIfDestroyed() == &aToggle || !r; });
}

void ToggleGroup::NotifyToggleOn(Toggle& aToggle, bool aNotify)
{
    // A copy: listeners may join or leave the group.
    const std::vector<Ref<Toggle>> toggles = _toggles;
    for (const auto& r : toggles) {
        Toggle* t = r.Get();
        if (!t || t == &aToggle || !t->isOn()) continue;
        t->SwitchedOffByGroup(aNotify);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (const auto& r : _toggles)
        if (Toggle* t = r.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const auto& r : _toggles)
        if (Toggle* t = r.Get(); t && t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool aNotify)
{
    // The last toggle on would refuse to go off while this flag is false, so it is lifted for the
    // loop and put back afterwards.
    const bool old = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> toggles = _toggles;
    for (const auto& r : toggles)
        if (Toggle* t = r.Get()) t->Set(false, aNotify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState()
{
    if (allowSwitchOff) return;
    const auto on = ActiveToggles();
    if (on.empty()) {
        for (const auto& r : _toggles)
            if (Toggle* t = r.Get()) {
                t->SetIsOn(true);
                return;
            }
        return;
    }
    if (on.size() > 1) NotifyToggleOn(*on.front());
}

int ToggleGroup::toggleCount() const
{
    return static_cast<int>(std::count_if(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& r) { return r.Get() != nullptr; }));
}
