// Loads the game's content with the game's own loaders (data assets, UI animation presets, every template,
// then the main scene) and reports every error it finds, each with its file and JSON path. CI runs it; so
// can a designer after editing content.
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/GameTypes.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "ui/anim/UIAnimationPresets.h"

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
    std::printf("content-check: %zu data assets, %d UI animation presets, %zu templates and the main scene load cleanly.\n",
                AssetRegistry::Count(), UIAnimationPresets::Count(), Resources::Paths().size());
    Prefs::Shutdown();
    Context::Reset();
    return 0;
}
