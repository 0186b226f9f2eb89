#pragma once
// A view template's look, read from content/views/<ViewName>.json: colours, texts, sizes, and the show,
// hide and loop presets by category and name. Every field has a default, so a view without a file still
// builds; an unknown field or a wrong type stops the load with the file and the JSON path.
#include <string>

#include "platform/Color.h"
#include "platform/Fields.h"

struct PresetName {
    std::string category;
    std::string name;
    bool empty() const { return category.empty() || name.empty(); }
    void DeclareFields(Fields& aFields) { aFields.Authored("category", category).Authored("name", name); }
};

struct ViewStyle {
    PresetName show;
    PresetName hide;
    PresetName loop;
    Color background{0.0f, 0.0f, 0.0f, 0.0f};
    Color panel{1.0f, 1.0f, 1.0f, 1.0f};
    Color accent{242.0f / 255.0f, 183.0f / 255.0f, 49.0f / 255.0f, 1.0f};
    Color text{1.0f, 1.0f, 1.0f, 1.0f};
    Color textOutline{43.0f / 255.0f, 29.0f / 255.0f, 20.0f / 255.0f, 1.0f};
    std::string title;
    std::string subtitle;
    std::string button;
    int titleSize = 72;
    int textSize = 44;
    float safeTop = 48.0f;
    float safeBottom = 48.0f;
    float barHeight = 200.0f;
    float width = 900.0f;
    float height = 900.0f;

    void DeclareFields(Fields& aFields);

    // content/views/<aName>.json under the root set here (the game's content directory).
    static void SetContentRoot(std::string aRoot);
    static ViewStyle Load(const std::string& aName);
    static ViewStyle Parse(const std::string& aText, const std::string& aFile);
};
