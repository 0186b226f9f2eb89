#include "battle/combat/Bullet.h"

#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "pools/IPoolObject.h"

void Bullet::DeclareFields(Fields& aFields)
{
    aFields.RunTime("_target", _target).RunTime("_offset", _offset).RunTime("_speed", _speed);
}

void Bullet::Shoot(Transform* aTarget, Vector2 aOffset, float aSpeed, ReachedCallback aTargetReachedCallback)
{
    _target = aTarget;
    _offset = Vector3(aOffset.x, aOffset.y, 0);
    _speed = aSpeed;
    _targetReachedCallback = std::move(aTargetReachedCallback);
    _hasFlight = true;
}

// A recycled bullet must not resume its last flight.
void Bullet::OnDisable()
{
    _target = nullptr;
    _targetReachedCallback = nullptr;
    _hasFlight = false;
}

void Bullet::Update()
{
    if (!_hasFlight) return;
    Transform* target = _target.Get();
    if (!target) {
        Dispose();
        return;
    }
    const Vector3 goal = target->position() + _offset;
    Transform::Placement self(transform());
    const Vector3 position = self.position();
    // Arrival is judged on x alone: the hero always shoots rightwards, so level with the goal counts.
    if (goal.x - position.x > 0) {
        self.SetPosition(position + (goal - position).normalized() * (_speed * Time::deltaTime()));
        return;
    }
    ReachedCallback callback = std::move(_targetReachedCallback);
    if (callback) callback(position);
    Dispose();
}

void Bullet::Dispose()
{
    _hasFlight = false;
    _target = nullptr;
    _targetReachedCallback = nullptr;
    // The pool's component is looked up once, not on every landing (a search through casts).
    Component* pooledHost = _pooledHost.Get();
    if (!pooledHost || &pooledHost->gameObject() != &gameObject()) {
        _pooled = gameObject().GetComponent<IPoolObject>();
        _pooledHost = _pooled ? dynamic_cast<Component*>(_pooled) : nullptr;
        if (_pooled && !_pooledHost) {
            // Not a component: nothing to watch for, so it is looked up again next time.
            IPoolObject* pooled = _pooled;
            _pooled = nullptr;
            pooled->OnObjectReset();
            return;
        }
    }
    if (_pooled) {
        _pooled->OnObjectReset();
        return;
    }
    Destroy(gameObject());
}
