/*
 * Derives world placement from local values through the parent chain and caches it. Writes raise
 * flags down the subtree, and the next world read rebuilds what it needs, parents first. World
 * setters convert to local values through the parent and then use the local setters, so the
 * marking happens in one place. Hierarchy calls are passed on to the scene object.
 */
#include "platform/Transform.h"

#include "platform/MathFields.h"
#include "platform/SceneObject.h"

void Transform::DeclareFields(Fields& aFields)
{
    aFields.Authored("localPosition", _localPosition)
        .Authored("localRotation", _localRotation)
        .Authored("localScale", _localScale);
    // Whoever asked for the fields may write them next.
    _localChanged = true;
    // The walk reaches the children through the owning object, so it has to wait until there is
    // one.
    if (HasObject()) MarkMoved();
}

void Transform::MarkSubtreeMoved()
{
    _worldChanged = true;
    for (const auto& child : gameObject()._children)
        if (child) child->transform().MarkMoved();
}

const Transform::WorldCache& Transform::Rebuild() const
{
    const Transform* parent = HasObject() ? this->parent() : nullptr;
    // This brings the parent up to date first, recursively to the root. A transform that is up to
    // date therefore has no moved ancestor, which MarkMoved relies on when it stops early.
    const WorldCache* parentWorld = parent ? &parent->World() : nullptr;
    if (_localChanged) {
        // Kept apart from the world matrix, so a move of the parent alone does not recompute it.
        _local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _localChanged = false;
    }
    if (parentWorld) {
        _world.matrix = parentWorld->matrix * _local;
        _world.rotation = parentWorld->rotation * _localRotation;
        _world.lossyScale = Vector3::Scale(parentWorld->lossyScale, _localScale);
    } else {
        _world.matrix = _local;
        _world.rotation = _localRotation;
        _world.lossyScale = _localScale;
    }
    _worldChanged = false;
    // The inverse is only marked stale here and is computed when somebody asks for it.
    _inverseBuilt = false;
    return _world;
}

const Matrix4x4& Transform::WorldInverse() const
{
    // Called for its refresh alone: BuiltInverse does not check whether the world matrix is
    // current.
    World();
    return BuiltInverse();
}

const Matrix4x4& Transform::BuiltInverse() const
{
    if (!_inverseBuilt) {
        _worldInverse = _world.matrix.inverse();
        _inverseBuilt = true;
    }
    return _worldInverse;
}

Vector3 Transform::position() const
{
    // Only the parent's matrix is needed, so this transform's own cache is not rebuilt. Under an
    // unrotated parent at (10, 0, 0) with scale 2, local (1, 0, 0) reads as (12, 0, 0).
    const Transform* p = parent();
    return p ? p->World().matrix.MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 aWorld)
{
    const Transform* p = parent();
    SetLocalPosition(p ? p->WorldInverse().MultiplyPoint3x4(aWorld) : aWorld);
}

Quaternion Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->World().rotation * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion aWorld)
{
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse has to be multiplied on the
    // left.
    SetLocalRotation(p ? Quaternion::Inverse(p->World().rotation) * aWorld : aWorld);
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->World().lossyScale, _localScale) : _localScale;
}

void Transform::LookAt(Vector3 aTarget, Vector3 aWorldUp)
{
    const Vector3 dir = aTarget - position();
    // Closer than about 1e-6 units there is no usable direction, and the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, aWorldUp));
}

Transform* Transform::parent() const
{
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* aParent, bool aWorldPositionStays)
{
    gameObject().SetParentObject(aParent ? &aParent->gameObject() : nullptr, aWorldPositionStays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int aIndex) const
{
    SceneObject* c = gameObject().GetChild(aIndex);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::root() const
{
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& aParent) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &aParent) return true;
    return false;
}

Transform* Transform::Find(std::string_view aPath) const
{
    SceneObject* o = gameObject().FindPath(aPath);
    return o ? &o->transform() : nullptr;
}

// Reading the parent's World() here updates its cache, which the later reads and writes use
// without checking again. The pointer refers into that cache, and _parent must be declared before
// _parentWorld because the second is initialised from the first.
Transform::Placement::Placement(Transform& aTransform)
    : _transform(aTransform), _parent(aTransform.parent()), _parentWorld(_parent ? &_parent->World() : nullptr)
{
}

Vector3 Transform::Placement::position() const
{
    return _parentWorld ? _parentWorld->matrix.MultiplyPoint3x4(_transform._localPosition) : _transform._localPosition;
}

Quaternion Transform::Placement::rotation() const
{
    return _parentWorld ? _parentWorld->rotation * _transform._localRotation : _transform._localRotation;
}

void Transform::Placement::SetPosition(Vector3 aWorld)
{
    // Writing marks this transform and those below it, not the parent, so the held parent
    // placement stays valid over repeated writes.
    _transform.SetLocalPosition(_parent ? _parent->BuiltInverse().MultiplyPoint3x4(aWorld) : aWorld);
}
