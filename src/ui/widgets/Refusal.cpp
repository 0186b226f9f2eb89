#include "ui/widgets/Refusal.h"

#include "audio/SoundManager.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace {
constexpr const char* SHAKE_TWEEN_ID = "Refusal.Shake";
// Degrees either way around the control's own tilt, and swings a second.
constexpr float SHAKE_STRENGTH = 12.0f;
constexpr float SHAKE_VIBRATO = 20.0f;
} // namespace

void Refusal::Deny(Transform& aControl, SoundManager* aSound)
{
    if (aSound) aSound->PlayAudioClip(DENY_SOUND, 1.0f, false);
    // Rotation only: the press effects of a button own its scale. A shake still running is finished first,
    // so a quick second refusal starts from the rest angle, not from the middle of a swing.
    Tweens::Kill(&aControl, SHAKE_TWEEN_ID, true);
    DOShakeRotation(aControl, SHAKE_DURATION, SHAKE_STRENGTH, SHAKE_VIBRATO).SetUpdate(true).SetId(SHAKE_TWEEN_ID);
}
