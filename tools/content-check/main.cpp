// Loads the game's content with the game's own loaders (data assets, UI animation presets, every template,
// then the main scene) and reports every error it finds, each with its file and JSON path. CI runs it; so
// can a designer after editing content.
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "app/GameTypes.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "ui/anim/UIAnimationPresets.h"
#include "util/Strings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
std::vector<std::string> gErrors;

// Runs one stage of the load; its errors are kept and the next stage still runs.
template <class Stage>
bool Check(Stage&& aStage)
{
    try {
        aStage();
        return true;
    } catch (const ContentError& e) {
        for (const std::string& m : e.messages()) gErrors.push_back(m);
        return false;
    }
}
// The fields whose strings a player reads: they hold string-table keys.
bool IsTextField(const std::string& aName)
{
    static const char* const FIELDS[] = {"title", "subtitle", "button", "description", "_title", "_description",
                                         "buyText", "mergeText", "stageFormat"};
    for (const char* f : FIELDS)
        if (aName == f) return true;
    return false;
}

// Every text field of a content file names a key that the table has (in every language, which the table's
// load already checks).
void CheckTextKeys(const std::string& aFile, const nlohmann::json& aNode, const std::string& aPath, std::vector<std::string>& aErrors)
{
    if (aNode.is_object()) {
        for (const auto& [name, value] : aNode.items()) {
            const std::string path = aPath + "/" + name;
            if (value.is_string() && IsTextField(name)) {
                const std::string text = value.get<std::string>();
                if (text.empty()) continue;
                if (!Strings::IsKey(text))
                    aErrors.push_back(aFile + ": " + path + ": \"" + text + "\" is not a string-table key (text/strings.json)");
                else if (!Strings::Has(text))
                    aErrors.push_back(aFile + ": " + path + ": the key \"" + text + "\" is not in text/strings.json");
            } else {
                CheckTextKeys(aFile, value, path, aErrors);
            }
        }
    } else if (aNode.is_array()) {
        for (std::size_t i = 0; i < aNode.size(); ++i) CheckTextKeys(aFile, aNode[i], aPath + "/" + std::to_string(i), aErrors);
    }
}

void CheckStrings(const std::string& aDir)
{
    std::vector<std::string> errors;
    Strings::SetContentRoot(aDir);
    Strings::Load(aDir + "/" + Strings::TABLE_PATH, &errors);
    namespace fs = std::filesystem;
    for (const char* folder : {"data", "views", "ui", "scenes"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(fs::path(aDir) / folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            nlohmann::json doc;
            try {
                std::ifstream in(it->path());
                doc = nlohmann::json::parse(in);
            } catch (const nlohmann::json::exception&) {
                continue;  // the loaders report files that are not JSON
            }
            CheckTextKeys(it->path().filename().string(), doc, "", errors);
        }
    }
    if (!errors.empty()) throw ContentError(errors);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fputs("Usage: forgebound-content-check CONTENT_DIR\n"
                   "Loads the content as the game does and lists every error found.\n"
                   "Exit status: 0 clean, 1 errors were found, 2 a usage error.\n",
                   argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    const std::string dir = argv[1];
    Log::SetConsoleLevel(LogLevel::Warning);
    // Saveable assets read the store when created: give them an empty one, never the player's save.
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    GameApp::UseContentDirectory(dir);
    RegisterGameTypes();
    Check([&] { CheckStrings(dir); });
    Check([&] { AssetRegistry::LoadDirectory(dir + "/data"); });
    Check([&] { UIAnimationPresets::LoadDirectory(dir + "/ui-animations"); });
    // Every template is built once here: a builder's failure is only logged by the game.
    for (const std::string& path : Resources::Paths()) {
        Check([&] {
            LogCapture log;
            if (!Resources::Load(path) || log.Count(LogLevel::Error) > 0)
                throw ContentError("the template \"" + path + "\" does not build");
        });
    }
    Check([&] {
        // The scene runs only on sound content: its components would start on whatever failed to load.
        if (!gErrors.empty()) {
            SceneLoader::ReadFile(dir + "/scenes/main.json");
            return;
        }
        Scene scene;
        scene.MakeActive();
        SceneLoader::LoadFile(scene, dir + "/scenes/main.json");
        scene.Teardown();
    });
    if (!gErrors.empty()) {
        for (const std::string& e : gErrors) std::fprintf(stderr, "content-check: %s\n", e.c_str());
        std::fprintf(stderr, "content-check: %zu error%s\n", gErrors.size(), gErrors.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("content-check: %zu strings in %zu languages, %zu data assets, %d UI animation presets, %zu templates and the main "
                "scene load cleanly.\n",
                Strings::Keys().size(), Strings::Languages().size(), AssetRegistry::Count(), UIAnimationPresets::Count(),
                Resources::Paths().size());
    Prefs::Shutdown();
    Context::Reset();
    return 0;
}
