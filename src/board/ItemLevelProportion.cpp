/*
 * Computes level weights and leaves the draw to RandomByPercent.
 */
#include "board/ItemLevelProportion.h"

#include <algorithm>

#include "platform/Mathf.h"
#include "util/RandomByPercent.h"

std::vector<int> ItemLevelProportion::Weights(const std::vector<int>& aLevels)
{
    long long sum = 0;
    for (int level : aLevels) sum += level;
    // Levels 1, 2, 3, 4 sum to 10, giving 10, 20, 30, 40. Rounding down can leave the total under
    // 100: levels 1 and 2 give 33 and 66.
    const float w = 100.0f / static_cast<float>(sum);
    std::vector<int> weights;
    weights.reserve(aLevels.size());
    for (int level : aLevels) weights.push_back(Mathf::FloorToInt(w * static_cast<float>(level)));
    // Reversed, the weights are 40, 30, 20, 10 for levels 1 to 4. This favours low levels only if
    // aLevels is in ascending order.
    std::reverse(weights.begin(), weights.end());
    return weights;
}

int ItemLevelProportion::GetLevel(const std::vector<int>& aLevels) const
{
    return RandomByPercent::SelectItem(aLevels, Weights(aLevels));
}

std::string ItemLevelProportion::GetInfo() const
{
    return "Вернет случайный уровень из списка доступных но в зависимости от уровня (у более низких уровней больше шанс)";
}
