/*
 * Plays the clips that other components of a character request through its CharacterMaster. Awake
 * finds the hub and the rig, OnEnable connects the request handlers and OnDisable drops them,
 * while Start hooks up the rig's own events, which travel the other way, back to the hub. Body
 * requests are translated by the character's data; requests for a numbered track carry the rig's
 * clip name as it is. Without a rig, requests do nothing.
 */
#include "battle/characters/CharacterAnimation.h"

#include "battle/CharacterData.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/SpriteSkeleton.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/Text.h"

void CharacterAnimation::DeclareFields(Fields& aFields) { aFields.Authored("alwaysPlayAnimation", alwaysPlayAnimation); }

void CharacterAnimation::Awake()
{
    _master = GetComponent<CharacterMaster>();
    if (CharacterMaster* m = _master.Get())
        if (Transform* model = m->model.Get()) _skeleton = model->gameObject().GetComponentInChildren<SpriteSkeleton>(true);
    // Covers a character that has no model, or whose model holds no skeleton: the rig may sit
    // among its own children.
    if (!_skeleton) _skeleton = GetComponentInChildren<SpriteSkeleton>(true);
}

void CharacterAnimation::OnEnable()
{
    if (CharacterMaster* m = _master.Get()) {
        _subEventPlayAnimation = m->EventPlayAnimation.Connect(this, &CharacterAnimation::OnPlayAnimation);
        _subEventAddAnimation = m->EventAddAnimation.Connect(this, &CharacterAnimation::OnAddAnimation);
        _subEventRemoveAnimation = m->EventRemoveAnimation.Connect(this, &CharacterAnimation::OnRemoveAnimation);
        _subEventUpdateAnimationSpeed =
            m->EventUpdateAnimationSpeed.Connect(this, &CharacterAnimation::OnUpdateAnimationSpeed);
        _subEventDamage = m->EventDamage.Connect(this, &CharacterAnimation::OnDamage);
    }
}

void CharacterAnimation::OnDisable()
{
    // _subEventAnimationEvent is not reset here: it is connected in Start, so OnEnable would not
    // bring it back.
    _subEventPlayAnimation.Reset();
    _subEventAddAnimation.Reset();
    _subEventRemoveAnimation.Reset();
    _subEventUpdateAnimationSpeed.Reset();
    _subEventDamage.Reset();
}

void CharacterAnimation::Start()
{
    SpriteSkeleton* rig = _skeleton.Get();
    if (!rig) return;
    _subEventAnimationEvent = rig->EventAnimationEvent.Connect(this, &CharacterAnimation::OnSkeletonEvent);
    if (!alwaysPlayAnimation.empty()) rig->AddAnimation(ALWAYS_TRACK, alwaysPlayAnimation, false, 0);
}

void CharacterAnimation::OnPlayAnimation(const std::string& aAnimationName, bool aLoop)
{
    SpriteSkeleton* rig = _skeleton.Get();
    const CharacterMaster* m = _master.Get();
    if (!rig || !m || !m->data) return;
    const std::optional<std::string> mapped = m->data->GetSkeletonAnimationName(aAnimationName);
    if (!mapped) {
        Log::Warning(Format("CharacterAnimation: no animation named \"{0}\"", aAnimationName), this);
        return;
    }
    // A loop already under way carries on rather than jumping back to its first frame.
    const bool alreadyLooping = aLoop && rig->IsLooping(BODY_TRACK) && rig->CurrentAnimation(BODY_TRACK) == *mapped;
    // A one-shot clip is set again even if it is already playing, so a repeated request restarts
    // it.
    if (!alreadyLooping) rig->SetAnimation(BODY_TRACK, *mapped, aLoop);
    // This runs for a continued loop too, so each mapped body request discards the speed set
    // before it. A caller that wants another speed must send it after the play request.
    rig->timeScale = 1.0f;
}

void CharacterAnimation::OnAddAnimation(const std::string& aAnimationName, int aTrackIndex, bool aLoop)
{
    SpriteSkeleton* rig = _skeleton.Get();
    if (!rig) return;
    // Cleared first so that the new clip has nothing on the track to wait behind.
    rig->ClearTrack(aTrackIndex);
    rig->AddAnimation(aTrackIndex, aAnimationName, aLoop, 0);
}

void CharacterAnimation::OnRemoveAnimation(int aTrackIndex)
{
    if (SpriteSkeleton* rig = _skeleton.Get()) rig->ClearTrack(aTrackIndex);
}

void CharacterAnimation::OnUpdateAnimationSpeed(float aSpeed)
{
    if (SpriteSkeleton* rig = _skeleton.Get()) rig->timeScale = aSpeed;
}

// A flat body has no hit pose on the body track, so every blow shows as a flash over whatever plays.
void CharacterAnimation::OnDamage(int /*aValue*/)
{
    if (SpriteSkeleton* rig = _skeleton.Get()) rig->Flash();
}

void CharacterAnimation::OnSkeletonEvent(const std::string& aEventName)
{
    if (CharacterMaster* m = _master.Get()) m->CallEventAnimationEvent(aEventName);
}
