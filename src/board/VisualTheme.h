#pragma once
// The board's look: which animation asset plays under each animation name, which overlay template shows
// each item overlay, which particle template makes each effect, and the tint of frozen items.
#include <vector>

#include "board/AnimationName.h"
#include "platform/Color.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TypeName.h"

class ItemOverlay;
class ParticleSystem;

struct AnimationItem {
    AnimationName name = AnimationName::None;
    DataAsset* animation = nullptr;
    void DeclareFields(Fields& aFields) { aFields.Required("name", name).Authored("animation", animation); }
};

struct ItemOverlayItem {
    OverlayName name = OverlayName::None;
    AssetReference itemOverlayTemplate;
    void DeclareFields(Fields& aFields)
    {
        aFields.Required("name", name).Authored("itemOverlayTemplate", itemOverlayTemplate);
    }
};

struct EffectItem {
    EffectName name = EffectName::None;
    AssetReference effectTemplate;
    void DeclareFields(Fields& aFields) { aFields.Required("name", name).Authored("effectTemplate", effectTemplate); }
};

class VisualTheme : public DataAsset {
public:
    void DeclareFields(Fields& aFields) override;

    // The theme of the game's settings, or null.
    static const VisualTheme* Active();

    // The asset of the first entry with that name, or null.
    DataAsset* GetActiveAnimation(AnimationName aName) const;
    // Null when there is no entry or it holds no asset. An asset of another contract is a content mistake:
    // it is logged as an error and the caller carries on as if there were none.
    template <class T>
    T* GetActiveAnimation(AnimationName aName) const
    {
        DataAsset* asset = GetActiveAnimation(aName);
        if (!asset) return nullptr;
        if (auto* typed = dynamic_cast<T*>(asset)) return typed;
        LogInvalidCast(aName, *asset, TypeName<T>());
        return nullptr;
    }
    // The prototype's overlay of the first entry with that name, or null.
    const ItemOverlay* GetOverlay(OverlayName aName) const;
    const ParticleSystem* GetEffect(EffectName aName) const;

    std::vector<AnimationItem> animations;
    std::vector<ItemOverlayItem> overlays;
    std::vector<EffectItem> effects;
    Color frozenObjectColor = Color::white;

private:
    void LogInvalidCast(AnimationName aName, const DataAsset& aAsset, const std::string& aWanted) const;
};
