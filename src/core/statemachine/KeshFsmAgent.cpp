/*
 * Builds one child object per preset state, keeps them in a list whose positions are the state
 * indices, and runs the current one each frame. Awake fills the list through BuildState and
 * AddState, which enters a default state at once, and copies the transitions last. PerformState
 * checks those index pairs before it swaps states. The current state is held both as an index and
 * as a reference, and the two must agree.
 */
#include "core/statemachine/KeshFsmAgent.h"

#include "core/ADebug.h"
#include "platform/Instantiate.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace {

// The prototype offered by the reference wins; only without one is the guid looked up and loaded.
// Null makes BuildState fail.
const SceneObject* FindTemplate(const AssetReference& aReference)
{
    if (aReference.guid.empty()) return nullptr;
    if (const SceneObject* proto = aReference.Prototype()) return proto;
    return Resources::Has(aReference.guid) ? Resources::Load(aReference.guid) : nullptr;
}

} // namespace

void KeshFsmAgent::DeclareFields(Fields& aFields)
{
    aFields.Authored("finiteStateMachinePreset", finiteStateMachinePreset).Authored("debugLog", debugLog);
}

void KeshFsmAgent::Awake()
{
    _currentStateIndex = -1;
    if (!finiteStateMachinePreset) {
        ADebug::Warning("KeshFsmAgent `" + gameObject().GetName() + "` have no FSM preset.");
        return;
    }
    const auto& items = finiteStateMachinePreset->states;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].isDefault) {
            _defaultStateIndex = static_cast<int>(i);
            break;
        }
    if (_defaultStateIndex >= 0 && _defaultStateIndex < static_cast<int>(items.size()))
        _currentStateIndex = _defaultStateIndex;

    for (const StateItem& item : items)
        if (!BuildState(item)) {
            // Later states would get the indices the transitions meant for others, so stop here.
            if (!_currentState) _currentStateIndex = -1;
            // This also skips the transitions below: a default state already entered keeps
            // running, yet an unforced PerformState is refused until someone calls AddTransition.
            return;
        }

    // Added last, so a default state's Enter, which has already run by now, found no preset
    // transition to follow.
    for (const TransitionItem& t : finiteStateMachinePreset->transitions) AddTransition(t.fromStateIndex, t.toStateIndex);
}

bool KeshFsmAgent::BuildState(const StateItem& aItem)
{
    const SceneObject* proto = FindTemplate(aItem.stateTemplate);
    ADebug::Assert(proto == nullptr,
                   "KeshFsmAgent `" + finiteStateMachinePreset->name() + "` have no state prefab for `" + aItem.name +
                       "` state!",
                   {}, nullptr, true);
    if (!proto) return false;

    SceneObject& object = Instantiate(*proto, &gameObject());
    object.SetName(aItem.name);
    auto* state = object.GetComponent<KeshFsmState>();
    ADebug::Assert(state == nullptr,
                   "KeshFsmAgent `" + finiteStateMachinePreset->name() + "` state prefab for `" + aItem.name +
                       "` state has no KeshFsmState component!",
                   {}, nullptr, true);
    if (!state) {
        // The copy is already a child of the agent; without this it would stay there with no entry
        // in the state list.
        Destroy(object);
        return false;
    }
    state->Create(gameObject());
    // Create has run by now, and the state waits inactive; AddState wakes a default one again and
    // calls its Enter.
    object.SetActive(false);
    AddState(*state, aItem.isDefault);
    return true;
}

void KeshFsmAgent::Update()
{
    if (_currentStateIndex < 0) return;
    if (KeshFsmState* state = _currentState.Get()) state->Execute();
}

KeshFsmState* KeshFsmAgent::StateAt(int aIndex) const
{
    if (aIndex < 0 || aIndex >= StateCount()) return nullptr;
    return _states[static_cast<std::size_t>(aIndex)].Get();
}

int KeshFsmAgent::IndexOf(const KeshFsmState& aState) const
{
    // Destroyed states still match by address, so RemoveState can find and drop their entries.
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].GetEvenIfDestroyed() == &aState) return static_cast<int>(i);
    return -1;
}

std::string KeshFsmAgent::StateName(int aIndex) const
{
    if (aIndex < 0 || aIndex >= StateCount()) return ToText(aIndex);
    const KeshFsmState* state = _states[static_cast<std::size_t>(aIndex)].GetEvenIfDestroyed();
    return state ? state->gameObject().GetName() : ToText(aIndex);
}

bool KeshFsmAgent::Contains(const KeshFsmState& aState) const { return IndexOf(aState) >= 0; }

void KeshFsmAgent::AddState(KeshFsmState& aState, bool aIsDefault)
{
    // A repeated add returns before aIsDefault is read, so it never makes a listed state current.
    if (Contains(aState)) {
        if (debugLog)
            ADebug::Warning("Can't to add state `" + aState.gameObject().GetName() + "` because it is already exists!");
        return;
    }
    _states.emplace_back(&aState);
    if (!aIsDefault) return;
    _currentStateIndex = StateCount() - 1;
    _currentState = &aState;
    aState.gameObject().SetActive(true);
    aState.Enter();
}

void KeshFsmAgent::RemoveState(KeshFsmState& aState)
{
    const int index = IndexOf(aState);
    if (index < 0) return;
    // The running state keeps its index when an earlier one goes; a removed running state leaves none.
    if (index == _currentStateIndex) {
        _currentStateIndex = -1;
        _currentState = nullptr;
    } else if (index < _currentStateIndex) {
        // With states 0, 1 and 2 and state 2 running, removing state 0 moves the running one to
        // index 1.
        --_currentStateIndex;
    }
    Destroy(aState.gameObject());
    _states.erase(_states.begin() + index);
    // Walking backwards, an erase shifts only pairs that were already checked; walking forwards by
    // index would skip the pair after each erased one.
    for (std::size_t i = _transitions.size(); i-- > 0;)
        if (_transitions[i].from == index || _transitions[i].to == index)
            _transitions.erase(_transitions.begin() + static_cast<std::ptrdiff_t>(i));
}

void KeshFsmAgent::AddTransition(int aFrom, int aTo)
{
    if (debugLog && ContainsTransition(aFrom, aTo))
        ADebug::Warning("Transition from `" + StateName(aFrom) + "` to `" + StateName(aTo) + " already exists!");
    _transitions.push_back({aFrom, aTo});
}

bool KeshFsmAgent::ContainsTransition(int aFrom, int aTo) const
{
    for (const Pair& p : _transitions)
        if (p.from == aFrom && p.to == aTo) return true;
    return false;
}

void KeshFsmAgent::RemoveTransition(int aFrom, int aTo)
{
    for (auto it = _transitions.begin(); it != _transitions.end(); ++it)
        if (it->from == aFrom && it->to == aTo) {
            _transitions.erase(it);
            return;
        }
}

bool KeshFsmAgent::PerformState(int aToStateIndex, bool aForce)
{
    KeshFsmState* target = StateAt(aToStateIndex);
    if (!target) {
        ADebug::Warning("KeshFsmAgent `" + gameObject().GetName() + "` has no state " + ToText(aToStateIndex) +
                        " to go to!");
        return false;
    }
    // With no current state the index is -1, so unless a pair starts at -1, the first state has to
    // be forced.
    if (!aForce && !ContainsTransition(_currentStateIndex, aToStateIndex)) {
        if (debugLog)
            ADebug::Warning("Can't find transition from `" + StateName(_currentStateIndex) + "` to `" +
                            StateName(aToStateIndex) + "` state!");
        return false;
    }
    if (KeshFsmState* current = _currentState.Get()) {
        // The old state exits while the index and reference still name it, and the new one is
        // recorded before its Enter, so each callback sees its own state as current. Forcing the
        // state that already runs restarts it: Exit, inactive, active, Enter.
        current->Exit();
        current->gameObject().SetActive(false);
    }
    _currentStateIndex = aToStateIndex;
    _currentState = target;
    target->gameObject().SetActive(true);
    target->Enter();
    return true;
}

void KeshFsmAgent::Clear()
{
    // Stops the machine without calling Exit; Update then does nothing until a state is made
    // current again.
    _currentStateIndex = -1;
    _currentState = nullptr;
    for (const Ref<KeshFsmState>& state : _states)
        if (KeshFsmState* s = state.Get()) Destroy(s->gameObject());
    _states.clear();
    _transitions.clear();
}
