/*
 * Binds each layout override to its name in scene content; ignoreLayout and the sizes are then
 * read by LayoutUtility and the parent's group.
 */
#include "platform/ui/LayoutElement.h"

void LayoutElement::DeclareFields(Fields& aFields)
{
    aFields.Authored("ignoreLayout", ignoreLayout)
        .Authored("minWidth", minWidth)
        .Authored("minHeight", minHeight)
        .Authored("preferredWidth", preferredWidth)
        .Authored("preferredHeight", preferredHeight)
        .Authored("flexibleWidth", flexibleWidth)
        .Authored("flexibleHeight", flexibleHeight);
}
