#include "ui/widgets/LocalizationHelper.h"

std::string LocalizationHelper::GetLocalization(std::string_view aTerm)
{
    return "Localization for " + std::string(aTerm);
}
