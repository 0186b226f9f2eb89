/*
 * Turns a JSON document into dormant object trees and hands them to a scene. It works in two
 * passes: BuildObject creates the objects and components and notes which JSON belongs to each,
 * then ReadFields fills in the fields. Because fields are read only after the building pass, a
 * reference may name an object that comes later in the document. Errors from both passes are
 * gathered and thrown together, so a faulty document leaves the scene untouched.
 */
#include "platform/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"
#include "platform/render/SpriteAssets.h"
#include "platform/Transform.h"

namespace {
// Links a component to the JSON its fields come from. Both pointers are borrowed: the trees and
// the document must outlive the reading pass. The path, such as "/objects/0/components/1", is kept
// for error messages.
struct Built {
    Component* component;
    const nlohmann::json* json;
    std::string where;
};

// Resolves the names that fields refer to. It keeps a reference to the caller's root list, so that
// list must outlive the reader.
class SceneReader final : public FieldReader {
public:
    explicit SceneReader(const std::vector<std::unique_ptr<SceneObject>>& aRoots) : roots(aRoots) {}
    DataAsset* FindAsset(std::string_view aName, const std::type_info&) override { return AssetRegistry::Find(aName); }
    EngineObject* FindSceneObject(std::string_view aPath, const std::type_info&) override
    {
        // The document's own trees come first, so a name found there hides the same name in the
        // active scene. "Door/Handle" looks for "Handle" under each root called "Door" until one
        // has it; only when none does is the active scene asked.
        const auto slash = aPath.find('/');
        const std::string_view head = aPath.substr(0, slash);
        for (const auto& r : roots) {
            if (r->GetName() != head) continue;
            if (slash == std::string_view::npos) return r.get();
            if (SceneObject* o = r->FindPath(aPath.substr(slash + 1))) return o;
        }
        if (Scene* s = Scene::Active()) return s->Find(aPath);
        return nullptr;
    }
    bool HasTemplate(std::string_view aKey) override { return Resources::HasGuid(aKey) || Resources::Has(aKey) || SpriteAssets::HasGuid(aKey); }
    const std::vector<std::unique_ptr<SceneObject>>& roots;
};

std::string ChildPath(const std::string& aWhere, const std::string& aSegment) { return aWhere + "/" + aSegment; }

[[noreturn]] void FailAt(const std::string& aFile, const std::string& aWhere, const std::string& aMessage)
{
    // Gives messages such as "level.json: /objects/0: expected an object", with an empty path
    // shown as "/". Callers rely on this never returning: they use the value they have just
    // checked without another test.
    throw ContentError(aFile + ": " + (aWhere.empty() ? "/" : aWhere) + ": " + aMessage);
}

// What building collects: the components whose fields are read next, and every error met on the way.
struct Build {
    std::string file;
    std::vector<Built> components;
    std::vector<std::string> errors;
};

std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& aJson, Build& aBuild, const std::string& aWhere, int aDepth);

// A child, component or root that cannot be built is noted and left out; its siblings are still built.
template <class Make>
bool Try(Build& aBuild, Make&& aMake)
{
    // Entries beyond this count belong to what aMake is building. If the list grows from 5 to 8
    // before a failure, unwinding frees the objects behind the last three, and cutting back to 5
    // removes their dangling pointers. Errors noted deeper down are kept. Only ContentError is
    // caught; any other exception passes through.
    const std::size_t components = aBuild.components.size();
    try {
        aMake();
        return true;
    } catch (const ContentError& e) {
        // The components of what was left out went with it.
        aBuild.components.resize(components);
        for (const std::string& m : e.messages()) aBuild.errors.push_back(m);
        return false;
    }
}

// Builds one object and, by recursion, its children, without reading component fields. Roots are
// at depth 1. A fault in the object's own entries throws and loses the whole subtree, while a
// faulty component or child is caught by Try and costs only itself.
std::unique_ptr<SceneObject> BuildObject(const nlohmann::json& aJson, Build& aBuild, const std::string& aWhere, int aDepth)
{
    const std::string& aFile = aBuild.file;
    std::vector<Built>& aComponents = aBuild.components;
    // Checked before going down: every later walk of the tree (lifecycle, copies, teardown) recurses by level.
    if (aDepth > SceneLoader::MAX_OBJECT_DEPTH)
        FailAt(aFile, aWhere, "objects are nested more than " + std::to_string(SceneLoader::MAX_OBJECT_DEPTH) + " levels deep");
    if (!aJson.is_object()) FailAt(aFile, aWhere, "expected an object");
    for (auto it = aJson.begin(); it != aJson.end(); ++it) {
        static const char* known[] = {"name", "active", "transform", "components", "children", "layer", "tag", "position", "scale", "rotation"};
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        // An unknown key fails the object, so a misspelt "childern" is reported instead of
        // silently losing the children.
        if (!ok) FailAt(aFile, aWhere, "unknown field \"" + it.key() + "\"");
    }
    auto name = aJson.find("name");
    if (name == aJson.end() || !name->is_string()) FailAt(aFile, aWhere, "missing required field \"name\"");

    // "transform": "RectTransform", or {"type": "RectTransform", …its fields…}.
    std::unique_ptr<Transform> transform;
    const nlohmann::json* transformFields = nullptr;
    if (auto t = aJson.find("transform"); t != aJson.end()) {
        const std::string where = ChildPath(aWhere, "transform");
        std::string typeName;
        if (t->is_string()) {
            typeName = t->get<std::string>();
        } else if (t->is_object() && t->contains("type") && (*t)["type"].is_string()) {
            typeName = (*t)["type"].get<std::string>();
            transformFields = &*t;
        } else {
            FailAt(aFile, where, "expected a component type name or an object with a \"type\"");
        }
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) FailAt(aFile, where, "unknown component type \"" + typeName + "\"");
        auto made = type->create();
        // Ownership moves only after the cast succeeds. On failure made still owns the component
        // and frees it as the exception unwinds; release without that order would leak it.
        auto* asTransform = dynamic_cast<Transform*>(made.get());
        if (!asTransform) FailAt(aFile, where, "\"" + typeName + "\" is not a transform");
        made.release();
        transform.reset(asTransform);
    }
    auto obj = std::make_unique<SceneObject>(name->get<std::string>(), std::move(transform));
    if (auto a = aJson.find("active"); a != aJson.end()) {
        if (!a->is_boolean()) FailAt(aFile, ChildPath(aWhere, "active"), "expected a boolean");
        obj->SetActive(a->get<bool>());
    }
    if (auto l = aJson.find("layer"); l != aJson.end() && l->is_number_integer()) obj->layer = l->get<int>();
    if (auto t = aJson.find("tag"); t != aJson.end() && t->is_string()) obj->tag = t->get<std::string>();

    // ReadFields works in list order, so these entries are read before the shorthand queued next.
    // When both give a position, the one written directly on the object wins.
    if (transformFields) aComponents.push_back({&obj->transform(), transformFields, ChildPath(aWhere, "transform")});
    // The transform's own fields may be written on the object for brevity.
    if (aJson.contains("position") || aJson.contains("scale") || aJson.contains("rotation")) {
        aComponents.push_back({&obj->transform(), &aJson, aWhere});
    }
    if (auto cs = aJson.find("components"); cs != aJson.end()) {
        if (!cs->is_array()) FailAt(aFile, ChildPath(aWhere, "components"), "expected an array");
        for (std::size_t i = 0; i < cs->size(); ++i) {
            // Each component has its own Try, so one unknown type does not hide errors in the
            // components after it.
            Try(aBuild, [&] {
                const auto& cj = (*cs)[i];
                const std::string where = ChildPath(ChildPath(aWhere, "components"), std::to_string(i));
                if (!cj.is_object()) FailAt(aFile, where, "expected an object");
                auto type = cj.find("type");
                if (type == cj.end() || !type->is_string()) FailAt(aFile, ChildPath(where, "type"), "missing or not a string");
                const ComponentType* ct = ComponentRegistry::Find(type->get<std::string>());
                if (!ct) FailAt(aFile, ChildPath(where, "type"), "unknown component type \"" + type->get<std::string>() + "\"");
                Component& c = obj->AddComponent(*ct);
                if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c.SetEnabled(en->get<bool>());
                // Stored as a pointer into the document, not a copy, which is why the document
                // must stay unchanged until the fields are read.
                aComponents.push_back({&c, &cj, where});
            });
        }
    }
    if (auto ch = aJson.find("children"); ch != aJson.end()) {
        if (!ch->is_array()) FailAt(aFile, ChildPath(aWhere, "children"), "expected an array");
        for (std::size_t i = 0; i < ch->size(); ++i) {
            // Past the depth limit only the first child is reported: its siblings are as deep.
            const bool built = Try(aBuild, [&] {
                // The child is attached only once it is complete; if building it throws, its
                // partial tree is freed and the parent never sees it.
                obj->AddChild(BuildObject((*ch)[i], aBuild, ChildPath(ChildPath(aWhere, "children"), std::to_string(i)), aDepth + 1));
            });
            if (!built && aDepth + 1 > SceneLoader::MAX_OBJECT_DEPTH) break;
        }
    }
    return obj;
}

// Reads a transform's fields from the keys written on the object itself. It visits every field the
// transform declares and passes over those without a short key, so other keys such as "name" are
// never taken for fields.
class TransformShorthand final : public FieldVisitor {
public:
    TransformShorthand(const nlohmann::json& aJson, FieldReader& aReader) : json(aJson), reader(aReader) {}
    void Visit(const FieldInfo& aField) override
    {
        const std::string n = aField.name;
        // "localPosition" is read from "position", "localScale" from "scale" and "localRotation"
        // from "rotation"; a key that is absent leaves the field at its current value.
        const char* key = n == "localPosition" ? "position" : n == "localScale" ? "scale" : n == "localRotation" ? "rotation" : nullptr;
        if (!key) return;
        auto it = json.find(key);
        if (it == json.end()) return;
        reader.Push(key);
        aField.codec->read(aField.ptr, *it, reader);
        reader.Pop();
    }
    const nlohmann::json& json;
    FieldReader& reader;
};

void ReadFields(std::vector<Built>& aBuilt, SceneReader& aReader, const std::string& aFile)
{
    aReader.file = aFile;
    for (auto& b : aBuilt) {
        Component* component = b.component;
        // An exception can skip the Pop calls of nested reads, so the path is cut back to this
        // depth after each component. Otherwise the next component's errors would carry leftover
        // path segments.
        const std::size_t depth = aReader.Depth();
        // Drops the leading slash, turning "/objects/0" into "objects/0". The empty case is tested
        // first because substr(1) throws on an empty string.
        aReader.Push(b.where.empty() ? "" : b.where.substr(1));
        try {
            // The missing "type" tells the two forms apart. A transform written as an object, or
            // listed as a component, always has that key, whereas an object's own JSON cannot,
            // since BuildObject rejects it as unknown.
            if (dynamic_cast<Transform*>(component) && !b.json->contains("type")) {
                TransformShorthand v(*b.json, aReader);
                Fields f(v);
                component->DeclareFields(f);
            } else {
                // These two keys sit beside the fields but were already used by BuildObject.
                JsonFieldLoader loader(*b.json, aReader, {"type", "enabled"});
                Fields f(loader);
                component->DeclareFields(f);
                loader.Finish();
            }
        } catch (const ContentError& e) {
            // Noted instead of passed on, so the remaining components are still read and their
            // errors appear in the same report.
            for (const std::string& m : e.messages()) aReader.Note(m);
        }
        aReader.TruncateTo(depth);
    }
}
} // namespace

std::vector<std::unique_ptr<SceneObject>> SceneLoader::BuildDormant(const nlohmann::json& aObjects, const std::string& aName)
{
    if (!aObjects.is_array()) throw ContentError(aName + ": /objects: expected an array");
    std::vector<std::unique_ptr<SceneObject>> roots;
    Build build;
    build.file = aName;
    // The path uses the index in the document, not in roots: if the first object fails, the second
    // is still reported as "/objects/1" although it is stored at position 0.
    for (std::size_t i = 0; i < aObjects.size(); ++i)
        Try(build, [&] { roots.push_back(BuildObject(aObjects[i], build, "/objects/" + std::to_string(i), 1)); });
    SceneReader reader(roots);
    reader.CollectErrors(true);
    // Building errors go in first, ahead of those found while reading fields. Some of the latter
    // may follow from them, as a reference to an object that was left out cannot be found in the
    // document.
    for (std::string& e : build.errors) reader.Note(std::move(e));
    ReadFields(build.components, reader, aName);
    // Every error of the document at once; nothing of a faulty document enters a scene.
    reader.ThrowCollected();
    return roots;
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::ReadText(const std::string& aText, const std::string& aName)
{
    // The local document is enough: the pointers into it live only in the component list inside
    // BuildDormant, which is gone before this function returns.
    const nlohmann::json doc = ParseContentJson(aText, aName);
    if (!doc.is_object() || !doc.contains("objects")) throw ContentError(aName + ": /: expected {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") throw ContentError(aName + ": /: unknown field \"" + it.key() + "\"");
    return BuildDormant(doc.at("objects"), aName);
}

std::vector<std::unique_ptr<SceneObject>> SceneLoader::ReadFile(const std::string& aPath)
{
    // The path doubles as the document's name, so parse and content errors point to the file.
    std::ifstream in(aPath);
    if (!in) throw ContentError(aPath + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ReadText(ss.str(), aPath);
}

void SceneLoader::LoadText(Scene& aScene, const std::string& aText, const std::string& aName)
{
    // The text is read in full before AddToScene is entered; a ContentError therefore leaves the
    // scene as it was.
    AddToScene(aScene, ReadText(aText, aName));
}

void SceneLoader::LoadFile(Scene& aScene, const std::string& aPath) { AddToScene(aScene, ReadFile(aPath)); }

void SceneLoader::AddToScene(Scene& aScene, std::vector<std::unique_ptr<SceneObject>> aRoots)
{
    Scene* previous = Scene::Active();
    // The scene is made active while its roots wake, so creation code asking for the active scene
    // gets the one it is in. The earlier scene is then restored; if there was none, this one stays
    // active.
    aScene.MakeActive();
    aScene.AddRoots(std::move(aRoots));
    if (previous && previous != &aScene) previous->MakeActive();
}
