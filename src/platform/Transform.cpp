#include "platform/Transform.h"

#include <cstring>

#include "platform/MathFields.h"
#include "platform/SceneObject.h"

void Transform::DeclareFields(Fields& aFields)
{
    aFields.Authored("localPosition", localPosition)
        .Authored("localRotation", localRotation)
        .Authored("localScale", localScale);
}

namespace {
std::uint64_t g_lastStamp = 0;

// Bit for bit, so a NaN written in compares as a change once and then as no change.
template <class T>
bool SameBits(const T& aA, const T& aB)
{
    return std::memcmp(&aA, &aB, sizeof(T)) == 0;
}
} // namespace

void Transform::Refresh(const Transform* aParent) const
{
    const WorldCache* parentWorld = aParent ? &aParent->_world : nullptr;
    const std::uint64_t parentStamp = aParent ? aParent->_stamp : 0;
    const bool localChanged = _stamp == 0 || !SameBits(localPosition, _builtPosition) ||
                              !SameBits(localRotation, _builtRotation) || !SameBits(localScale, _builtScale);
    if (localChanged) {
        _local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        _builtPosition = localPosition;
        _builtRotation = localRotation;
        _builtScale = localScale;
    }
    if (localChanged || aParent != _builtParent || parentStamp != _builtParentStamp) {
        if (parentWorld) {
            _world.matrix = parentWorld->matrix * _local;
            _world.rotation = parentWorld->rotation * localRotation;
            _world.lossyScale = Vector3::Scale(parentWorld->lossyScale, localScale);
        } else {
            _world.matrix = _local;
            _world.rotation = localRotation;
            _world.lossyScale = localScale;
        }
        _builtParent = aParent;
        _builtParentStamp = parentStamp;
        _stamp = ++g_lastStamp;
    }
}

const Transform::WorldCache& Transform::World() const
{
    // Root first, each level against its parent: a loop rather than a recursion, as every read of a world
    // placement walks all the way up.
    constexpr int HELD = 24;
    const Transform* chain[HELD];
    int depth = 0;
    const Transform* t = this;
    for (; t && depth < HELD; t = t->parent()) chain[depth++] = t;
    if (t) t->World();  // deeper than the array holds: the part above goes first
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& level = *chain[i];
        const Transform* parent = i + 1 < depth ? chain[i + 1] : t;
        // The common case, checked here without a call: nothing changed at this level or above it.
        if (level._stamp != 0 && parent == level._builtParent && (parent ? parent->_stamp : 0) == level._builtParentStamp &&
            SameBits(level.localPosition, level._builtPosition) && SameBits(level.localRotation, level._builtRotation) &&
            SameBits(level.localScale, level._builtScale))
            continue;
        level.Refresh(parent);
    }
    return _world;
}

const Matrix4x4& Transform::WorldInverse() const
{
    World();
    return BuiltInverse();
}

const Matrix4x4& Transform::BuiltInverse() const
{
    if (_inverseStamp != _stamp) {
        _worldInverse = _world.matrix.inverse();
        _inverseStamp = _stamp;
    }
    return _worldInverse;
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->World().matrix.MultiplyPoint3x4(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 aWorld)
{
    const Transform* p = parent();
    localPosition = p ? p->WorldInverse().MultiplyPoint3x4(aWorld) : aWorld;
}

Quaternion Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->World().rotation * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion aWorld)
{
    const Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->World().rotation) * aWorld : aWorld;
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->World().lossyScale, localScale) : localScale;
}

void Transform::LookAt(Vector3 aTarget, Vector3 aWorldUp)
{
    const Vector3 dir = aTarget - position();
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
    for (const Transform* t = this; t; t = t->parent())
        if (t == &aParent) return true;
    return false;
}

Transform* Transform::Find(std::string_view aPath) const
{
    SceneObject* o = gameObject().FindPath(aPath);
    return o ? &o->transform() : nullptr;
}

Transform::Placement::Placement(Transform& aTransform)
    : _transform(aTransform), _parent(aTransform.parent()), _parentWorld(_parent ? &_parent->World() : nullptr)
{
}

Vector3 Transform::Placement::position() const
{
    return _parentWorld ? _parentWorld->matrix.MultiplyPoint3x4(_transform.localPosition) : _transform.localPosition;
}

Quaternion Transform::Placement::rotation() const
{
    return _parentWorld ? _parentWorld->rotation * _transform.localRotation : _transform.localRotation;
}

void Transform::Placement::SetPosition(Vector3 aWorld)
{
    _transform.localPosition = _parent ? _parent->BuiltInverse().MultiplyPoint3x4(aWorld) : aWorld;
}
