#pragma once
// The animated counter of a saved integer (the coin counter): digits that count up to an added amount, and
// a pulse of the icon with particles and a sound when something arrives.
#include <string>

#include "platform/Ref.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweener.h"
#include "ui/widgets/IntVariableUI.h"

class Image;
class ParticleSystem;
class SoundManager;
class Text;

class IntVariableUIEffect final : public IntVariableUI {
public:
    // However long the caller asks for, an animated count lasts this long.
    static constexpr float COUNT_DURATION = 2.0f;

    Ref<Text> countText;
    Ref<Image> icon;
    Ref<ParticleSystem> effect;
    std::string soundName = "coin";
    float scaleValue = 1.1f;
    float scaleDuration = 0.2f;
    Ease scaleEase = Ease::InCirc;

    void DeclareFields(Fields& aFields) override;
    void Awake() override;
    void UpdateUI() override;

    void Animate();
    // aTweenDuration 0 adds at once; otherwise the digits count up first and the sum is added at the end.
    void AddValue(int aValue, float aTweenDuration);

private:
    Inject<SoundManager> _soundManager;
    Tweener _count;
};
