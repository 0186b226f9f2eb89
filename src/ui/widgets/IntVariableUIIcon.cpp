/*
 * Uses the saved integer as an index into the icon list, held within its bounds.
 */
#include "ui/widgets/IntVariableUIIcon.h"

#include <algorithm>

#include "persistence/IntVariable.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

void IntVariableUIIcon::DeclareFields(Fields& aFields)
{
    IntVariableUI::DeclareFields(aFields);
    aFields.Authored("image", image).Authored("icons", icons);
}

void IntVariableUIIcon::UpdateUI()
{
    Image* target = image.Get();
    if (!target || !intVariable) return;
    if (icons.empty()) {
        target->sprite = nullptr;
        return;
    }
    // Needs a non-empty list. With three icons last is 2, so a value of 7 shows icon 2 and -1
    // shows icon 0.
    const int last = static_cast<int>(icons.size()) - 1;
    target->sprite = icons[static_cast<std::size_t>(std::clamp(intVariable->Value(), 0, last))];
}
