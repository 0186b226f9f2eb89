/*
 * Keeps two tables in the context: resource paths with their builders and cached prototypes, and
 * GUIDs that name those paths. Load runs a builder on first use and hands out the same prototype
 * afterwards. An AssetReference goes from GUID to path to Load, then instantiates a copy a frame
 * later. The field traits move the GUID to and from JSON.
 */
#include "platform/Resources.h"

#include <map>
#include <nlohmann/json.hpp>

#include "platform/Context.h"
#include "platform/Instantiate.h"
#include "platform/Log.h"

namespace {
struct Entry {
    Resources::Builder builder;
    std::unique_ptr<SceneObject> prototype;
    bool building = false;
};
struct ResourceState {
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, std::string, std::less<>> guids;
};
ResourceState& GetResourceState() { return Context::Get<ResourceState>(); }
} // namespace

// Registering a path again replaces its builder and frees the cached prototype, so pointers that
// Load returned earlier for that path must not be used any more.
void Resources::Register(std::string aPath, Builder aBuilder)
{
    auto& e = GetResourceState().entries[std::move(aPath)];
    e.builder = std::move(aBuilder);
    e.prototype.reset();
}

bool Resources::Has(std::string_view aPath) { return GetResourceState().entries.find(aPath) != GetResourceState().entries.end(); }

const SceneObject* Resources::Load(std::string_view aPath)
{
    auto& entries = GetResourceState().entries;
    auto it = entries.find(aPath);
    if (it == entries.end()) {
        Log::Error("No resource at \"" + std::string(aPath) + "\"");
        return nullptr;
    }
    // Map nodes stay put on insertion, so this reference survives a builder that registers or
    // loads other resources.
    Entry& e = it->second;
    if (!e.prototype) {
        // Catches cycles: if A's builder loads B and B's builder loads A, the inner load of A gets
        // null instead of recursing without end.
        if (e.building) {
            Log::Error("Resource \"" + std::string(aPath) + "\" refers to itself while it is built");
            return nullptr;
        }
        e.building = true;
        try {
            e.prototype = e.builder ? e.builder() : nullptr;
        } catch (const std::exception& ex) {
            Log::Error("Building resource \"" + std::string(aPath) + "\" failed: " + ex.what());
        }
        e.building = false;
        // A failed build is not remembered, so the next Load runs the builder again.
        if (!e.prototype) return nullptr;
    }
    return e.prototype.get();
}

std::vector<std::string> Resources::Paths()
{
    std::vector<std::string> out;
    for (auto& [k, v] : GetResourceState().entries) out.push_back(k);
    return out;
}

void Resources::RegisterGuid(std::string aGuid, std::string aPath) { GetResourceState().guids[std::move(aGuid)] = std::move(aPath); }

// Both steps must hold: the GUID is known and the path it names is registered. The two can be
// registered in either order.
bool Resources::HasGuid(std::string_view aGuid)
{
    auto it = GetResourceState().guids.find(aGuid);
    return it != GetResourceState().guids.end() && Has(it->second);
}

std::string Resources::PathOfGuid(std::string_view aGuid)
{
    auto it = GetResourceState().guids.find(aGuid);
    return it == GetResourceState().guids.end() ? std::string() : it->second;
}

const SceneObject* AssetReference::Prototype() const
{
    if (!RuntimeKeyIsValid()) return nullptr;
    return Resources::Load(Resources::PathOfGuid(guid));
}

Task<SceneObject*> AssetReference::InstantiateAsync(SceneObject* aParent) const
{
    // Copied into the coroutine frame before the wait, since this AssetReference may be gone on
    // resumption. The parent is held as a Ref for the same reason.
    const std::string key = guid;
    Ref<SceneObject> parent(aParent);
    const bool hadParent = aParent != nullptr;
    co_await Tasks::NextFrame();
    AssetReference ref{key};
    const SceneObject* proto = ref.Prototype();
    if (!proto) {
        Log::Error("Cannot instantiate asset reference \"" + key + "\": nothing is registered for it");
        co_return nullptr;
    }
    // Without hadParent, a parent destroyed during the wait would look like no parent at all, and
    // the copy would be made at the root.
    if (hadParent && !parent) co_return nullptr;  // the parent went away while we waited
    co_return &Instantiate(*proto, parent.Get());
}

void AssetReference::ReleaseInstance(SceneObject* aInstance)
{
    if (aInstance) Destroy(aInstance);
}

void FieldTraits<AssetReference>::Read(AssetReference& aDst, const nlohmann::json& aJson, FieldReader& aReader)
{
    if (aJson.is_null()) {
        aDst.guid.clear();
        return;
    }
    fields_detail::ExpectType(aJson, fields_detail::JsonType::String, "an asset reference", aReader);
    aDst.guid = aJson.get<std::string>();
    // An empty string is accepted as an unset reference; any other GUID has to be known to the
    // reader.
    if (!aDst.guid.empty() && !aReader.HasTemplate(aDst.guid))
        aReader.Fail("asset reference \"" + aDst.guid + "\" names nothing");
}

void FieldTraits<AssetReference>::Write(const AssetReference& aSrc, nlohmann::json& aOut) { aOut = aSrc.guid; }
