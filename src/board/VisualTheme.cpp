/*
 * Looks up the board's visuals by name in the authored lists. Each lookup scans its list from the
 * front, and a miss gives null. Overlays and effects come back as components of a template's
 * prototype, so a lookup creates no object.
 */
#include "board/VisualTheme.h"

#include "board/theme/ItemOverlay.h"
#include "core/GameSettings.h"
#include "core/Settings.h"
#include "platform/ParticleSystem.h"
#include "platform/Text.h"

void VisualTheme::DeclareFields(Fields& aFields)
{
    aFields.Authored("animations", animations)
        .Authored("overlays", overlays)
        .Authored("effects", effects)
        .Authored("frozenObjectColor", frozenObjectColor);
}

const VisualTheme* VisualTheme::Active()
{
    const GameSettings* settings = Settings::GetReference<GameSettings>();
    return settings ? settings->activeVisualTheme : nullptr;
}

DataAsset* VisualTheme::GetActiveAnimation(AnimationName aName) const
{
    for (const AnimationItem& entry : animations)
        if (entry.name == aName) return entry.animation;
    return nullptr;
}

const ItemOverlay* VisualTheme::GetOverlay(OverlayName aName) const
{
    for (const ItemOverlayItem& entry : overlays) {
        if (entry.name != aName) continue;
        // The first match ends the search even when it has no prototype or no overlay component: a
        // later entry of the same name is not tried.
        const SceneObject* prototype = entry.itemOverlayTemplate.Prototype();
        return prototype ? prototype->GetComponent<ItemOverlay>() : nullptr;
    }
    return nullptr;
}

const ParticleSystem* VisualTheme::GetEffect(EffectName aName) const
{
    for (const EffectItem& entry : effects) {
        if (entry.name != aName) continue;
        const SceneObject* prototype = entry.effectTemplate.Prototype();
        return prototype ? prototype->GetComponent<ParticleSystem>() : nullptr;
    }
    return nullptr;
}

// Called by the typed GetActiveAnimation once its dynamic_cast has failed. typeid on the reference
// gives the asset's real class, so the message names that rather than DataAsset.
void VisualTheme::LogInvalidCast(AnimationName aName, const DataAsset& aAsset, const std::string& aWanted) const
{
    const int i = static_cast<int>(aName);
    // The range test guards the names array: with a count of 5, values 0 to 4 index it, while -1
    // or 5 prints "?".
    const char* name = i >= 0 && i < EnumNames<AnimationName>::count ? EnumNames<AnimationName>::names[i] : "?";
    Log::Error(Format("Visual theme {0}: the {1} animation {2} is a {3}, not a {4}", this->name(), name, aAsset.name(),
                      DemangledName(typeid(aAsset)), aWanted));
}
