#pragma once
// Base of every scene component: the lifecycle the engine calls (Awake, OnEnable, Start, Update, LateUpdate,
// OnDisable, OnDestroy, app pause and quit), the enabled switch, same-object and hierarchy look-ups, and the
// frame routines hosted on it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/EngineObject.h"
#include "platform/Fields.h"

class SceneObject;
class Transform;
class Scene;
class Component;
class Routine;
struct TaskCoreBase;

// How to make another component of the same exact type (Instantiate, content).
struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)();
    std::type_index type;
    // Learnt when a component of exactly this type reaches the base Update or LateUpdate: every other one has
    // the same form, so the frame leaves them out too, even those that never ran (inactive views, pools).
    mutable bool updateIsNoop = false;
    mutable bool lateUpdateIsNoop = false;
};

template <class T>
const ComponentType& ComponentTypeOf()
{
    static const ComponentType t{TypeName<T>(), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                                 std::type_index(typeid(T))};
    return t;
}

// Engine kinds that per-frame walks (layout, drawing, look-ups of these types) tell apart with a bit test
// instead of a dynamic_cast. A class that has a kind sets it in its constructor; derived classes keep it.
enum class ComponentKind : std::uint16_t {
    None = 0,
    Canvas = 1 << 0,
    LayoutGroup = 1 << 1,
    ContentSizeFitter = 1 << 2,
    LayoutElement = 1 << 3,
    Graphic = 1 << 4,
    RectMask2D = 1 << 5,
    ParticleSystem = 1 << 6,
    SpriteRenderer = 1 << 7,
    CanvasGroup = 1 << 8,
    CanvasScaler = 1 << 9,
};

// The kind that exactly T (not a class derived from it) is looked up by; None: look up by dynamic_cast.
template <class T>
struct KindOfType {
    static constexpr ComponentKind value = ComponentKind::None;
};

class ILayoutElement;

// Identifies a running routine so its host can stop it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base forms note that they were reached, so the frame stops calling a component that has neither.
    virtual void Update() { _updateIsNoop = true; }
    virtual void LateUpdate() { _lateUpdateIsNoop = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*aPaused*/) {}
    virtual void OnApplicationQuit() {}
    // Authored, run-time, injected and saved fields; one list serves copying, loading and injection.
    virtual void DeclareFields(Fields& /*aFields*/) {}

    SceneObject& gameObject() const { return *_object; }
    Transform& transform() const;

    bool enabled() const { return _enabledSelf; }
    void SetEnabled(bool aEnabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool aIncludeInactive = false) const;
    template <class T>
    void GetComponents(std::vector<T*>& aOut) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive = false) const;

    // Frame routines: the first step runs inside this call. Ends when this component is destroyed or its
    // object is deactivated; survives the component being disabled.
    RoutineHandle StartRoutine(Routine aRoutine);
    void StopRoutine(RoutineHandle aHandle);
    void StopAllRoutines();

    const ComponentType* componentType() const { return _type; }
    bool IsKind(ComponentKind aKind) const { return (_kinds & static_cast<std::uint16_t>(aKind)) != 0; }
    // The layout sizes this component offers, if it offers any (images, texts, layout elements and groups).
    virtual const ILayoutElement* AsLayoutElement() const { return nullptr; }
    // Engine use: a task started by this component's member coroutine dies with it.
    void AdoptTask(const std::shared_ptr<TaskCoreBase>& aCore);
    bool IsAwake() const { return _awoken; }
    bool HasStarted() const { return _started; }

protected:
    // A transform of a derived kind names its own type, so copies are made of the same kind.
    void SetComponentType(const ComponentType& aType) { _type = &aType; }
    void AddKind(ComponentKind aKind) { _kinds = static_cast<std::uint16_t>(_kinds | static_cast<std::uint16_t>(aKind)); }
    // False for one made on its own (a type's field list read without an object).
    bool HasObject() const { return _object != nullptr; }

private:
    friend class SceneObject;
    friend class Scene;
    friend struct TaskCoreBase;
    friend class Tasks;
    friend void Destroy(Component* aComponent);
    friend void Destroy(SceneObject* aObject);
    template <class T>
    friend struct TaskPromise;

    SceneObject* _object = nullptr;
    const ComponentType* _type = nullptr;
    std::uint16_t _kinds = 0;
    bool _enabledSelf = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _updateIsNoop = false;
    bool _lateUpdateIsNoop = false;
    // Destroyed on its own and collected in this round of the destroy queue.
    bool _destroyCollected = false;
    std::size_t _liveIndex = 0;
    std::size_t _updateIndex = 0;
    std::size_t _lateUpdateIndex = 0;
    // Most components own one task at a time (an enemy's coin payout), held inline so adopting it allocates
    // nothing; any more wait in the list.
    std::weak_ptr<TaskCoreBase> _ownedTask;
    std::vector<std::weak_ptr<TaskCoreBase>> _ownedTasks;
};

namespace component_cast_detail {
// What a dynamic_cast to one type gave for each concrete component type lately: the same for every component
// of that type (a component is always a whole object), so it is worked out once per type, not per call.
struct CastMemo {
    static constexpr std::size_t SLOTS = 64;
    static constexpr std::ptrdiff_t NOT_ONE = PTRDIFF_MIN;
    const std::type_info* types[SLOTS] = {};
    std::ptrdiff_t offsets[SLOTS] = {};
};
} // namespace component_cast_detail

// T*, when aComponent is one: a bit test for the engine kinds, a remembered cast for the rest (pooled
// spawns ask each object for interfaces such as its pool component).
template <class T>
T* ComponentAs(Component* aComponent)
{
    if constexpr (KindOfType<T>::value != ComponentKind::None) {
        return aComponent->IsKind(KindOfType<T>::value) ? static_cast<T*>(aComponent) : nullptr;
    } else {
        using component_cast_detail::CastMemo;
        if (!aComponent) return nullptr;
        static thread_local CastMemo memo;
        const std::type_info* type = &typeid(*aComponent);
        const std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % CastMemo::SLOTS;
        if (memo.types[slot] == type) {
            const std::ptrdiff_t offset = memo.offsets[slot];
            return offset == CastMemo::NOT_ONE ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(aComponent) + offset);
        }
        T* cast = dynamic_cast<T*>(aComponent);
        memo.types[slot] = type;
        memo.offsets[slot] = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(aComponent) : CastMemo::NOT_ONE;
        return cast;
    }
}
template <class T>
const T* ComponentAs(const Component* aComponent)
{
    return ComponentAs<T>(const_cast<Component*>(aComponent));
}

// Destroys at the end of the frame; marked at once, so handles test false from now on.
void Destroy(Component* aComponent);
void Destroy(SceneObject* aObject);
inline void Destroy(Component& aComponent) { Destroy(&aComponent); }
void Destroy(SceneObject& aObject);
