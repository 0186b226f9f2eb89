#pragma once
// The battle characters' object templates, built in code: the hero and one template per enemy kind, each a
// world sprite on a rig with a health bar over its head (and the hero's energy bar), carrying the
// components its kind needs. Content names them by GUID, the MD5 of the resource path.
#include <memory>
#include <string>
#include <vector>

class SceneObject;

class CharacterTemplates {
public:
    struct Kind {
        const char* path;
        const char* guid;
        const char* dataName;  // the kind's CharacterData asset
        const char* sprite;    // under content/sprites, without the extension
        float size;            // the body's drawn width and height, world units
        bool isPlayer;
    };

    static constexpr const char* HERO_PATH = "Battle/Hero";
    static constexpr int SORTING_ORDER = 10;
    static constexpr int BAR_SORTING_ORDER = 20;

    static const std::vector<Kind>& Kinds();
    static void Register();
    static std::unique_ptr<SceneObject> Build(const Kind& aKind);
};
