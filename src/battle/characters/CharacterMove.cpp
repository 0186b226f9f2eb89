/*
 * Walks a character to the target received through the hub's move event, then raises the hub's
 * attack event. Connections last from enable to disable, and the speed stays zero until a
 * set-level event arrives while they exist. Each frame tests the border ray first and the distance
 * second; whichever ends the walk clears the target.
 */
#include "battle/characters/CharacterMove.h"

#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "platform/BoxCollider2D.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

void CharacterMove::DeclareFields(Fields& aFields)
{
    aFields.Authored("stopDistance", stopDistance)
        .Authored("borderStopDistance", borderStopDistance)
        .Authored("raycastPoint", raycastPoint)
        .RunTime("_speed", _speed)
        .RunTime("_moveTarget", _moveTarget);
}

void CharacterMove::Awake() { _master = GetComponent<CharacterMaster>(); }

void CharacterMove::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) {
        _subEventSetLevel = m->EventSetLevel.Connect(this, &CharacterMove::OnSetLevel);
        _subEventMoveTo = m->EventMoveTo.Connect(this, &CharacterMove::OnMoveTo);
    }
}

void CharacterMove::OnDisable()
{
    _subEventSetLevel.Reset();
    _subEventMoveTo.Reset();
}

void CharacterMove::OnSetLevel(int /*aLevel*/)
{
    const CharacterMaster* m = _master.Get();
    // The level itself plays no part: the event only triggers reading the kind's base speed.
    _speed = m && m->data ? m->data->baseSpeed : 0.0f;
}

void CharacterMove::OnMoveTo(Transform* aTarget)
{
    CharacterMaster* m = _master.Get();
    if (!m) return;
    _moveTarget = aTarget;
    m->CallEventPlayAnimation("walk", true);
    // A base speed of 90 over a rate of 60 plays the walk at 1.5 times its pace.
    const float animationSpeed = m->data ? m->data->defaultAnimationSpeed : 1.0f;
    // A kind authored with no walk rate keeps the walk at its normal pace instead of dividing by zero.
    m->CallEventUpdateAnimationSpeed(m->data && animationSpeed != 0.0f ? m->data->baseSpeed / animationSpeed : 1.0f);
}

void CharacterMove::Update()
{
    CharacterMaster* m = _master.Get();
    Transform* target = _moveTarget.Get();
    if (!m || !target || m->IsDead()) return;

    // Only this transform moves in this step: its parents are looked at once.
    Transform::Placement self(transform());
    const Transform* rayPoint = raycastPoint.Get();
    const Vector3 origin = rayPoint && rayPoint != &transform() ? rayPoint->position() : self.position();
    const Vector3 back = -self.right();
    if (RaycastHit2D hit = Physics2D::Raycast(Vector2{origin.x, origin.y}, Vector2{back.x, back.y}, borderStopDistance, BORDER_LAYER_MASK)) {
        // Cleared before the event, so a handler that orders a new walk keeps its new target.
        _moveTarget = nullptr;
        m->CallEventAttack(&hit.collider->gameObject());
        return;
    }

    const Vector3 position = self.position();
    const Vector3 goal = target->position();
    const float dx = goal.x - position.x, dy = goal.y - position.y;
    // Compares squares and ignores z: with a stop distance of 250, offsets of 150 and 200 give
    // 62500 on both sides, which counts as arrived.
    if (dx * dx + dy * dy > stopDistance * stopDistance) {
        const Vector3 direction = (goal - position).normalized();
        self.SetPosition(position + direction * (_speed * Time::deltaTime()));
        return;
    }
    SceneObject* reached = &target->gameObject();
    _moveTarget = nullptr;
    m->CallEventAttack(reached);
}
