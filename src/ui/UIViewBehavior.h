#pragma once
// One of a view's three behaviours (show, hide, loop): the animation it plays, the preset it came from, and
// the start and finish events the view raises around it.
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Fields.h"
#include "ui/anim/UIAnimation.h"

class UIViewBehavior {
public:
    static constexpr bool DEFAULT_AUTO_START_LOOP_ANIMATION = true;
    static constexpr bool DEFAULT_LOAD_SELECTED_PRESET_AT_RUNTIME = false;
    static constexpr bool DEFAULT_INSTANT_ANIMATION = false;
    static const char* DefaultPresetCategory() { return "Uncategorized"; }
    static const char* DefaultPresetName() { return "Default"; }

    UIViewBehavior() = default;
    explicit UIViewBehavior(UIAnimationType aKind) : Animation(aKind) {}

    OwnedEvent<UIViewBehavior> OnStart;
    OwnedEvent<UIViewBehavior> OnFinished;
    std::string PresetCategory = DefaultPresetCategory();
    std::string PresetName = DefaultPresetName();
    bool showDetailInfo = false;
    UIAnimation Animation;
    bool AutoStartLoopAnimation = DEFAULT_AUTO_START_LOOP_ANIMATION;
    bool LoadSelectedPresetAtRuntime = DEFAULT_LOAD_SELECTED_PRESET_AT_RUNTIME;
    bool InstantAnimation = DEFAULT_INSTANT_ANIMATION;

    void CallOnStartEvent();
    void CallOnFinishedEvent();
    // False (and Animation untouched) when the preset database has no such preset for this kind.
    bool LoadPreset();
    bool LoadPreset(const std::string& aCategory, const std::string& aName);
    // The defaults again, with a fresh animation of that kind and no subscribers.
    void Reset(UIAnimationType aKind);

    // Editor lists for this behaviour's kind.
    std::vector<std::string> PresetCategories() const;
    std::vector<std::string> PresetNames() const;

    void DeclareFields(Fields& aFields);
};
