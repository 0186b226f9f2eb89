/*
 * Divides the saved integer by its maximum and eases the bar's fill there on each redraw.
 */
#include "ui/widgets/IntVariableUIProgress.h"

#include "persistence/IntVariable.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

void IntVariableUIProgress::DeclareFields(Fields& aFields)
{
    IntVariableUI::DeclareFields(aFields);
    aFields.Authored("progressImage", progressImage).Authored("maxValue", maxValue);
}

void IntVariableUIProgress::UpdateUI()
{
    Image* fill = progressImage.Get();
    if (!fill || !intVariable) return;
    if (maxValue <= 0) {
        // A zero maximum would divide by zero; the bar stays as it is.
        Log::Warning("IntVariableUIProgress: maxValue must be above 0", this);
        return;
    }
    // Stops the easing towards the previous value, which would otherwise write the same fill.
    Tweens::Kill(fill);
    // Both are cast because integer division would drop the fraction: 30 of 120 gives 0.25, not 0.
    const float target = static_cast<float>(intVariable->Value()) / static_cast<float>(maxValue);
    DOFillAmount(*fill, target, CHANGE_DURATION).SetEase(Ease::InSine);
}
