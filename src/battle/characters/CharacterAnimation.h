#pragma once
// Turns the character's animation requests into clips of its rig: logical names through the kind's name
// table on the body track, weapon clips by their own names on the upper tracks, and the rig's events back to
// the hub.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

class CharacterMaster;
class SpriteSkeleton;

class CharacterAnimation final : public Component {
public:
    static constexpr int BODY_TRACK = 0;
    static constexpr int ALWAYS_TRACK = 1;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    SpriteSkeleton* skeleton() const { return _skeleton.Get(); }

    std::string alwaysPlayAnimation;

private:
    void OnPlayAnimation(const std::string& aAnimationName, bool aLoop);
    void OnAddAnimation(const std::string& aAnimationName, int aTrackIndex, bool aLoop);
    void OnRemoveAnimation(int aTrackIndex);
    void OnUpdateAnimationSpeed(float aSpeed);
    void OnDamage(int aValue);
    void OnSkeletonEvent(const std::string& aEventName);

    Ref<CharacterMaster> _master;
    Ref<SpriteSkeleton> _skeleton;
    // Each drops its connection with this component.
    Subscription _subEventAddAnimation;
    Subscription _subEventAnimationEvent;
    Subscription _subEventDamage;
    Subscription _subEventPlayAnimation;
    Subscription _subEventRemoveAnimation;
    Subscription _subEventUpdateAnimationSpeed;
};
