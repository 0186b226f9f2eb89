#pragma once
// Sprites named by asset reference: a GUID registered against a sprite path under content/sprites. A load
// completes on a later frame, never inside the call, and a loaded sprite stays loaded; asking again while a
// load is under way shares it.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Resources.h"
#include "platform/Task.h"
#include "platform/render/Sprite.h"

class SpriteAssets {
public:
    // The state of one reference's load; shared by everyone who asked for it.
    struct Load {
        bool done = false;
        const Sprite* sprite = nullptr;  // null once done when the sprite could not be read
    };

    static void RegisterGuid(std::string aGuid, std::string aSpritePath);
    static bool HasGuid(std::string_view aGuid);
    static std::string PathOfGuid(std::string_view aGuid);

    // The load of that reference, under way or done; null when it was never asked for.
    static std::shared_ptr<const Load> Find(const AssetReference& aReference);
    // Starts the load (or joins the one there is) and waits for it; null for a reference naming no sprite.
    static Task<const Sprite*> LoadAsync(const AssetReference& aReference);
};
