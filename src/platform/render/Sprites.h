#pragma once
// The sprite registry: SVG files under <content root>/sprites, looked up by path without extension. Each file
// is read once; the registry owns the sprites until the context is reset.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

class Sprites {
public:
    // Default: ContentPaths::Default(); the game sets its content folder (--content) at boot.
    static void SetContentRoot(std::string aRoot);
    static const std::string& contentRoot();

    // Loads on first use; null (and a logged error, once per path) when there is no such sprite.
    static const Sprite* Get(std::string_view aPath);
    static bool Exists(std::string_view aPath);
    // A sprite from SVG text in memory (generated art, tests); replaces nothing already registered.
    static const Sprite* Add(std::string aPath, std::string aSvg);
    static std::size_t LoadedCount();
};
