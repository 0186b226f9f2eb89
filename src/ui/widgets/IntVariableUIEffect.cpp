#include "ui/widgets/IntVariableUIEffect.h"

#include "audio/SoundManager.h"
#include "core/KeshInject.h"
#include "persistence/IntVariable.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "util/MoneyMath.h"
#include "platform/Text.h"
#include "util/TweenHelpers.h"
#include "ui/widgets/MoneyText.h"

void IntVariableUIEffect::DeclareFields(Fields& aFields)
{
    IntVariableUI::DeclareFields(aFields);
    aFields.Authored("countText", countText)
        .Authored("icon", icon)
        .Authored("effect", effect)
        .Authored("soundName", soundName)
        .Authored("scaleValue", scaleValue)
        .Authored("scaleDuration", scaleDuration)
        .Authored("scaleEase", scaleEase)
        .Injected(_soundManager);
}

void IntVariableUIEffect::Awake()
{
    KeshInject::InjectMono(*this);
    // The burst belongs to arrivals only; a child effect would otherwise still fire when it wakes.
    if (ParticleSystem* fx = effect.Get()) {
        fx->playOnAwake = false;
        fx->Stop(true, true);
    }
}

void IntVariableUIEffect::UpdateUI()
{
    Text* label = countText.Get();
    if (!label || !intVariable) return;
    MoneyText::ShowCounter(*label, intVariable->Value());
}

void IntVariableUIEffect::Animate()
{
    if (Image* image = icon.Get()) {
        Transform& t = image->transform();
        DOKill(t);
        t.SetLocalScale(Vector3::one);
        DOScale(t, scaleValue, scaleDuration).SetEase(scaleEase).SetLoops(2, LoopType::Yoyo);
    }
    if (ParticleSystem* fx = effect.Get()) fx->Play();
    // Counters in the scene may wake before the bootstrapper fills the container: ask again when needed.
    if (!_soundManager) KeshInject::InjectMono(*this);
    if (SoundManager* sound = _soundManager.Get()) sound->PlayAudioClip(soundName, 0.5f, false);
}

void IntVariableUIEffect::AddValue(int aValue, float aTweenDuration)
{
    if (!intVariable) return;
    // A count still running adds its amount now, so no arrival is lost.
    _count.Complete();
    IntVariable* variable = intVariable;
    if (aTweenDuration == 0.0f) {
        variable->SetValue(MoneyMath::Add(variable->Value(), aValue));
        return;
    }
    const int from = variable->Value();
    const int to = MoneyMath::Add(from, aValue);
    Ref<Text> label = countText;
    _count = Tweens::FromTo<int>(from, to, COUNT_DURATION,
                                 [label](int aShown) {
                                     if (Text* t = label.Get()) MoneyText::ShowCounter(*t, aShown);
                                 })
                 .SetTarget(this)
                 // The amount is owed to the player even when the counter goes away mid-count.
                 .SetCompleteIfTargetDestroyed()
                 .OnComplete([variable, aValue] { variable->SetValue(MoneyMath::Add(variable->Value(), aValue)); });
}
