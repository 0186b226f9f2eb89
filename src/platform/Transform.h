#pragma once
// Placement of a scene object: local position, rotation and scale, and the world placement derived through
// its parents. The hierarchy itself is kept by SceneObject; this is its spatial face.
// The local values are plain fields (tweens and game code write them, a component at a time), so the world
// placement is cached and checked on read: a transform rebuilds its matrix only when its own local values
// differ from the ones it was built from or its parent's world placement has been rebuilt since (a stamp).
// A read of an unchanged hierarchy is a walk of comparisons up the parents; nothing is normalised, multiplied
// or inverted again.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class Transform : public Component {
public:
    Vector3 localPosition = Vector3::zero;
    Quaternion localRotation = Quaternion::identity;
    Vector3 localScale = Vector3::one;

    void DeclareFields(Fields& aFields) override;
    // The object moved under another parent (or into a scene's root); UI rectangles re-anchor here.
    virtual void OnParentChanged() {}

    Transform() = default;

    Vector3 position() const;
    void SetPosition(Vector3 aWorld);
    Quaternion rotation() const;
    void SetRotation(Quaternion aWorld);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 aDegrees) { SetRotation(Quaternion::Euler(aDegrees)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 aDegrees) { localRotation = Quaternion::Euler(aDegrees); }
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    Vector3 forward() const { return rotation() * Vector3::forward; }

    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }
    Vector3 TransformPoint(Vector3 aLocal) const { return World().matrix.MultiplyPoint3x4(aLocal); }
    Vector3 InverseTransformPoint(Vector3 aWorld) const { return WorldInverse().MultiplyPoint3x4(aWorld); }
    Vector3 TransformDirection(Vector3 aLocal) const { return rotation() * aLocal; }
    Vector3 InverseTransformDirection(Vector3 aWorld) const { return Quaternion::Inverse(rotation()) * aWorld; }

    void Translate(Vector3 aWorldDelta) { SetPosition(position() + aWorldDelta); }
    void Rotate(Vector3 aLocalEulerDegrees) { localRotation = localRotation * Quaternion::Euler(aLocalEulerDegrees); }
    // Points forward at the target, keeping up as close to aWorldUp as it can.
    void LookAt(Vector3 aTarget, Vector3 aWorldUp = Vector3::up);

    Transform* parent() const;
    // Re-parents; with aWorldPositionStays the world placement is kept, otherwise the local values are.
    void SetParent(Transform* aParent, bool aWorldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int aIndex) const;
    Transform* root() const;
    bool IsChildOf(const Transform& aParent) const;
    Transform* Find(std::string_view aPath) const;

    // A UI object's rect transform (tells the kinds apart without a cast).
    bool isRect() const { return _isRect; }

    class Placement;

protected:
    explicit Transform(bool aIsRect) : _isRect(aIsRect) {}

private:
    struct WorldCache {
        Matrix4x4 matrix;
        Quaternion rotation = Quaternion::identity;
        Vector3 lossyScale = Vector3::one;
    };
    // The world placement, brought up to date first.
    const WorldCache& World() const;
    const Matrix4x4& WorldInverse() const;
    // Brings this level up to date, its parent (aParent, or null at the root) being up to date already.
    void Refresh(const Transform* aParent) const;
    // The inverse of the world matrix as it was last built.
    const Matrix4x4& BuiltInverse() const;

    // The local values the cached matrices were built from.
    mutable Vector3 _builtPosition;
    mutable Quaternion _builtRotation;
    mutable Vector3 _builtScale;
    mutable Matrix4x4 _local;
    mutable WorldCache _world;
    mutable Matrix4x4 _worldInverse;
    // Which parent, at which of its stamps, the world placement was built under. A stamp is unique across
    // all transforms (0: never built), so a parent freed and another made in its place cannot match.
    mutable const Transform* _builtParent = nullptr;
    mutable std::uint64_t _builtParentStamp = 0;
    mutable std::uint64_t _stamp = 0;
    mutable std::uint64_t _inverseStamp = 0;
    bool _isRect = false;
};

// The world placement of one transform, read and written in one step with a single look up its parents:
// for a step that moves this transform alone (nothing above it may change while a Placement is held).
// Reads and writes give the same results, bit for bit, as the transform's own.
class Transform::Placement {
public:
    explicit Placement(Transform& aTransform);
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetPosition(Vector3 aWorld);

private:
    Transform& _transform;
    const Transform* _parent;
    const WorldCache* _parentWorld;
};
