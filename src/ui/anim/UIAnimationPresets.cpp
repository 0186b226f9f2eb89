/*
 * Keeps one list of named animations and fills it from JSON. A directory is read file by file, and
 * each file's text is parsed, checked as a whole and only then added. Lookups and listings scan
 * that same list in order, so load order decides the order in which categories and names come out.
 */
#include "ui/anim/UIAnimationPresets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/Fields.h"

namespace {
struct PresetsState {
    std::vector<UIAnimationPreset> presets;
};
PresetsState& GetPresetsState() { return Context::Get<PresetsState>(); }

// A preset as written in a file: its name and the animation's own fields side by side.
struct PresetEntry {
    std::string name;
    UIAnimation animation;
    void DeclareFields(Fields& aFields)
    {
        // The animation declares its fields on the same object as the name, so the JSON stays
        // flat, with no nested "animation" key.
        aFields.Required("name", name);
        animation.DeclareFields(aFields);
    }
};

struct PresetFile {
    std::string category;
    std::vector<PresetEntry> presets;
    void DeclareFields(Fields& aFields) { aFields.Required("category", category).Required("presets", presets); }
};

// Presets name nothing outside themselves.
class PresetReader final : public FieldReader {
public:
    DataAsset* FindAsset(std::string_view, const std::type_info&) override { return nullptr; }
    EngineObject* FindSceneObject(std::string_view, const std::type_info&) override { return nullptr; }
    bool HasTemplate(std::string_view) override { return false; }
};
} // namespace

void UIAnimationPresets::LoadDirectory(const std::string& aDirectory)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // With the error code passed in, a missing or unreadable directory gives false here instead of
    // throwing.
    if (!fs::is_directory(aDirectory, ec)) return;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(aDirectory, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no set order; sorting makes the load order, and with it the
    // listings, the same on every machine. If a file throws, the presets of the files before it
    // stay loaded.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) LoadFile(f.string());
}

void UIAnimationPresets::LoadFile(const std::string& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    if (!in) throw ContentError(aPath + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str(), aPath);
}

void UIAnimationPresets::LoadText(std::string_view aText, const std::string& aFile)
{
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(aText.begin(), aText.end());
    } catch (const nlohmann::json::exception& e) {
        // Parser errors leave as ContentError with the file's name, so callers have one error type
        // to handle for unreadable, malformed and invalid files.
        throw ContentError(aFile + ": not valid JSON: " + e.what());
    }
    PresetReader reader;
    reader.file = aFile;
    PresetFile file;
    FieldTraits<PresetFile>::Read(file, json, reader);
    if (file.category.empty()) throw ContentError(aFile + ": /category: empty");
    // Check the whole file before adding any of it, so a bad file adds nothing.
    for (std::size_t i = 0; i < file.presets.size(); ++i) {
        const PresetEntry& p = file.presets[i];
        const std::string where = aFile + ": /presets/" + std::to_string(i);
        if (p.name.empty()) throw ContentError(where + "/name: empty");
        // Looks first among the presets already loaded, then among the earlier entries of this
        // file, which are not in the list yet. Name and category may repeat across kinds: a Show
        // and a Hide can both be "Fade".
        bool twice = Find(p.animation.animationType, file.category, p.name) != nullptr;
        for (std::size_t j = 0; j < i && !twice; ++j)
            twice = file.presets[j].name == p.name && file.presets[j].animation.animationType == p.animation.animationType;
        if (twice) throw ContentError(where + "/name: \"" + p.name + "\" is already a preset of this kind in \"" + file.category + "\"");
    }
    for (auto& p : file.presets) Add({file.category, std::move(p.name), std::move(p.animation)});
}

// Unlike LoadText, which refuses a duplicate, this replaces a preset of the same kind, category
// and name. The replacement keeps the old one's place, so the listing order does not change.
void UIAnimationPresets::Add(UIAnimationPreset aPreset)
{
    auto& list = GetPresetsState().presets;
    for (auto& p : list)
        if (p.animation.animationType == aPreset.animation.animationType && p.category == aPreset.category &&
            p.name == aPreset.name) {
            p = std::move(aPreset);
            return;
        }
    list.push_back(std::move(aPreset));
}

void UIAnimationPresets::Clear() { GetPresetsState().presets.clear(); }

// Returns null when nothing matches. The pointer leads into the list's own storage: adding a
// preset may move it and Clear ends it, so copy the animation if it must outlive either.
const UIAnimation* UIAnimationPresets::Find(UIAnimationType aType, std::string_view aCategory, std::string_view aName)
{
    for (const auto& p : GetPresetsState().presets)
        if (p.animation.animationType == aType && p.category == aCategory && p.name == aName) return &p.animation;
    return nullptr;
}

std::vector<std::string> UIAnimationPresets::Categories(UIAnimationType aType)
{
    std::vector<std::string> out;
    for (const auto& p : GetPresetsState().presets)
        if (p.animation.animationType == aType && std::find(out.begin(), out.end(), p.category) == out.end())
            out.push_back(p.category);
    return out;
}

std::vector<std::string> UIAnimationPresets::Names(UIAnimationType aType, std::string_view aCategory)
{
    std::vector<std::string> out;
    for (const auto& p : GetPresetsState().presets)
        if (p.animation.animationType == aType && p.category == aCategory) out.push_back(p.name);
    return out;
}

int UIAnimationPresets::Count() { return static_cast<int>(GetPresetsState().presets.size()); }
