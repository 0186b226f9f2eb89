#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

class Toggle;

class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    void DeclareFields(Fields& aFields) override;
    void Start() override;

    void RegisterToggle(Toggle& aToggle);
    void UnregisterToggle(Toggle& aToggle);
    // aToggle came on: every other toggle of the group goes off (notifying when aNotify).
    void NotifyToggleOn(Toggle& aToggle, bool aNotify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Only when switching off is allowed.
    void SetAllTogglesOff(bool aNotify = true);
    // With switching off forbidden: one toggle on (the first registered when none is).
    void EnsureValidState();
    int toggleCount() const;

private:
    std::vector<Ref<Toggle>> _toggles;
};
