/*
 * Picks a level through CommonExtensions::GetRandom, testing for an empty list first so that -1
 * can mean no level.
 */
#include "board/RandomItemLevel.h"

#include "util/CommonExtensions.h"

int RandomItemLevel::GetLevel(const std::vector<int>& aLevels) const
{
    if (aLevels.empty()) return -1;
    return CommonExtensions::GetRandom(aLevels);
}

std::string RandomItemLevel::GetInfo() const { return "Вернет случайный уровень из списка доступных"; }
