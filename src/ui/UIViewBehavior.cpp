/*
 * Swaps a behaviour's animation for a stored preset, raises its two events and declares its
 * fields; the kind held in Animation decides which presets every lookup here can reach.
 */
#include "ui/UIViewBehavior.h"

#include "ui/anim/UIAnimationPresets.h"

void UIViewBehavior::CallOnStartEvent()
{
    if (OnStart.Count() > 0) OnStart.Invoke();
}

void UIViewBehavior::CallOnFinishedEvent()
{
    if (OnFinished.Count() > 0) OnFinished.Invoke();
}

// The arguments alias the members, so on success both names are simply assigned to themselves.
bool UIViewBehavior::LoadPreset() { return LoadPreset(PresetCategory, PresetName); }

bool UIViewBehavior::LoadPreset(const std::string& aCategory, const std::string& aName)
{
    const UIAnimation* preset = UIAnimationPresets::Find(Animation.animationType, aCategory, aName);
    if (!preset) return false;
    // Copied by value, so later edits to Animation leave the stored preset alone; the names change
    // only after a successful lookup.
    Animation = *preset;
    PresetCategory = aCategory;
    PresetName = aName;
    return true;
}

void UIViewBehavior::Reset(UIAnimationType aKind)
{
    OnStart.Clear();
    OnFinished.Clear();
    // Only the names are set: no preset is loaded, and Animation is built afresh below.
    PresetCategory = DefaultPresetCategory();
    PresetName = DefaultPresetName();
    showDetailInfo = false;
    Animation = UIAnimation(aKind);
    AutoStartLoopAnimation = DEFAULT_AUTO_START_LOOP_ANIMATION;
    LoadSelectedPresetAtRuntime = DEFAULT_LOAD_SELECTED_PRESET_AT_RUNTIME;
    InstantAnimation = DEFAULT_INSTANT_ANIMATION;
}

std::vector<std::string> UIViewBehavior::PresetCategories() const
{
    return UIAnimationPresets::Categories(Animation.animationType);
}

std::vector<std::string> UIViewBehavior::PresetNames() const
{
    // Follows the current PresetCategory, so set that first.
    return UIAnimationPresets::Names(Animation.animationType, PresetCategory);
}

void UIViewBehavior::DeclareFields(Fields& aFields)
{
    // OnStart and OnFinished are not declared here.
    aFields.Authored("PresetCategory", PresetCategory)
        .Authored("PresetName", PresetName)
        .Authored("showDetailInfo", showDetailInfo)
        .Authored("Animation", Animation)
        .Authored("AutoStartLoopAnimation", AutoStartLoopAnimation)
        .Authored("LoadSelectedPresetAtRuntime", LoadSelectedPresetAtRuntime)
        .Authored("InstantAnimation", InstantAnimation);
}
