#pragma once
// Object templates: prototypes built once from code (and their JSON data), registered by resource path
// ("UI/ShopView/ShopView") or by asset reference (a GUID string). A prototype is dormant: it lives in no
// scene and runs no lifecycle; the game instantiates copies of it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Task.h"

class Resources {
public:
    using Builder = std::function<std::unique_ptr<SceneObject>()>;

    // A template at a resource path; it is built the first time it is loaded.
    static void Register(std::string aPath, Builder aBuilder);
    static bool Has(std::string_view aPath);
    // The prototype, or null (and a logged error) when nothing is registered at that path.
    static const SceneObject* Load(std::string_view aPath);
    // A prototype's component of type T (on its root, else the first among its children).
    template <class T>
    static const T* Load(std::string_view aPath)
    {
        const SceneObject* p = Load(aPath);
        if (!p) return nullptr;
        if (const T* t = p->GetComponent<T>()) return t;
        return p->GetComponentInChildren<T>(true);
    }
    static std::vector<std::string> Paths();

    // Asset references: a GUID names a registered resource path.
    static void RegisterGuid(std::string aGuid, std::string aPath);
    static bool HasGuid(std::string_view aGuid);
    static std::string PathOfGuid(std::string_view aGuid);
};

// A reference to an asset by GUID, as content writes it.
struct AssetReference {
    std::string guid;

    bool RuntimeKeyIsValid() const { return !guid.empty() && Resources::HasGuid(guid); }
    const SceneObject* Prototype() const;
    // Completes on a later frame, never inside the call; null when the reference is not valid.
    Task<SceneObject*> InstantiateAsync(SceneObject* aParent = nullptr) const;
    // The object made by InstantiateAsync goes away.
    static void ReleaseInstance(SceneObject* aInstance);

    bool operator==(const AssetReference&) const = default;
};

template <>
struct FieldTraits<AssetReference> {
    static void Read(AssetReference& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const AssetReference& aSrc, nlohmann::json& aOut);
};
