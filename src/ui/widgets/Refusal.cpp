#include "ui/widgets/Refusal.h"

#include "audio/SoundManager.h"
#include "platform/Transform.h"
#include "util/TweenHelpers.h"

void Refusal::Deny(Transform& aControl, SoundManager* aSound)
{
    if (aSound) aSound->PlayAudioClip(DENY_SOUND, 1.0f, false);
    TweenHelpers::DOShake(aControl, SHAKE_DURATION, 2.0f, 3);
}
