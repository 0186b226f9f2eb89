#pragma once
// The consumable buttons' components, and the pooled effects of the consumables: the sparkles of any heal
// on the hero, the aura of the healing draught at the hero's feet and one fireball of the fire rain.
#include <memory>

class SceneObject;

// Each GUID is the MD5 of the template's resource path.
class ConsumableTemplates {
public:
    static constexpr const char* HEAL_EFFECT_PATH = "FX/HealEffect";
    static constexpr const char* HEAL_EFFECT_GUID = "5d0721206698d5439c40a7e429805532";
    static constexpr const char* HEAL_AURA_PATH = "FX/HealAura";
    static constexpr const char* HEAL_AURA_GUID = "a1790d3713dff028b4bfe9e76b015f6d";
    static constexpr const char* FIRE_RAIN_PATH = "FX/FireRainStrike";
    static constexpr const char* FIRE_RAIN_GUID = "45e3543807076c3d1a792a86cbe11aa7";
    static constexpr const char* FIREBALL_SPRITE = "fx/meteor";
    // Over the fighters and their bars, under the flying coins and the dialogs.
    static constexpr int EFFECT_SORTING_ORDER = 25;

    static void Register();
    static std::unique_ptr<SceneObject> BuildHealEffect();
    static std::unique_ptr<SceneObject> BuildHealAura();
    static std::unique_ptr<SceneObject> BuildFireRainStrike();
};
