#pragma once
// The combat's object template, built in code: the pooled bullet every weapon fires. Content names it by
// GUID, the MD5 of the resource path.
#include <memory>

class SceneObject;

class CombatTemplates {
public:
    static constexpr const char* BULLET_PATH = "Battle/Bullet";
    static constexpr const char* BULLET_GUID = "663e7783b9b03f9ab59700d925630387";
    static constexpr const char* BULLET_SPRITE = "projectiles/bullet";
    static constexpr float BULLET_SIZE = 64.0f;
    // Over the characters (10), under their bars (20).
    static constexpr int BULLET_SORTING_ORDER = 15;

    // The combat components' names for content, and the bullet template.
    static void Register();
    static std::unique_ptr<SceneObject> BuildBullet();
};
