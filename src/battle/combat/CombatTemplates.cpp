/*
 * Makes the combat components and the bullet known to the registries, so that content can refer to
 * them by name, path or GUID. Register has to run before such content is loaded.
 */
#include "battle/combat/CombatTemplates.h"

#include "battle/combat/Bullet.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/combat/CharacterAttackAI.h"
#include "battle/combat/CharacterWeapon.h"
#include "battle/combat/SpriteAttacher.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "pools/PoolObject.h"

void CombatTemplates::Register()
{
    ComponentRegistry::Register<Bullet>("Bullet");
    ComponentRegistry::Register<CharacterAttack>("CharacterAttack");
    ComponentRegistry::Register<CharacterAttackAI>("CharacterAttackAI");
    ComponentRegistry::Register<CharacterWeapon>("CharacterWeapon");
    ComponentRegistry::Register<SpriteAttacher>("SpriteAttacher");
    // Only the builder function is handed over; no bullet is built at this point.
    Resources::Register(BULLET_PATH, &CombatTemplates::BuildBullet);
    // The GUID leads to the path, so this must be the same path the builder was registered under.
    Resources::RegisterGuid(BULLET_GUID, BULLET_PATH);
}

std::unique_ptr<SceneObject> CombatTemplates::BuildBullet()
{
    auto root = SceneObject::CreateDormant("Bullet");
    // The pool component first: the pool looks it up to hand the bullet back.
    root->AddComponent<PoolObject>();
    root->AddComponent<Bullet>();
    SpriteRenderer& sprite = root->AddComponent<SpriteRenderer>();
    // A missing picture does not stop the build: flight and damage do not depend on the sprite.
    sprite.sprite = Sprites::Exists(BULLET_SPRITE) ? Sprites::Get(BULLET_SPRITE) : nullptr;
    sprite.size = Vector2(BULLET_SIZE, BULLET_SIZE);
    sprite.sortingOrder = BULLET_SORTING_ORDER;
    return root;
}
