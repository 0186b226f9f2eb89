#pragma once
// The consumable buttons' components, and the pooled effects of the consumables: the sparkles of any heal
// on the hero, the aura of the healing draught at the hero's feet and one fireball of the fire rain.
#include <memory>

class SceneObject;

class ConsumableTemplates {
public:
    static constexpr const char* HEAL_SPARKLES_PATH = "FX/HealSparkles";
    static constexpr const char* HEAL_SPARKLES_GUID = "6a1f0c9e53b24d7e8f4a2c61b07d93e5";
    static constexpr const char* HEAL_AURA_PATH = "FX/HealAura";
    static constexpr const char* HEAL_AURA_GUID = "c4e87b2d19f6430a9b5e7d2f8a1c6b04";
    static constexpr const char* FIRE_RAIN_PATH = "FX/FireRainStrike";
    static constexpr const char* FIRE_RAIN_GUID = "2d9b4f7a61c84e35a0f3b8e6c5d17a92";
    static constexpr const char* FIREBALL_SPRITE = "fx/meteor";
    // Over the fighters and their bars, under the flying coins and the dialogs.
    static constexpr int EFFECT_SORTING_ORDER = 25;

    static void Register();
    static std::unique_ptr<SceneObject> BuildHealSparkles();
    static std::unique_ptr<SceneObject> BuildHealAura();
    static std::unique_ptr<SceneObject> BuildFireRainStrike();
};
