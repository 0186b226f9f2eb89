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

const Transform::WorldCache& Transform::World() const
{
    const Transform* p = parent();
    const WorldCache* parentWorld = p ? &p->World() : nullptr;
    const std::uint64_t parentStamp = p ? p->_stamp : 0;
    const bool localChanged = _stamp == 0 || !SameBits(localPosition, _builtPosition) ||
                              !SameBits(localRotation, _builtRotation) || !SameBits(localScale, _builtScale);
    if (localChanged) {
        _local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        _builtPosition = localPosition;
        _builtRotation = localRotation;
        _builtScale = localScale;
    }
    if (localChanged || p != _builtParent || parentStamp != _builtParentStamp) {
        if (parentWorld) {
            _world.matrix = parentWorld->matrix * _local;
            _world.rotation = parentWorld->rotation * localRotation;
            _world.lossyScale = Vector3::Scale(parentWorld->lossyScale, localScale);
        } else {
            _world.matrix = _local;
            _world.rotation = localRotation;
            _world.lossyScale = localScale;
        }
        _builtParent = p;
        _builtParentStamp = parentStamp;
        _stamp = ++g_lastStamp;
    }
    return _world;
}

const Matrix4x4& Transform::WorldInverse() const
{
    const WorldCache& world = World();
    if (_inverseStamp != _stamp) {
        _worldInverse = world.matrix.inverse();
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
