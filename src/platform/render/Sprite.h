#pragma once
// A named image: an SVG document with its native size (reference pixels) and optional nine-slice border.
// Sprites are owned by the Sprites registry for the life of the game; components point at them.
#include <cstdint>
#include <string>

#include "platform/Fields.h"
#include "platform/render/SvgInfo.h"

class Sprite {
public:
    Sprite(std::uint32_t aId, std::string aPath, std::string aSvg, SvgInfo aInfo)
        : _id(aId), _path(std::move(aPath)), _svg(std::move(aSvg)), _size(aInfo.size), _border(aInfo.border)
    {
    }
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    std::uint32_t id() const { return _id; }
    // Path under content/sprites without the extension ("weapons/weapon_03").
    const std::string& path() const { return _path; }
    const std::string& name() const { return _path; }
    const std::string& svg() const { return _svg; }
    Vector2 size() const { return _size; }
    const SpriteBorder& border() const { return _border; }
    void SetBorder(SpriteBorder aBorder) { _border = aBorder; }

private:
    std::uint32_t _id;
    std::string _path;
    std::string _svg;
    Vector2 _size;
    SpriteBorder _border;
};

// Content names a sprite by its path; a copy points at the same sprite.
template <>
struct FieldTraits<const Sprite*> {
    static void Read(const Sprite*& aDst, const nlohmann::json& aJson, FieldReader& aReader);
    static void Write(const Sprite* const& aSrc, nlohmann::json& aOut);
};
