#include "platform/Transform.h"

#include "platform/MathFields.h"
#include "platform/SceneObject.h"

void Transform::DeclareFields(Fields& aFields)
{
    aFields.Authored("localPosition", localPosition)
        .Authored("localRotation", localRotation)
        .Authored("localScale", localScale);
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const
{
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 aWorld)
{
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(aWorld) : aWorld;
}

Quaternion Transform::rotation() const
{
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion aWorld)
{
    const Transform* p = parent();
    localRotation = p ? Quaternion::Inverse(p->rotation()) * aWorld : aWorld;
}

Vector3 Transform::lossyScale() const
{
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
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
