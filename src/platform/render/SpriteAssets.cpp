/*
 * Maps GUIDs to sprite paths and shares one load per GUID among all who ask for it. LoadAsync
 * starts a detached coroutine for the first request, and every caller, first or later, polls the
 * same Load until it is done. The finished Load stays in the map, so later requests for that GUID
 * return its result without waiting.
 */
#include "platform/render/SpriteAssets.h"

#include <map>

#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/render/Sprites.h"

namespace {
struct SpriteAssetState {
    std::map<std::string, std::string, std::less<>> paths;
    std::map<std::string, std::shared_ptr<SpriteAssets::Load>, std::less<>> loads;
};
SpriteAssetState& GetSpriteAssetState() { return Context::Get<SpriteAssetState>(); }

// Not owned by whoever asked first: a requester that goes away must not strand the others' wait.
Task<void> RunLoad(std::string aGuid, std::shared_ptr<SpriteAssets::Load> aLoad)
{
    // Waiting first keeps the sprite file from being read inside the call that asked for it.
    co_await Tasks::NextFrame();
    const std::string path = SpriteAssets::PathOfGuid(aGuid);
    if (path.empty())
        Log::Error("Cannot load sprite reference \"" + aGuid + "\": nothing is registered for it");
    else
        aLoad->sprite = Sprites::Get(path);
    // Set after the sprite and on failure too, since waiters loop until they see it.
    aLoad->done = true;
}
} // namespace

void SpriteAssets::RegisterGuid(std::string aGuid, std::string aSpritePath)
{
    GetSpriteAssetState().paths[std::move(aGuid)] = std::move(aSpritePath);
}

bool SpriteAssets::HasGuid(std::string_view aGuid) { return GetSpriteAssetState().paths.find(aGuid) != GetSpriteAssetState().paths.end(); }

std::string SpriteAssets::PathOfGuid(std::string_view aGuid)
{
    auto it = GetSpriteAssetState().paths.find(aGuid);
    return it == GetSpriteAssetState().paths.end() ? std::string() : it->second;
}

std::shared_ptr<const SpriteAssets::Load> SpriteAssets::Find(const AssetReference& aReference)
{
    auto it = GetSpriteAssetState().loads.find(aReference.guid);
    return it == GetSpriteAssetState().loads.end() ? nullptr : it->second;
}

Task<const Sprite*> SpriteAssets::LoadAsync(const AssetReference& aReference)
{
    std::shared_ptr<const Load> load = Find(aReference);
    if (!load) {
        auto fresh = std::make_shared<Load>();
        // Stored before the load starts, so a second request for this GUID finds it and joins.
        GetSpriteAssetState().loads[aReference.guid] = fresh;
        RunLoad(aReference.guid, fresh).Forget();
        load = fresh;
    }
    while (!load->done) co_await Tasks::NextFrame();
    co_return load->sprite;
}
