#pragma once
// A drop handler: true means it took the dropped item and has already done what the drop means.
class Item;
class SceneObject;

class ICanAccept {
public:
    virtual ~ICanAccept() = default;
    virtual bool CanAccept(SceneObject* aObjectUnderItem, Item* aItem) = 0;
};
