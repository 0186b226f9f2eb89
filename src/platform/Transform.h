#pragma once
// Placement of a scene object: local position, rotation and scale, and the world placement derived through
// its parents. The hierarchy itself is kept by SceneObject; this is its spatial face.
// The local values are written through setters, which mark this transform and everything below it as
// moved (stopping at what is marked already). A world read of an unmoved transform is one flag test; a
// moved one is rebuilt from its parent's placement, so nothing is normalised, multiplied or inverted again
// until something above or at it changes. A write of the bits already there changes nothing.
#include <cstdint>
#include <cstring>

#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    Quaternion localRotation() const { return _localRotation; }
    Vector3 localScale() const { return _localScale; }
    void SetLocalPosition(Vector3 aValue) { WriteLocal(_localPosition, aValue); }
    void SetLocalRotation(Quaternion aValue) { WriteLocal(_localRotation, aValue); }
    void SetLocalScale(Vector3 aValue) { WriteLocal(_localScale, aValue); }

    // Content and copies write the fields directly through these, so the transform counts as moved.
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
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 aDegrees) { SetLocalRotation(Quaternion::Euler(aDegrees)); }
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
    void Rotate(Vector3 aLocalEulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(aLocalEulerDegrees)); }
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
    friend class SceneObject;
    friend class Scene;

    struct WorldCache {
        Matrix4x4 matrix;
        Quaternion rotation = Quaternion::identity;
        Vector3 lossyScale = Vector3::one;
    };
    template <class T>
    void WriteLocal(T& aField, const T& aValue)
    {
        // Bit for bit, so writing back what was read (a layout pass re-placing a rectangle) moves nothing.
        if (std::memcmp(&aField, &aValue, sizeof(T)) == 0) return;
        aField = aValue;
        _localChanged = true;
        MarkMoved();
    }
    // This transform and everything below it must rebuild their world placement before the next read. A
    // transform marked already has every descendant marked, so the walk stops there.
    void MarkMoved()
    {
        if (!_worldChanged) MarkSubtreeMoved();
    }
    void MarkSubtreeMoved();
    // The world placement, brought up to date first.
    const WorldCache& World() const { return _worldChanged ? Rebuild() : _world; }
    const WorldCache& Rebuild() const;
    const Matrix4x4& WorldInverse() const;
    // The inverse of the world matrix as it was last built.
    const Matrix4x4& BuiltInverse() const;

    Vector3 _localPosition = Vector3::zero;
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale = Vector3::one;
    mutable Matrix4x4 _local;
    mutable WorldCache _world;
    mutable Matrix4x4 _worldInverse;
    // A new transform has nothing built.
    mutable bool _localChanged = true;
    mutable bool _worldChanged = true;
    mutable bool _inverseBuilt = false;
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
