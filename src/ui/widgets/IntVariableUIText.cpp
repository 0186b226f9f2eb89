/*
 * Writes the saved integer to its label on each redraw, leaving the label alone when it or the
 * variable is absent; the rounded flag alone picks the form.
 */
#include "ui/widgets/IntVariableUIText.h"

#include "persistence/IntVariable.h"
#include "platform/ui/Text.h"
#include "util/IntExtension.h"
#include "platform/Text.h"

void IntVariableUIText::DeclareFields(Fields& aFields)
{
    IntVariableUI::DeclareFields(aFields);
    aFields.Authored("rounded", rounded).Authored("countText", countText);
}

void IntVariableUIText::UpdateUI()
{
    Text* label = countText.Get();
    if (!label || !intVariable) return;
    const int value = intVariable->Value();
    label->SetText(rounded ? IntExtension::Round(value) : ToText(value));
}
