/*
 * Keeps a tree of nodes that own their components and children, and turns changes of activity into
 * Awake, OnEnable and OnDisable calls. A dormant tree gets a scene pointer when it joins a scene,
 * and Activate then walks it, components before children. The flags _awoken and _enableCalled
 * record which calls were made, so a repeated walk makes only the missing ones. Those calls may
 * alter the tree, so walks go by index. A departing child can leave a null slot, so slots serve as
 * sibling positions only once the holes are closed.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

SceneObject::SceneObject(std::string aName)
{
    _name = std::move(aName);
    auto t = std::make_unique<Transform>();
    t->_type = &ComponentTypeOf<Transform>();
    t->_object = this;
    _transform = t.get();
    // Pushed first, so the transform is component 0. The raw _transform stays valid when the
    // vector grows, because only the owning pointers move.
    _components.push_back(std::move(t));
}

SceneObject::SceneObject(std::string aName, std::unique_ptr<Transform> aTransform)
{
    _name = std::move(aName);
    if (!aTransform) aTransform = std::make_unique<Transform>();
    // A transform that already carries a type keeps it; only an unset one is labelled as a plain
    // Transform.
    if (!aTransform->_type) aTransform->_type = &ComponentTypeOf<Transform>();
    aTransform->_object = this;
    _transform = aTransform.get();
    _components.push_back(std::move(aTransform));
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> aChild)
{
    SceneObject* raw = aChild.get();
    raw->_parent = this;
    raw->transform().MarkMoved();
    PushChild(std::move(aChild));
    // The whole subtree needs its scene before Activate, which returns at once on an object
    // without one. Under an inactive parent the child just waits until the parent's own Activate
    // reaches it.
    raw->SetSceneRecursive(_scene);
    raw->transform().OnParentChanged();
    UILayout::MarkMoved(*raw);
    if (_activeInHierarchy) raw->Activate();
    return *raw;
}

SceneObject::~SceneObject()
{
    // Children first, then components in reverse order; the lifecycle already ran (or never did).
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

EngineObject* fields_detail::ComponentMatching(EngineObject* aObject, bool (*aMatch)(EngineObject*))
{
    auto* o = dynamic_cast<SceneObject*>(aObject);
    if (!o) return nullptr;
    for (int i = 0; i < o->ComponentCount(); ++i)
        if (aMatch(o->ComponentAt(i))) return o->ComponentAt(i);
    return nullptr;
}

bool fields_detail::IsSceneObject(const EngineObject* aObject) { return dynamic_cast<const SceneObject*>(aObject) != nullptr; }

RectTransform* SceneObject::rectTransform() const
{
    return _transform->isRect() ? static_cast<RectTransform*>(_transform) : nullptr;
}

SceneObject& SceneObject::Place(std::unique_ptr<SceneObject> aObject, SceneObject* aParent)
{
    if (aParent) return aParent->AddChild(std::move(aObject));
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("SceneObject::Create with no active scene; the object is dormant and leaks");
        // Released rather than destroyed, so the returned reference still points at a live object.
        return *aObject.release();
    }
    return scene->AddRoot(std::move(aObject));
}

SceneObject& SceneObject::Create(std::string aName, SceneObject* aParent)
{
    return Place(std::make_unique<SceneObject>(std::move(aName)), aParent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDormant(std::string aName)
{
    return std::make_unique<SceneObject>(std::move(aName));
}

SceneObject& SceneObject::CreateUI(std::string aName, SceneObject* aParent)
{
    return Place(CreateDormantUI(std::move(aName)), aParent);
}

std::unique_ptr<SceneObject> SceneObject::CreateDormantUI(std::string aName)
{
    return std::make_unique<SceneObject>(std::move(aName), std::make_unique<RectTransform>());
}

Component& SceneObject::AddComponent(const ComponentType& aType)
{
    auto c = aType.create();
    Component& ref = *c;
    // Set before attaching, because AttachComponent may run Awake straight away.
    ref._type = &aType;
    AttachComponent(std::move(c));
    return ref;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> aComponent)
{
    Component* c = aComponent.get();
    c->_object = this;
    _components.push_back(std::move(aComponent));
    UILayout::MarkComponentChanged(*c);
    // On a dormant or inactive object both flags stay false, and a later Activate makes the calls
    // instead.
    if (_scene && _activeInHierarchy && !IsDestroyed()) {
        c->_awoken = true;
        _scene->Register(c);
        CallGameCode("Awake", c, [c] { c->Awake(); });
        // Awake may have disabled or destroyed the component or deactivated the object, so all of
        // it is read again. If Awake switched the object off and on, the nested Activate already
        // called OnEnable and set _enableCalled, and this step is skipped.
        if (c->_enabledSelf && _activeInHierarchy && !c->IsDestroyed() && !c->_enableCalled) {
            c->_enableCalled = true;
            CallGameCode("OnEnable", c, [c] { c->OnEnable(); });
            _scene->QueueStart(c);
        }
    }
}

int SceneObject::LiveComponentCount() const
{
    int n = 0;
    for (const auto& c : _components)
        if (!c->IsDestroyed()) ++n;
    return n;
}

void SceneObject::SetActive(bool aActive)
{
    if (_activeSelf == aActive) return;
    // Stored even when nothing runs now: a dormant object, or one under an inactive parent, has
    // the flag read by Activate later.
    _activeSelf = aActive;
    UILayout::MarkPlacementChanged(*this);
    if (!_scene || IsDestroyed()) return;
    const bool parentActive = _parent ? _parent->_activeInHierarchy : true;
    if (!parentActive) return;
    if (aActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void SceneObject::Activate()
{
    if (_activeInHierarchy || !_activeSelf || !_scene) return;
    // Set before the walk, so a nested Activate from game code returns at once and a nested
    // Deactivate is noticed by the checks below.
    _activeInHierarchy = true;
    // Index walks: a step may add components or children, or deactivate us again.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (!_activeInHierarchy) return;
        Component* c = _components[i].get();
        if (c->IsDestroyed()) continue;
        // Awake runs once in a component's life. After an object is switched off and on, _awoken
        // is still true, but Deactivate cleared _enableCalled, so only OnEnable runs again.
        if (!c->_awoken) {
            c->_awoken = true;
            _scene->Register(c);
            CallGameCode("Awake", c, [c] { c->Awake(); });
        }
        if (c->_enabledSelf && !c->_enableCalled && _activeInHierarchy && !c->IsDestroyed()) {
            c->_enableCalled = true;
            CallGameCode("OnEnable", c, [c] { c->OnEnable(); });
            _scene->QueueStart(c);
        }
    }
    // Squeezed first: only a step inside the walk may shift the children under it, as a removal always could.
    if (_childHoles) CloseChildHoles();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_activeInHierarchy) return;
        SceneObject* ch = _children[i].get();
        if (ch && !ch->IsDestroyed()) ch->Activate();
    }
}

void SceneObject::Deactivate()
{
    if (!_activeInHierarchy) return;
    _activeInHierarchy = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Routines stop for each component, including those whose OnEnable never ran; OnDisable
        // below is paired strictly with an earlier OnEnable.
        if (_scene) _scene->routines().StopAll(*c);
        if (c->_enableCalled) {
            c->_enableCalled = false;
            CallGameCode("OnDisable", c, [c] { c->OnDisable(); });
        }
    }
    if (_childHoles) CloseChildHoles();
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (SceneObject* ch = _children[i].get()) ch->Deactivate();
}

void SceneObject::SetSceneRecursive(Scene* aScene)
{
    _scene = aScene;
    for (auto& ch : _children)
        if (ch) ch->SetSceneRecursive(aScene);
}

// Only sets marks, on the objects and on their components, so that a pointer held to either one
// reports it as destroyed. Nothing is freed or called here.
void SceneObject::MarkDestroyedRecursive()
{
    MarkDestroyed();
    for (auto& c : _components) c->MarkDestroyed();
    for (auto& ch : _children)
        if (ch) ch->MarkDestroyedRecursive();
}

void SceneObject::PushChild(std::unique_ptr<SceneObject> aChild)
{
    // The slot is the raw index, holes included: with three slots, one of them empty, the new
    // child gets slot 3.
    aChild->_slot = static_cast<int>(_children.size());
    _children.push_back(std::move(aChild));
}

// Shifts the remaining children down in order and renumbers them: [A, null, B, C] becomes [A, B,
// C] with slots 0, 1, 2. It is const because readers such as childCount call it, and the order
// they see does not change.
void SceneObject::CloseChildHoles() const
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (!_children[i]) continue;
        if (kept != i) _children[kept] = std::move(_children[i]);
        _children[kept]->_slot = static_cast<int>(kept);
        ++kept;
    }
    _children.resize(kept);
    _childHoles = 0;
}

int SceneObject::GetSiblingIndex() const
{
    if (_parent) {
        _parent->CloseChildHoles();
        return _slot;
    }
    // Roots have no maintained _slot, so their position is searched for in the scene's list. A
    // dormant root reports 0.
    if (!_scene) return 0;
    const auto& list = _scene->_roots;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int aIndex)
{
    if (_parent) _parent->CloseChildHoles();
    auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    // An index out of range is clamped to the ends. The index means the final position: moving A
    // to 2 in [A, B, C, D] erases it first and then inserts, giving [B, C, A, D].
    const int to = std::clamp(aIndex, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    UILayout::MarkPlacementChanged(*this);
    auto item = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(item));
    // Only the entries between the two positions shifted, so only their slots are rewritten; in
    // that example these are 0 to 2.
    if (_parent)
        for (int i = std::min(from, to); i <= std::max(from, to); ++i) (*list)[static_cast<std::size_t>(i)]->_slot = i;
}

void SceneObject::SetAsLastSibling()
{
    if (!_parent) {
        SetSiblingIndex(1 << 30);
        return;
    }
    // Without closing the holes: the slot empties and the object goes on the end.
    SceneObject& parent = *_parent;
    const auto slot = static_cast<std::size_t>(_slot);
    // The last slot is never a hole, so sitting in it means being the last child already.
    if (slot + 1 == parent._children.size()) return;
    UILayout::MarkPlacementChanged(*this);
    // Moving the pointer out leaves the null slot that is counted next: [A, B, C] with A sent last
    // becomes [null, B, C, A], and A gets slot 3.
    auto item = std::move(parent._children[slot]);
    ++parent._childHoles;
    parent.PushChild(std::move(item));
    parent.LimitChildHoles();
}
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// With duplicate names the first live child in sibling order wins.
SceneObject* SceneObject::FindChild(std::string_view aName) const
{
    for (const auto& ch : _children)
        if (ch && !ch->IsDestroyed() && ch->_name == aName) return ch.get();
    return nullptr;
}

// Goes down one name at a time: "A/B" finds A, drops "A/", then finds B under it. An empty path
// gives this object, and a name that isn't found gives null.
SceneObject* SceneObject::FindPath(std::string_view aPath) const
{
    const SceneObject* cur = this;
    while (!aPath.empty() && cur) {
        const auto slash = aPath.find('/');
        const std::string_view part = aPath.substr(0, slash);
        cur = cur->FindChild(part);
        if (slash == std::string_view::npos) break;
        aPath.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

// Begins with the topmost ancestor's name, whereas FindPath begins below the object it is called
// on.
std::string SceneObject::Path() const
{
    std::string p = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->_name + "/" + p;
    return p;
}

// Hands ownership to the caller and clears the parent link, but leaves _scene and the activity
// flags as they were, for the caller to settle.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* aChild)
{
    if (!aChild || aChild->_parent != this) return nullptr;
    const auto slot = static_cast<std::size_t>(aChild->_slot);
    if (slot >= _children.size() || _children[slot].get() != aChild) return nullptr;
    auto owned = std::move(_children[slot]);
    owned->_parent = nullptr;
    owned->transform().MarkMoved();
    if (slot + 1 == _children.size()) {
        // The last slot is never a hole, so the end of the list is the last child.
        _children.pop_back();
        // Trailing holes go too, which keeps the last slot filled: detaching B from [A, null, B]
        // leaves [A] and one hole fewer.
        while (!_children.empty() && !_children.back()) {
            _children.pop_back();
            --_childHoles;
        }
    } else {
        ++_childHoles;
        LimitChildHoles();
    }
    return owned;
}

void SceneObject::LimitChildHoles()
{
    // Amortised: each squeeze is paid for by as many departures as there are children left.
    if (_childHoles > 16 && static_cast<std::size_t>(_childHoles) * 2 > _children.size()) CloseChildHoles();
}

void SceneObject::SetParentObject(SceneObject* aParent, bool aWorldPositionStays)
{
    if (aParent == _parent) return;
    // Climbs from the new parent to its root. Meeting this object on the way would mean a loop in
    // which the nodes own each other.
    for (SceneObject* p = aParent; p; p = p->_parent)
        if (p == this) {
            Log::Error("Cannot make an object a child of itself or of its own children: " + _name);
            return;
        }
    UILayout::MarkPlacementChanged(*this);  // where it leaves
    Transform& t = transform();
    // World values depend on the current parent, so they are read before the object is detached.
    const Vector3 worldPos = t.position();
    const Quaternion worldRot = t.rotation();
    const Vector3 worldScale = t.lossyScale();

    std::unique_ptr<SceneObject> owned;
    if (_parent) {
        owned = _parent->DetachChild(this);
    } else if (_scene) {
        owned = _scene->DetachRoot(this);
    }
    if (!owned) {
        Log::Error("SetParent on an object that nobody owns: " + _name);
        return;
    }
    const bool wasActive = _activeInHierarchy;
    // Without a new parent the object stays in its own scene; with one it takes over the parent's,
    // which is null if the parent is dormant.
    Scene* targetScene = aParent ? aParent->_scene : _scene;
    if (aParent) {
        _parent = aParent;
        aParent->PushChild(std::move(owned));
    } else {
        _parent = nullptr;
        if (targetScene) {
            targetScene->_roots.push_back(std::move(owned));
        } else {
            owned.release();  // nowhere to go: cannot happen for scene objects
        }
    }
    t.MarkMoved();
    SetSceneRecursive(targetScene);

    if (aWorldPositionStays) {
        t.SetPosition(worldPos);
        t.SetRotation(worldRot);
        // The local scale is the world scale divided by the new parent's, per axis: world 3 under
        // a parent of 2 gives 1.5. An axis where the parent has 0 gets 0 instead of a division by
        // zero.
        const Vector3 parentScale = aParent ? aParent->transform().lossyScale() : Vector3::one;
        t.SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    t.OnParentChanged();
    UILayout::MarkMoved(*this);  // and where it joins

    // Compared with the state before the move, so going from one active parent to another triggers
    // neither OnDisable nor OnEnable.
    const bool nowActive = _activeSelf && (!_parent || _parent->_activeInHierarchy) && _scene;
    if (wasActive && !nowActive) Deactivate();
    if (!wasActive && nowActive) Activate();
}
