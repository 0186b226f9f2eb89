/*
 * Makes the border template and the background pictures available by GUID, and builds the border
 * from code: a root with the behaviour and collider, and a child that carries the picture.
 */
#include "battle/scenery/SceneryTemplates.h"

#include "battle/StageBorder.h"
#include "platform/BoxCollider2D.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"

namespace {
struct Picture {
    const char* guid;
    const char* path;
};
constexpr Picture BACKGROUNDS[] = {
    {"14a842facbbe25d3a0f1b64fcd552335", "battle/background_01"},
    {"47b5dd57c812744526b0991fe6068f18", "battle/background_02"},
    {"5b98cfdbaaa6e9d1d985eb4e722a3c25", "battle/background_03"},
};

// Half the art's 256×512; the barricade's base is 12 art units above its bottom edge.
constexpr float BORDER_WIDTH = 128.0f;
constexpr float BORDER_HEIGHT = 256.0f;
constexpr float BORDER_BASE = 6.0f;
} // namespace

void SceneryTemplates::Register()
{
    Resources::Register(BORDER_PATH, [] { return BuildBorder(); });
    Resources::RegisterGuid(BORDER_GUID, BORDER_PATH);
    for (const Picture& picture : BACKGROUNDS) SpriteAssets::RegisterGuid(picture.guid, picture.path);
}

std::unique_ptr<SceneObject> SceneryTemplates::BuildBorder()
{
    // The root is the barricade's foot, so it grows out of the ground when shown.
    auto root = SceneObject::CreateDormant("StageBorder");
    root->layer = BORDER_LAYER;
    root->AddComponent<StageBorder>();
    BoxCollider2D& collider = root->AddComponent<BoxCollider2D>();
    // The collider is 128 * 0.8 = 102.4 wide, narrower than the picture. Its centre is raised by
    // half its height, so its lower edge lies level with the root.
    collider.size = Vector2(BORDER_WIDTH * 0.8f, BORDER_HEIGHT);
    collider.offset = Vector2(0.0f, BORDER_HEIGHT * 0.5f);

    auto art = SceneObject::CreateDormant("Art");
    // Raises the art's centre to 128 - 6 = 122, which puts its bottom edge at -6 and the
    // barricade's base at the root's height.
    art->transform().SetLocalPosition(Vector3(0.0f, BORDER_HEIGHT * 0.5f - BORDER_BASE, 0.0f));
    SpriteRenderer& sprite = art->AddComponent<SpriteRenderer>();
    sprite.sprite = Sprites::Get("battle/border");
    sprite.size = Vector2(BORDER_WIDTH, BORDER_HEIGHT);
    sprite.sortingOrder = BORDER_SORTING_ORDER;
    // The root takes ownership here, and the caller gets both objects through the root.
    root->AddChild(std::move(art));
    return root;
}
