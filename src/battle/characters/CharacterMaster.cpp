/*
 * Acts as the hub through which a character's components talk: one calls a CallEvent method, and
 * those connected to the matching event respond, without knowing each other. It also holds the
 * state they share, such as level, death, active weapon and energy. Where a call changes state as
 * well, the order of storing and announcing decides what listeners see. Separately, it checks each
 * frame whether the character has come into view and may be attacked.
 */
#include "battle/characters/CharacterMaster.h"

#include <cmath>

#include "battle/CharacterData.h"
#include "battle/WeaponData.h"
#include "platform/Screen.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void CharacterMaster::DeclareFields(Fields& aFields)
{
    aFields.Authored("model", model)
        .Authored("data", data)
        .RunTime("energy", energy)
        .RunTime("Level", _level)
        .RunTime("IsDead", _isDead)
        .RunTime("CanBeAttacked", _canBeAttacked);
}

void CharacterMaster::Start()
{
    // Enemies get their level from whoever spawns them.
    if (data && data->isPlayer) CallEventSetLevel(1);
}

void CharacterMaster::LateUpdate()
{
    // One-way: once seen, a character stays attackable even if it leaves the screen, and the
    // bounds are no longer computed.
    if (!_canBeAttacked && IsOnScreen()) _canBeAttacked = true;
}

bool CharacterMaster::IsOnScreen() const
{
    const CameraView view = Camera::MainView();
    // A height of 0 would divide by zero, so the reference shape stands in for it.
    const float aspect = Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                                              : Screen::REFERENCE_WIDTH / Screen::REFERENCE_HEIGHT;
    const float halfHeight = view.orthographicSize;
    const float halfWidth = halfHeight * aspect;
    // The drawn body counts, not just the feet: a character is visible as soon as any of it is.
    float extentX = 0, extentY = 0;
    Vector3 centre = transform().position();
    const Transform* body = model.Get();
    if (const SpriteRenderer* sprite = body ? body->gameObject().GetComponentInChildren<SpriteRenderer>() : GetComponentInChildren<SpriteRenderer>()) {
        const Vector2 size = sprite->drawnSize();
        const Vector3 scale = sprite->transform().lossyScale();
        centre = sprite->transform().position();
        // A mirrored sprite has a negative scale; without fabs its extent would turn negative and
        // shrink the box.
        extentX = std::fabs(size.x * scale.x) * 0.5f;
        extentY = std::fabs(size.y * scale.y) * 0.5f;
    }
    // The two boxes overlap on both axes, touching edges included. With a size of 5 on a 1080 x
    // 1920 screen, halfWidth is 5 * 0.5625 = 2.8125: for a camera at x = 0, a body at 3.2 with
    // extent 0.5 reaches 2.7 and counts as visible. Without a sprite the extents are 0 and the
    // position alone decides.
    return centre.x + extentX >= view.position.x - halfWidth && centre.x - extentX <= view.position.x + halfWidth &&
           centre.y + extentY >= view.position.y - halfHeight && centre.y - extentY <= view.position.y + halfHeight;
}

void CharacterMaster::CallEventMoveTo(Transform* aTarget)
{
    if (EventMoveTo.HasSubscribers()) EventMoveTo.Invoke(aTarget);
}

void CharacterMaster::CallEventPlayAnimation(const std::string& aAnimationName, bool aLoop)
{
    if (EventPlayAnimation.HasSubscribers()) EventPlayAnimation.Invoke(aAnimationName, aLoop);
}

void CharacterMaster::CallEventUpdateAnimationSpeed(float aSpeed)
{
    if (EventUpdateAnimationSpeed.HasSubscribers()) EventUpdateAnimationSpeed.Invoke(aSpeed);
}

void CharacterMaster::CallEventAddAnimation(const std::string& aAnimationName, int aTrackIndex, bool aLoop)
{
    if (EventAddAnimation.HasSubscribers()) EventAddAnimation.Invoke(aAnimationName, aTrackIndex, aLoop);
}

void CharacterMaster::CallEventRemoveAnimation(int aTrackIndex)
{
    if (EventRemoveAnimation.HasSubscribers()) EventRemoveAnimation.Invoke(aTrackIndex);
}

void CharacterMaster::CallEventAnimationEvent(const std::string& aEventName)
{
    if (EventAnimationEvent.HasSubscribers()) EventAnimationEvent.Invoke(aEventName);
}

void CharacterMaster::CallEventAttack(SceneObject* aTarget)
{
    if (EventAttack.HasSubscribers()) EventAttack.Invoke(aTarget);
}

void CharacterMaster::CallEventSetLevel(int aLevel)
{
    // Stored first, so a listener that reads the level from the hub gets the new one.
    _level = aLevel;
    if (EventSetLevel.HasSubscribers()) EventSetLevel.Invoke(aLevel);
}

// Nothing is filtered here, neither dead characters nor those that can't be attacked yet.
void CharacterMaster::CallEventDamage(int aValue)
{
    if (EventDamage.HasSubscribers()) EventDamage.Invoke(aValue);
}

void CharacterMaster::CallEventHeal(int aValue)
{
    if (EventHeal.HasSubscribers()) EventHeal.Invoke(aValue);
}

void CharacterMaster::CallEventResurrect()
{
    if (EventResurrect.HasSubscribers()) EventResurrect.Invoke();
    // Listeners run while the character still counts as dead, and so does whatever they raise in
    // turn, such as the idle animation and attack start from CharacterHealth.
    _isDead = false;
}

void CharacterMaster::CallEventDie()
{
    if (EventDie.HasSubscribers()) EventDie.Invoke();
    // Must stay after the event. CharacterDie and CharacterChest ignore a death when IsDead() is
    // already true; setting it earlier would make them skip the first one, with no death animation
    // and no chest.
    _isDead = true;
}

void CharacterMaster::CallEventChangeWeapon(const WeaponData* aWeaponData)
{
    _activeWeaponData = aWeaponData;
    if (EventChangeWeapon.HasSubscribers()) EventChangeWeapon.Invoke(aWeaponData);
}

void CharacterMaster::CallEventStartAttack()
{
    if (EventStartAttack.HasSubscribers()) EventStartAttack.Invoke();
}

void CharacterMaster::CallEventStopAttack()
{
    if (EventStopAttack.HasSubscribers()) EventStopAttack.Invoke();
}

void CharacterMaster::CallEventOutOfEnergy()
{
    if (EventOutOfEnergy.HasSubscribers()) EventOutOfEnergy.Invoke();
}
