#pragma once
// The board panel's own English texts, in one place.
namespace BoardPanelTexts {
// {0} damage per shot, {1} shots per second, {2} damage per second.
inline constexpr const char* WEAPON_NUMBERS = "Damage {0} · {1} shots/s · {2} damage/s";
// {0} the next level's weapon, then its numbers as above.
inline constexpr const char* NEXT_LEVEL = "Next level, {0}: damage {1} · {2} shots/s · {3} damage/s";
inline constexpr const char* TOP_LEVEL = "No weapon comes after this one.";
} // namespace BoardPanelTexts
