// Loads the game's content with the game's own loaders (data assets, then the main scene) and reports the
// first error with its file and JSON path. CI runs it; so can a designer after editing content.
#include <cstdio>
#include <string>

#include "core/GameApp.h"
#include "core/GameTypes.h"
#include "platform/Context.h"
#include "platform/DataAsset.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneLoader.h"
#include "ui/kit/ViewStyle.h"
#include "ui/anim/UIAnimationPresets.h"

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fputs("Usage: forgebound-content-check CONTENT_DIR\n", argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    const std::string dir = argv[1];
    Log::SetConsoleLevel(LogLevel::Warning);
    // Saveable assets read the store when created: give them an empty one, never the player's save.
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    GameApp::UseContentDirectory(dir);
    RegisterGameTypes();
    try {
        AssetRegistry::LoadDirectory(dir + "/data");
        UIAnimationPresets::LoadDirectory(dir + "/ui-animations");
        // Every template is built once here: a builder's failure is only logged by the game.
        for (const std::string& path : Resources::Paths()) {
            LogCapture log;
            if (!Resources::Load(path) || log.Count(LogLevel::Error) > 0) {
                std::fprintf(stderr, "content-check: the template \"%s\" does not build\n", path.c_str());
                return 1;
            }
        }
        Scene scene;
        scene.MakeActive();
        SceneLoader::LoadFile(scene, dir + "/scenes/main.json");
        scene.Teardown();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "content-check: %s\n", e.what());
        return 1;
    }
    std::printf("content-check: %zu data assets, %d UI animation presets, %zu templates and the main scene load cleanly.\n",
                AssetRegistry::Count(), UIAnimationPresets::Count(), Resources::Paths().size());
    Prefs::Shutdown();
    Context::Reset();
    return 0;
}
