/*
 * Turns a view's JSON file into a ViewStyle: Load builds the path from a content root kept in the
 * Context, reads the whole file and passes the text to Parse, which reads it over a default style.
 * SetContentRoot has to run before Load, since an empty root yields plain defaults, as does a file
 * that can't be opened. Text that isn't valid JSON throws ContentError instead.
 */
#include "ui/kit/ViewStyle.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/MathFields.h"

namespace {
struct StyleState {
    std::string root;
};

// A style names nothing outside itself.
class StyleReader final : public FieldReader {
public:
    DataAsset* FindAsset(std::string_view, const std::type_info&) override { return nullptr; }
    EngineObject* FindSceneObject(std::string_view, const std::type_info&) override { return nullptr; }
    bool HasTemplate(std::string_view) override { return false; }
};
} // namespace

// The strings are the keys used in the JSON files, so renaming one means changing the content with
// it.
void ViewStyle::DeclareFields(Fields& aFields)
{
    aFields.Authored("show", show)
        .Authored("hide", hide)
        .Authored("loop", loop)
        .Authored("background", background)
        .Authored("panel", panel)
        .Authored("accent", accent)
        .Authored("text", text)
        .Authored("textOutline", textOutline)
        .Authored("title", title)
        .Authored("subtitle", subtitle)
        .Authored("button", button)
        .Authored("titleSize", titleSize)
        .Authored("textSize", textSize)
        .Authored("safeTop", safeTop)
        .Authored("safeBottom", safeBottom)
        .Authored("barHeight", barHeight)
        .Authored("width", width)
        .Authored("height", height);
}

void ViewStyle::SetContentRoot(std::string aRoot) { Context::Get<StyleState>().root = std::move(aRoot); }

ViewStyle ViewStyle::Load(const std::string& aName)
{
    const std::string& root = Context::Get<StyleState>().root;
    if (root.empty()) return {};
    const std::string path = root + "/views/" + aName + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

ViewStyle ViewStyle::Parse(const std::string& aText, const std::string& aFile)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(aText);
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(aFile + ": not valid JSON: " + e.what());
    }
    StyleReader reader;
    // Set before reading, so that errors raised on a field can name the file.
    reader.file = aFile;
    // Starts from the member defaults, which is what a field absent from the JSON keeps.
    ViewStyle style;
    FieldTraits<ViewStyle>::Read(style, json, reader);
    return style;
}
