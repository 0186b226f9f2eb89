/*
 * Calls the skin hook on waking; derived widgets do the work.
 */
#include "ui/widgets/FlexibleUI.h"

#include "ui/widgets/FlexibleUIData.h"

void FlexibleUI::DeclareFields(Fields& aFields) { aFields.Authored("skinData", skinData); }

void FlexibleUI::Awake() { OnSkinUI(); }
