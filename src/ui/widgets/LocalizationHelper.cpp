/*
 * Hands the term straight to the string table and returns its answer.
 */
#include "ui/widgets/LocalizationHelper.h"

#include "util/Strings.h"

std::string LocalizationHelper::GetLocalization(std::string_view aTerm) { return Strings::Get(aTerm); }
