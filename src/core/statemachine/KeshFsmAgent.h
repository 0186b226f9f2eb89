#pragma once
// Runs one state at a time out of the states its preset builds as child objects, and moves between them only
// along whitelisted transitions (or when forced).
#include <string>
#include <vector>

#include "core/statemachine/KeshFsmPreset.h"
#include "core/statemachine/KeshFsmState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class KeshFsmAgent : public Component {
public:
    struct Pair {
        int from = 0;
        int to = 0;
    };

    const KeshFsmPreset* finiteStateMachinePreset = nullptr;
    // Switches on the warnings of AddState, AddTransition and PerformState.
    bool debugLog = false;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void Update() override;

    int DefaultStateIndex() const { return _defaultStateIndex; }
    int CurrentStateIndex() const { return _currentStateIndex; }
    KeshFsmState* CurrentState() const { return _currentState.Get(); }
    int StateCount() const { return static_cast<int>(_states.size()); }
    KeshFsmState* StateAt(int aIndex) const;
    const std::vector<Pair>& Transitions() const { return _transitions; }

    void AddState(KeshFsmState& aState, bool aIsDefault);
    bool Contains(const KeshFsmState& aState) const;
    void RemoveState(KeshFsmState& aState);

    // Duplicates are kept.
    void AddTransition(int aFrom, int aTo);
    bool ContainsTransition(int aFrom, int aTo) const;
    // The first matching pair only.
    void RemoveTransition(int aFrom, int aTo);

    // Along a transition from the current state, or any way when forced. A target that names no built state
    // is refused with a warning.
    bool PerformState(int aToStateIndex, bool aForce);
    void Clear();

private:
    int IndexOf(const KeshFsmState& aState) const;
    std::string StateName(int aIndex) const;
    // False when a preset state could not be built (the build stops there).
    bool BuildState(const StateItem& aItem);

    int _currentStateIndex = -1;
    int _defaultStateIndex = -1;
    std::vector<Ref<KeshFsmState>> _states;
    Ref<KeshFsmState> _currentState;
    std::vector<Pair> _transitions;
};
