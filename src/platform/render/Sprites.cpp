/*
 * Loads SVG sprites from disk on first use and keeps them in a registry held by the Context. Get
 * looks among the loaded sprites, then among the paths known to fail, and reads the file only
 * after both; Add parses the text and takes ownership. Callers receive plain pointers into the
 * registry.
 */
#include "platform/render/Sprites.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "platform/ContentPaths.h"
#include "platform/Context.h"
#include "platform/Log.h"

namespace {
struct SpriteRegistry {
    std::string root = ContentPaths::Default();
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
    std::set<std::string, std::less<>> missing;
    std::uint32_t nextId = 1;
};
SpriteRegistry& GetSpriteRegistry() { return Context::Get<SpriteRegistry>(); }

std::string FileOf(std::string_view aPath) { return GetSpriteRegistry().root + "/sprites/" + std::string(aPath) + ".svg"; }

bool ReadFile(const std::string& aFile, std::string& aOut)
{
    std::ifstream in(aFile, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    aOut = ss.str();
    return true;
}
} // namespace

void Sprites::SetContentRoot(std::string aRoot)
{
    GetSpriteRegistry().root = std::move(aRoot);
    // Paths that failed under the old root may exist under the new one, so they get another try.
    // Sprites already loaded stay and still win over files in the new root.
    GetSpriteRegistry().missing.clear();
}

const std::string& Sprites::contentRoot() { return GetSpriteRegistry().root; }

const Sprite* Sprites::Add(std::string aPath, std::string aSvg)
{
    auto& r = GetSpriteRegistry();
    // An existing sprite is returned and the new text ignored, so pointers already handed out stay
    // valid.
    if (auto it = r.sprites.find(aPath); it != r.sprites.end()) return it->second.get();
    const SvgInfo info = SvgInfo::Parse(aSvg);
    if (!info.valid) {
        Log::Error("Sprite \"" + aPath + "\" is not an SVG with a size");
        return nullptr;
    }
    auto sprite = std::make_unique<Sprite>(r.nextId++, aPath, std::move(aSvg), info);
    const Sprite* raw = sprite.get();
    // A path that failed earlier can be supplied from memory; forgetting the failure keeps the two
    // sets apart.
    r.missing.erase(aPath);
    r.sprites.emplace(std::move(aPath), std::move(sprite));
    return raw;
}

const Sprite* Sprites::Get(std::string_view aPath)
{
    auto& r = GetSpriteRegistry();
    if (auto it = r.sprites.find(aPath); it != r.sprites.end()) return it->second.get();
    if (r.missing.count(aPath)) return nullptr;
    std::string svg;
    const std::string file = FileOf(aPath);
    if (!ReadFile(file, svg)) {
        Log::Error("No sprite \"" + std::string(aPath) + "\" (" + file + ")");
        r.missing.emplace(aPath);
        return nullptr;
    }
    const Sprite* s = Add(std::string(aPath), std::move(svg));
    // Text that does not parse is remembered like an absent file, so it is not read and logged
    // again on each call.
    if (!s) r.missing.emplace(aPath);
    return s;
}

bool Sprites::Exists(std::string_view aPath)
{
    auto& r = GetSpriteRegistry();
    if (r.sprites.count(aPath)) return true;
    // Opens the file without parsing or registering it, so asking leaves the registry unchanged.
    std::ifstream in(FileOf(aPath));
    return static_cast<bool>(in);
}

std::size_t Sprites::LoadedCount() { return GetSpriteRegistry().sprites.size(); }
