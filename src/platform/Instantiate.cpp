/*
 * Copies a tree of scene objects in two passes. The first pass builds the objects and components
 * and records which copy stands for which source; the second copies the authored fields through
 * that record. Copying fields only once the whole tree exists lets a field point at a later
 * sibling or a deeper child and still be remapped. The Instantiate overloads then place the
 * dormant copy and hand it to a parent or to the active scene.
 */
#include "platform/Instantiate.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {
struct ClonePair {
    const Component* source;
    Component* copy;
};

std::unique_ptr<SceneObject> CloneStructure(const SceneObject& aSource, FieldRemap& aRemap, std::vector<ClonePair>& aPairs)
{
    const Transform& srcTransform = aSource.transform();
    // Stays null for a plain Transform. A derived transform is made through its own component
    // type, so the copy keeps that type; the cast below relies on create() returning a Transform.
    std::unique_ptr<Transform> t;
    if (srcTransform.componentType() && srcTransform.componentType()->type != typeid(Transform)) {
        std::unique_ptr<Component> made = srcTransform.componentType()->create();
        t.reset(static_cast<Transform*>(made.release()));
    }
    auto copy = std::make_unique<SceneObject>(aSource.GetName(), std::move(t));
    copy->SetActive(aSource.activeSelf());
    copy->layer = aSource.layer;
    copy->tag = aSource.tag;
    aRemap.map[&aSource] = copy.get();
    aRemap.map[&srcTransform] = &copy->transform();
    aPairs.push_back({&srcTransform, &copy->transform()});
    // Starts at 1 because slot 0 is the transform, already mapped and paired above.
    for (int i = 1; i < aSource.ComponentCount(); ++i) {
        const Component* c = aSource.ComponentAt(i);
        if (c->IsDestroyed() || !c->componentType()) continue;
        Component& made = copy->AddComponent(*c->componentType());
        made.SetEnabled(c->enabled());
        aRemap.map[c] = &made;
        aPairs.push_back({c, &made});
    }
    for (int i = 0; i < aSource.childCount(); ++i) {
        const SceneObject* ch = aSource.GetChild(i);
        if (ch->IsDestroyed()) continue;
        // The recursion shares one map and one pair list, so both cover the whole tree when the
        // outermost call returns.
        copy->AddChild(CloneStructure(*ch, aRemap, aPairs));
    }
    return copy;
}
} // namespace

std::unique_ptr<SceneObject> CloneDormant(const SceneObject& aOriginal)
{
    FieldRemap remap;
    std::vector<ClonePair> pairs;
    auto root = CloneStructure(aOriginal, remap, pairs);
    FieldCollector src, dst;
    for (auto& p : pairs) {
        src.fields.clear();
        dst.fields.clear();
        Fields fs(src), fd(dst);
        const_cast<Component*>(p.source)->DeclareFields(fs);
        p.copy->DeclareFields(fd);
        // Fields are matched by position, third to third, so a component must declare its fields
        // in the same order on both sides.
        for (std::size_t i = 0; i < src.fields.size() && i < dst.fields.size(); ++i)
            if (dst.fields[i].kind == FieldKind::Authored)
                dst.fields[i].codec->copy(dst.fields[i].ptr, src.fields[i].ptr, remap);
    }
    return root;
}

SceneObject& Instantiate(const SceneObject& aOriginal, SceneObject* aParent, bool aWorldPositionStays)
{
    auto copy = CloneDormant(aOriginal);
    if (aParent) {
        if (aWorldPositionStays) {
            const Transform& src = aOriginal.transform();
            Transform& t = copy->transform();
            // World values become local to the new parent: under an unrotated, unscaled parent at
            // x = 10, a source at x = 12 gets local x = 2. Scale stays as copied. This comes
            // before AddChild, where an active copy starts its lifecycle.
            t.SetLocalPosition(aParent->transform().InverseTransformPoint(src.position()));
            t.SetLocalRotation(Quaternion::Inverse(aParent->transform().rotation()) * src.rotation());
        }
        return aParent->AddChild(std::move(copy));
    }
    Scene* scene = Scene::Active();
    if (!scene) {
        Log::Error("Instantiate with no active scene: " + aOriginal.GetName());
        return *copy.release();
    }
    return scene->AddRoot(std::move(copy));
}

// Takes a world position and rotation. Under a parent they are converted to local values; at the
// root they are used as they are.
SceneObject& Instantiate(const SceneObject& aOriginal, Vector3 aPosition, Quaternion aRotation, SceneObject* aParent)
{
    auto copy = CloneDormant(aOriginal);
    SceneObject* raw = copy.get();
    // Place before the lifecycle runs, so Awake sees the final placement.
    if (aParent) {
        raw->transform().SetLocalPosition(aParent->transform().InverseTransformPoint(aPosition));
        raw->transform().SetLocalRotation(Quaternion::Inverse(aParent->transform().rotation()) * aRotation);
        return aParent->AddChild(std::move(copy));
    }
    raw->transform().SetLocalPosition(aPosition);
    raw->transform().SetLocalRotation(aRotation);
    Scene* scene = Scene::Active();
    if (!scene) return *copy.release();
    return scene->AddRoot(std::move(copy));
}
