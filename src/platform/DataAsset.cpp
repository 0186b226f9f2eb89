/*
 * Builds data assets from JSON and keeps them findable by name and by path. Files on disk and
 * documents in memory are both parsed into a list that goes through the same phases: construct,
 * read fields, validate, then run the creation hooks. Problems are gathered in one reader along
 * the way, so a single load can report many of them. The registry state lives in Context, so a
 * reset drops the factories along with the assets.
 */
#include "platform/DataAsset.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Context.h"
#include "platform/Resources.h"
#include "platform/render/SpriteAssets.h"

namespace {
struct Factory {
    std::type_index type;
    std::unique_ptr<DataAsset> (*create)();
};
// The assets list owns the objects and both maps only point at them. Growing the list moves the
// owning pointers, not the assets, so the map entries stay valid.
struct RegistryState {
    std::map<std::string, Factory, std::less<>> factories;
    std::vector<std::unique_ptr<DataAsset>> assets;  // load order
    std::map<std::string, DataAsset*, std::less<>> byName;
    std::map<std::string, DataAsset*, std::less<>> byPath;
};
RegistryState& GetRegistryState() { return Context::Get<RegistryState>(); }

class AssetReader final : public FieldReader {
public:
    DataAsset* FindAsset(std::string_view aName, const std::type_info&) override { return AssetRegistry::Find(aName); }
    // Data files are read apart from any scene, so a reference to a scene object finds nothing
    // here.
    EngineObject* FindSceneObject(std::string_view, const std::type_info&) override { return nullptr; }
    // A template key may be a resource guid, a resource key or a sprite guid; one match is enough.
    bool HasTemplate(std::string_view aKey) override { return Resources::HasGuid(aKey) || Resources::Has(aKey) || SpriteAssets::HasGuid(aKey); }
};

struct Document {
    std::string path;  // relative, no extension
    std::string file;  // for messages
    nlohmann::json json;
    DataAsset* asset = nullptr;
};

std::string StemOf(const std::string& aPath)
{
    // "enemies/slime" gives "slime", and a path without a slash is its own name.
    const auto slash = aPath.find_last_of('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}

void LoadParsed(std::vector<Document>& aDocs, AssetReader& aReader)
{
    auto& s = GetRegistryState();
    // Phase 1: construct every asset, so references between them resolve in any order. A file that cannot
    // make its asset is noted and left out of the later phases.
    for (auto& d : aDocs) {
        if (!d.json.is_object()) {
            // A discarded document failed to parse and its error is already noted, so it is passed
            // over without a second message.
            if (!d.json.is_discarded()) aReader.Note(d.file + ": /: expected an object");
            continue;
        }
        auto t = d.json.find("type");
        if (t == d.json.end() || !t->is_string()) {
            aReader.Note(d.file + ": /type: missing or not a string");
            continue;
        }
        const std::string type = t->get<std::string>();
        auto f = s.factories.find(type);
        if (f == s.factories.end()) {
            aReader.Note(d.file + ": /type: unknown asset type \"" + type + "\"");
            continue;
        }
        const std::string name = StemOf(d.path);
        // Names leave out the folder, so "a/sword" and "b/sword" clash: the first one loaded keeps
        // the name and the second is reported.
        if (s.byName.count(name)) {
            aReader.Note(d.file + ": an asset named \"" + name + "\" already exists");
            continue;
        }
        auto asset = f->second.create();
        asset->SetName(name);
        asset->SetPath(d.path);
        // The plain pointers are taken before the move below, which leaves the local asset empty.
        d.asset = asset.get();
        s.byName[name] = asset.get();
        s.byPath[d.path] = asset.get();
        s.assets.push_back(std::move(asset));
    }
    // Phase 2: fields and references.
    std::vector<bool> readCleanly(aDocs.size(), false);
    for (std::size_t i = 0; i < aDocs.size(); ++i) {
        Document& d = aDocs[i];
        if (!d.asset) continue;
        aReader.file = d.file;
        // The reader is shared by all documents, so only a change in its error count tells whether
        // this one failed.
        const std::size_t errorsBefore = aReader.Errors().size();
        JsonFieldLoader loader(d.json, aReader, {"type"});
        Fields f(loader);
        d.asset->DeclareFields(f);
        loader.Finish();
        readCleanly[i] = aReader.Errors().size() == errorsBefore;
    }
    // Only assets read cleanly: a field that failed holds its default, and judging that would only repeat
    // the error in other words.
    for (std::size_t i = 0; i < aDocs.size(); ++i) {
        if (!readCleanly[i]) continue;
        ContentCheck check(aDocs[i].file, aReader);
        aDocs[i].asset->Validate(check);
    }
    // Must come before the hooks: each document left without an asset has noted an error, so
    // getting past this line means every d.asset below is set.
    aReader.ThrowCollected();
    // Hooks wait until all fields are read, so one asset's hook can use the fields of another,
    // even one later in the list.
    for (auto& d : aDocs) {
        d.asset->OnCreated();
        d.asset->OnEnabled();
    }
}
} // namespace

void AssetRegistry::RegisterFactory(std::string aTypeName, std::type_index aType, std::unique_ptr<DataAsset> (*aCreate)())
{
    // Registering a type name again replaces its factory.
    GetRegistryState().factories.insert_or_assign(std::move(aTypeName), Factory{aType, aCreate});
}

bool AssetRegistry::HasType(std::string_view aTypeName) { return GetRegistryState().factories.find(aTypeName) != GetRegistryState().factories.end(); }

void ContentCheck::Error(std::string_view aJsonPath, std::string_view aMessage)
{
    // An empty JSON path is shown as "/", the document root, giving "file: /: message".
    _reader.Note(_file + ": " + (aJsonPath.empty() ? std::string("/") : std::string(aJsonPath)) + ": " + std::string(aMessage));
}

void AssetRegistry::LoadDirectory(const std::string& aDirectory)
{
    namespace fs = std::filesystem;
    std::vector<Document> docs;
    std::error_code ec;
    if (!fs::is_directory(aDirectory, ec)) throw ContentError(aDirectory + ": the data folder does not exist");
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(aDirectory, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory walks have no fixed order. Sorting makes the load order, the order of messages and
    // the winner of a name clash repeatable.
    std::sort(files.begin(), files.end());
    AssetReader reader;
    reader.CollectErrors(true);
    for (const auto& p : files) {
        Document d;
        d.file = p.string();
        // The walk spells every file under aDirectory as given: no need to resolve links (a readlink per
        // part of the path, for every file, at every start).
        fs::path rel = p.lexically_relative(aDirectory);
        // With "data" as the directory, "data/enemies/slime.json" becomes "enemies/slime". The
        // generic form uses forward slashes, which StemOf splits on.
        rel.replace_extension();
        d.path = rel.generic_string();
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        try {
            d.json = ParseContentJson(ss.str(), d.file);
        } catch (const ContentError& e) {
            reader.Note(e.what());
            // The failed file stays in the list as discarded, so the other files are still loaded
            // and checked in the same run.
            d.json = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        docs.push_back(std::move(d));
    }
    LoadParsed(docs, reader);
}

// Each pair is a path without extension and its JSON text. The documents load in the order given,
// without sorting.
void AssetRegistry::LoadDocuments(const std::vector<std::pair<std::string, std::string>>& aDocuments)
{
    std::vector<Document> docs;
    AssetReader reader;
    reader.CollectErrors(true);
    for (const auto& [path, text] : aDocuments) {
        Document d;
        d.path = path;
        d.file = path + ".json";
        try {
            d.json = ParseContentJson(text, d.file);
        } catch (const ContentError& e) {
            reader.Note(e.what());
            d.json = nlohmann::json(nlohmann::json::value_t::discarded);
        }
        docs.push_back(std::move(d));
    }
    LoadParsed(docs, reader);
}

// Adds an asset made in code, whose name also serves as its path. If the name is taken, both
// look-ups switch to the new asset while the earlier one stays owned and listed. The registry
// keeps ownership of the returned asset.
DataAsset& AssetRegistry::Add(std::unique_ptr<DataAsset> aAsset, std::string aName)
{
    auto& s = GetRegistryState();
    DataAsset* raw = aAsset.get();
    raw->SetName(aName);
    raw->_path = aName;
    s.byName[aName] = raw;
    s.byPath[aName] = raw;
    s.assets.push_back(std::move(aAsset));
    // The hooks run after registration, so an asset can already be found by name from inside its
    // own OnCreated.
    raw->OnCreated();
    raw->OnEnabled();
    return *raw;
}

DataAsset* AssetRegistry::Find(std::string_view aName)
{
    auto& m = GetRegistryState().byName;
    auto it = m.find(aName);
    return it == m.end() ? nullptr : it->second;
}

DataAsset* AssetRegistry::FindByPath(std::string_view aPath)
{
    auto& m = GetRegistryState().byPath;
    auto it = m.find(aPath);
    return it == m.end() ? nullptr : it->second;
}

// The pointers come in load order and stay owned by the registry, so they must not be deleted or
// kept past a reset.
std::vector<DataAsset*> AssetRegistry::All()
{
    std::vector<DataAsset*> out;
    for (auto& a : GetRegistryState().assets) out.push_back(a.get());
    return out;
}

std::size_t AssetRegistry::Count() { return GetRegistryState().assets.size(); }

const std::string& fields_detail::AssetName(const DataAsset* aAsset) { return aAsset->name(); }
