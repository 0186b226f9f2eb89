#pragma once
// Data assets: typed records loaded once from content/data/*.json and owned by the registry for the life of
// the game. Components point at them. The file's stem is the asset's name (save keys are built from it).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Fields.h"

// Where an asset's own rules (beyond each field's type and range) report a fault: the message names the
// asset's file and the JSON path given, like a type error.
class ContentCheck {
public:
    ContentCheck(std::string aFile, FieldReader& aReader) : _file(std::move(aFile)), _reader(aReader) {}
    // aJsonPath as in the file: "/items" or "/spawnChains/0".
    void Error(std::string_view aJsonPath, std::string_view aMessage);

private:
    std::string _file;
    FieldReader& _reader;
};

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string aName) { _name = std::move(aName); }
    // Resource path without extension, relative to the data folder ("Vendrel/AdSettings").
    const std::string& path() const { return _path; }
    void SetPath(std::string aPath) { _path = std::move(aPath); }

    virtual void DeclareFields(Fields& /*aFields*/) {}
    // Rules that span fields or assets, run once every asset of a content load was read and resolved and
    // before any OnCreated. Fields that failed to read hold their defaults here.
    virtual void Validate(ContentCheck& /*aCheck*/) const {}
    // After every asset of the load was read and resolved (saveable assets read their saved fields here).
    virtual void OnCreated() {}
    virtual void OnEnabled() {}

private:
    friend class AssetRegistry;
    std::string _name;
    std::string _path;
};

class AssetRegistry {
public:
    template <class T>
    static void RegisterType(std::string aTypeName)
    {
        RegisterFactory(std::move(aTypeName), std::type_index(typeid(T)),
                        []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); });
    }
    static bool HasType(std::string_view aTypeName);

    // Loads every *.json below aDirectory in two phases: construct every asset, then read fields and resolve
    // references; then every asset's Validate, then each asset's OnCreated. Every error is found before the
    // load stops: the ContentError thrown carries them all, each naming its file and JSON path.
    static void LoadDirectory(const std::string& aDirectory);
    // Same, for documents given in memory: (name or path, JSON text).
    static void LoadDocuments(const std::vector<std::pair<std::string, std::string>>& aDocuments);

    // An asset made in code (tests, defaults); its OnCreated runs now.
    static DataAsset& Add(std::unique_ptr<DataAsset> aAsset, std::string aName);
    template <class T>
    static T& Create(std::string aName)
    {
        return static_cast<T&>(Add(std::make_unique<T>(), std::move(aName)));
    }

    static DataAsset* Find(std::string_view aName);
    static DataAsset* FindByPath(std::string_view aPath);
    template <class T>
    static T* Find(std::string_view aName)
    {
        return dynamic_cast<T*>(Find(aName));
    }
    // The first asset whose exact type is T.
    template <class T>
    static T* FindFirstOfExactType()
    {
        for (DataAsset* a : All())
            if (typeid(*a) == typeid(T)) return static_cast<T*>(a);
        return nullptr;
    }
    static std::vector<DataAsset*> All();
    static std::size_t Count();

private:
    static void RegisterFactory(std::string aTypeName, std::type_index aType, std::unique_ptr<DataAsset> (*aCreate)());
};
