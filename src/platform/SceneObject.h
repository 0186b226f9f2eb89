#pragma once
// A node of the scene: name, activation, an ordered list of components (the transform first) and children.
// A dormant object (a template's prototype) belongs to no scene and runs no lifecycle.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

class Transform;
class RectTransform;
class Scene;

class SceneObject final : public EngineObject {
public:
    explicit SceneObject(std::string aName = "GameObject");
    // With a transform of a derived kind (a UI object's rect transform).
    SceneObject(std::string aName, std::unique_ptr<Transform> aTransform);
    ~SceneObject() override;

    // A new object in the active scene, at the root or under aParent (without keeping world placement).
    static SceneObject& Create(std::string aName, SceneObject* aParent = nullptr);
    // A new dormant object (for templates); put it into a scene with Scene::AddRoot or Instantiate a copy.
    static std::unique_ptr<SceneObject> CreateDormant(std::string aName);
    // The same with a rect transform (UI objects).
    static SceneObject& CreateUI(std::string aName, SceneObject* aParent = nullptr);
    static std::unique_ptr<SceneObject> CreateDormantUI(std::string aName);

    Transform& transform() const { return *_transform; }
    // The rect transform of a UI object; null for a world object.
    RectTransform* rectTransform() const;
    Scene* scene() const { return _scene; }
    bool IsDormant() const { return _scene == nullptr; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool aActive);

    int layer = 0;
    std::string tag = "Untagged";

    template <class T, class... A>
    T& AddComponent(A&&... aArgs)
    {
        auto c = std::make_unique<T>(std::forward<A>(aArgs)...);
        T& ref = *c;
        ref._type = &ComponentTypeOf<T>();
        AttachComponent(std::move(c));
        return ref;
    }
    // Adds a component made by a ComponentType (content, copies).
    Component& AddComponent(const ComponentType& aType);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& aOut) const
    {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = ComponentAs<T>(c.get())) aOut.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool aIncludeInactive = false) const
    {
        if (!aIncludeInactive && !_activeInHierarchy && !IsDormant()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : _children) {
            if (!ch || ch->IsDestroyed()) continue;
            if (!aIncludeInactive && !ch->_activeSelf) continue;
            if (auto* t = ch->GetComponentInChildren<T>(aIncludeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive = false) const
    {
        if (!aIncludeInactive && !_activeInHierarchy && !IsDormant()) return;
        GetComponents<T>(aOut);
        for (const auto& ch : _children) {
            if (!ch || ch->IsDestroyed()) continue;
            if (!aIncludeInactive && !ch->_activeSelf) continue;
            ch->GetComponentsInChildren<T>(aOut, aIncludeInactive);
        }
    }
    template <class T>
    T* GetComponentInParent(bool aIncludeInactive = false) const
    {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (o->IsDestroyed()) continue;
            if (!aIncludeInactive && !o->_activeInHierarchy && !o->IsDormant()) continue;
            if (auto* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Every component, the transform first (destroyed ones included until the end of the frame).
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component* ComponentAt(int aIndex) const
    {
        return aIndex >= 0 && aIndex < ComponentCount() ? _components[static_cast<std::size_t>(aIndex)].get() : nullptr;
    }
    // Components not marked destroyed.
    int LiveComponentCount() const;

    SceneObject* parent() const { return _parent; }
    int childCount() const
    {
        if (_childHoles) CloseChildHoles();
        return static_cast<int>(_children.size());
    }
    SceneObject* GetChild(int aIndex) const
    {
        return aIndex >= 0 && aIndex < childCount() ? _children[static_cast<std::size_t>(aIndex)].get() : nullptr;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    SceneObject* FindChild(std::string_view aName) const;
    // "A/B/C" below this object.
    SceneObject* FindPath(std::string_view aPath) const;
    std::string Path() const;

    // Takes a dormant tree as the last child; it joins this object's scene and runs its lifecycle if active.
    SceneObject& AddChild(std::unique_ptr<SceneObject> aChild);

    // Moves this object under aParent (null: to the root of its scene). Called through Transform::SetParent.
    void SetParentObject(SceneObject* aParent, bool aWorldPositionStays);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend void Destroy(Component* aComponent);
    friend void Destroy(SceneObject* aObject);

    static SceneObject& Place(std::unique_ptr<SceneObject> aObject, SceneObject* aParent);
    void AttachComponent(std::unique_ptr<Component> aComponent);
    void Activate();    // became active in the hierarchy
    void Deactivate();  // stopped being active in the hierarchy
    void SetSceneRecursive(Scene* aScene);
    void MarkDestroyedRecursive();
    std::unique_ptr<SceneObject> DetachChild(SceneObject* aChild);
    // Appends a child, noting its slot.
    void PushChild(std::unique_ptr<SceneObject> aChild);
    // Squeezes out the slots that children left, so indices are sibling positions again.
    void CloseChildHoles() const;
    void LimitChildHoles();

    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    // Listed in this round of the destroy queue as losing components of its own.
    bool _losingComponents = false;
    std::vector<std::unique_ptr<Component>> _components;
    // A child that leaves empties its slot (found through its _slot, not by a search): the pool's container
    // holds a thousand bullets and one moves to the end on every shot. The holes are squeezed out before
    // anything reads positions (childCount, GetChild, sibling indices) and once they outnumber the children;
    // walks inside this class skip them, so the order of the children is all anyone sees.
    mutable std::vector<std::unique_ptr<SceneObject>> _children;
    mutable int _childHoles = 0;
    // Where this object sits in its parent's _children.
    mutable int _slot = 0;
};

template <class T>
T* Component::GetComponent() const
{
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool aIncludeInactive) const
{
    return _object->GetComponentInChildren<T>(aIncludeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool aIncludeInactive) const
{
    return _object->GetComponentInParent<T>(aIncludeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& aOut) const
{
    _object->GetComponents<T>(aOut);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& aOut, bool aIncludeInactive) const
{
    _object->GetComponentsInChildren<T>(aOut, aIncludeInactive);
}
