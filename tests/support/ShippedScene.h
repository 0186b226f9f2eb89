#pragma once
// The shipped content's data and scene loaded into a test's own scene, on a save kept in memory, for tests
// that read the content without booting the game.
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "core/GameApp.h"
#include "platform/DataAsset.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneLoader.h"

// Returns the content directory it read.
inline std::string LoadShippedScene(Scene& aScene)
{
    Prefs::Use(std::make_unique<MemoryPrefsStore>());
    RegisterGameTypes();
    const std::string content = GameApp::DefaultContentDir();
    AssetRegistry::LoadDirectory(content + "/data");
    SceneLoader::LoadFile(aScene, content + "/scenes/main.json");
    return content;
}
