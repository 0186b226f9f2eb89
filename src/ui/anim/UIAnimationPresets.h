#pragma once
// Named animations by kind, category and name, loaded from content/ui-animations/*.json: each file is one
// category, {"category": "Slide", "presets": [{"name": "SlideFromBottom", "animationType": "Show",
// "move": {...}, "rotate": {...}, "scale": {...}, "fade": {...}}, …]}. A malformed file, an unknown field or a
// preset named twice for one kind stops the load with the file and the JSON path.
#include <string>
#include <string_view>
#include <vector>

#include "ui/anim/UIAnimation.h"

struct UIAnimationPreset {
    std::string category;
    std::string name;
    UIAnimation animation;
};

class UIAnimationPresets {
public:
    static constexpr const char* DEFAULT_CATEGORY = "Uncategorized";
    static constexpr const char* DEFAULT_NAME = "Default";

    // Every *.json in aDirectory, in name order; a missing directory loads nothing.
    static void LoadDirectory(const std::string& aDirectory);
    static void LoadFile(const std::string& aPath);
    // Parses one file's text; aFile names it in errors.
    static void LoadText(std::string_view aText, const std::string& aFile);
    static void Add(UIAnimationPreset aPreset);
    static void Clear();

    static const UIAnimation* Find(UIAnimationType aType, std::string_view aCategory, std::string_view aName);
    // In first-loaded order; empty when the kind has none.
    static std::vector<std::string> Categories(UIAnimationType aType);
    static std::vector<std::string> Names(UIAnimationType aType, std::string_view aCategory);
    static int Count();
};
