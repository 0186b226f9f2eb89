/*
 * Builds each battle character as a tree of dormant objects and registers one builder per kind
 * under its path and GUID. The root carries the hub and the behaviour components, while the model
 * below it carries the rig, the body and, for the hero, the hand. Children are finished first and
 * then handed to their parent, and components on the root keep plain pointers to them. After the
 * shared part, the player flag chooses between the hero's and the enemies' components. Positions
 * and body sizes follow from the kind's size.
 */
#include "battle/characters/CharacterTemplates.h"

#include "battle/CharacterData.h"
#include "battle/characters/CharacterAnimation.h"
#include "battle/characters/CharacterArsenal.h"
#include "battle/characters/CharacterChest.h"
#include "battle/characters/CharacterDie.h"
#include "battle/characters/CharacterEnergy.h"
#include "battle/characters/CharacterHealth.h"
#include "battle/characters/CharacterMaster.h"
#include "battle/characters/CharacterMove.h"
#include "battle/characters/SpriteSkeleton.h"
#include "battle/combat/CharacterAttack.h"
#include "battle/combat/CharacterAttackAI.h"
#include "battle/combat/CharacterWeapon.h"
#include "battle/combat/SpriteAttacher.h"
#include "economy/coins/CharacterMoney.h"
#include "battle/WeaponLibrary.h"
#include "platform/DataAsset.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// World units, the same for every kind: only the height at which a bar hangs depends on the
// character's size.
constexpr float BAR_WIDTH = 170.0f;
constexpr float BAR_HEIGHT = 26.0f;
constexpr float ENERGY_BAR_HEIGHT = 16.0f;
constexpr float BAR_GAP = 14.0f;

// A picture that does not exist becomes null, so the template can still be built without it.
const Sprite* SpriteOrNull(const std::string& aPath) { return Sprites::Exists(aPath) ? Sprites::Get(aPath) : nullptr; }

// A track with a fill over it on its own small world canvas; returns the fill, whose parent is the whole bar.
Image& AddBar(SceneObject& aCharacter, const char* aName, const char* aFillSprite, float aHeight, float aY)
{
    auto bar = SceneObject::CreateDormantUI(aName);
    bar->rectTransform()->SetSizeDelta(Vector2(BAR_WIDTH, aHeight));
    bar->rectTransform()->SetAnchoredPosition(Vector2(0, aY));
    Canvas& canvas = bar->AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // Order 20 keeps the bars in front of the body at 10 and the held weapon at 11.
    canvas.sortingOrder = CharacterTemplates::BAR_SORTING_ORDER;

    auto track = SceneObject::CreateDormantUI("Track");
    // Anchors on opposite corners with a zero size delta stretch the track over the whole bar, so
    // only the bar's own size needs setting. The fill does the same.
    track->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    track->rectTransform()->SetSizeDelta(Vector2(0, 0));
    Image& trackImage = track->AddComponent<Image>();
    trackImage.sprite = SpriteOrNull("battle/health_bar_bg");
    // Neither bar image takes the pointer, so a tap on a bar is not caught by it.
    trackImage.raycastTarget = false;

    auto fill = SceneObject::CreateDormantUI("Fill");
    fill->rectTransform()->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    fill->rectTransform()->SetSizeDelta(Vector2(0, 0));
    Image& fillImage = fill->AddComponent<Image>();
    fillImage.sprite = SpriteOrNull(aFillSprite);
    fillImage.type = ImageType::Filled;
    // The fill is cut horizontally from the left edge: an amount of 0.25 shows the left quarter.
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.fillOrigin = Image::Left;
    fillImage.raycastTarget = false;

    // The track goes in before the fill so that the fill is drawn over it. Only ownership moves
    // here; the objects stay where they are, so the fill reference is still good to return.
    bar->AddChild(std::move(track));
    bar->AddChild(std::move(fill));
    aCharacter.AddChild(std::move(bar));
    return fillImage;
}
} // namespace

const std::vector<CharacterTemplates::Kind>& CharacterTemplates::Kinds()
{
    // Created on the first call and constant afterwards, so references to its entries stay valid
    // for the rest of the run.
    static const std::vector<Kind> kinds = {
        {HERO_PATH, "a0bdad7480ca74102a9c6c8fbf7d8d54", "Hero", "battle/hero", 260, true},
        {"Battle/Enemies/Slime", "8b021a61a0fad7bd8352ce9bc2c2580f", "EnemySlime", "battle/enemy_slime", 190, false},
        {"Battle/Enemies/Goblin", "80b9cf5c87a9f955ddcb7d38fe17823b", "EnemyGoblin", "battle/enemy_goblin", 220, false},
        {"Battle/Enemies/Skeleton", "66d6ec438984642bbbab4a1fa856065d", "EnemySkeleton", "battle/enemy_skeleton", 240, false},
        {"Battle/Enemies/Orc", "13f99773878605b39f3dd57be3d11951", "EnemyOrc", "battle/enemy_orc", 280, false},
        {"Battle/Enemies/Wraith", "0edc0f4fa9fdc1a10f47eb7b4bc8a6b6", "EnemyWraith", "battle/enemy_wraith", 250, false},
        {"Battle/Enemies/Golem", "c101f213b63b60e20b4a591118dc4aef", "EnemyGolem", "battle/enemy_golem", 380, false},
    };
    return kinds;
}

void CharacterTemplates::Register()
{
    for (const Kind& kind : Kinds()) {
        // The builder captures the table entry itself by reference, which works only because the
        // table is static. Looping over copies would leave every builder with a dangling
        // reference.
        Resources::Register(kind.path, [&kind] { return Build(kind); });
        Resources::RegisterGuid(kind.guid, kind.path);
    }
}

// The caller owns the returned tree, and the pointers wired between its parts live as long as it
// does. The hub sits on the root beside the other components because they, like CharacterMove,
// look it up on their own object.
std::unique_ptr<SceneObject> CharacterTemplates::Build(const Kind& aKind)
{
    const float size = aKind.size;
    auto root = SceneObject::CreateDormant(aKind.dataName);

    // The model's transform is the feet, so the rig tilts and falls about them.
    auto model = SceneObject::CreateDormant("Model");
    SpriteSkeleton& rig = model->AddComponent<SpriteSkeleton>();
    // The sign turns the clips' lunges, leans and falls; it does not mirror the picture.
    rig.facing = aKind.isPlayer ? 1.0f : -1.0f;
    // "battle/hero" looks for "battle/hero_hit". When that is null the rig keeps the normal sprite
    // during a flash.
    rig.hitSprite = SpriteOrNull(std::string(aKind.sprite) + "_hit");
    auto body = SceneObject::CreateDormant("Body");
    // Raised by half its size, 130 for the hero's 260, so that a picture drawn about its centre
    // stands on the model's origin.
    body->transform().SetLocalPosition(Vector3(0, size * 0.5f, 0));
    SpriteRenderer& sprite = body->AddComponent<SpriteRenderer>();
    sprite.sprite = SpriteOrNull(aKind.sprite);
    sprite.size = Vector2(size, size);
    sprite.sortingOrder = SORTING_ORDER;
    model->AddChild(std::move(body));
    Transform* handTransform = nullptr;
    if (aKind.isPlayer) {
        // The hand rides on the model, so the weapon tilts and falls with the body.
        auto hand = SceneObject::CreateDormant("Hand");
        hand->transform().SetLocalPosition(Vector3(size * 0.22f, size * 0.42f, 0));
        SpriteAttacher& attacher = hand->AddComponent<SpriteAttacher>();
        attacher.slot = "OneHand";
        // For the hero's 260 the slots measure 109.2 and 156, and each is shifted right by 0.3 of
        // its own size. Both start inactive, so no weapon shows until one is switched on.
        for (auto [slotName, slotSize] : {std::pair{"OneHand", size * 0.42f}, std::pair{"TwoHands", size * 0.6f}}) {
            auto slot = SceneObject::CreateDormant(slotName);
            slot->transform().SetLocalPosition(Vector3(slotSize * 0.3f, 0, 0));
            SpriteRenderer& weaponSprite = slot->AddComponent<SpriteRenderer>();
            weaponSprite.size = Vector2(slotSize, slotSize);
            weaponSprite.sortingOrder = SORTING_ORDER + 1;
            slot->SetActive(false);
            hand->AddChild(std::move(slot));
        }
        // Taken from the child that AddChild returns, since the local pointer has been moved from.
        handTransform = &model->AddChild(std::move(hand)).transform();
    }
    Transform& modelTransform = root->AddChild(std::move(model)).transform();

    CharacterMaster& master = root->AddComponent<CharacterMaster>();
    master.model = &modelTransform;
    master.data = AssetRegistry::Find<CharacterData>(aKind.dataName);

    CharacterHealth& health = root->AddComponent<CharacterHealth>();
    health.healEffectOffset = Vector3(0, size * 0.5f, 0);
    // The bar's centre: for the hero 260 + 14 + 13 = 287, which leaves the gap between the top of
    // the body and the bar.
    const float barY = size + BAR_GAP + BAR_HEIGHT * 0.5f;
    health.progressBar = &AddBar(*root, "HealthBar", aKind.isPlayer ? "battle/health_bar_hero" : "battle/health_bar_enemy", BAR_HEIGHT, barY);
    if (aKind.isPlayer) {
        CharacterEnergy& energy = root->AddComponent<CharacterEnergy>();
        // Half of both heights plus 4 lower than the health bar: 287 - 21 - 4 = 262 for the hero,
        // so a gap of 4 separates the two.
        energy.progressBar = &AddBar(*root, "EnergyBar", "battle/health_bar_energy", ENERGY_BAR_HEIGHT,
                                     barY - (BAR_HEIGHT + ENERGY_BAR_HEIGHT) * 0.5f - 4.0f);
    } else {
        auto point = SceneObject::CreateDormant("RaycastPoint");
        // Ahead of the body on the left, the side enemies walk towards: (-66.5, 57) for a size of
        // 190.
        point->transform().SetLocalPosition(Vector3(-size * 0.35f, size * 0.3f, 0));
        Transform& pointTransform = root->AddChild(std::move(point)).transform();
        // The stop distance set below grows with the body: a size of 190 stops at 215 and a size
        // of 380 at 310.
        CharacterMove& move = root->AddComponent<CharacterMove>();
        move.raycastPoint = &pointTransform;
        // Toe to toe with the hero rather than inside it.
        move.stopDistance = size * 0.5f + 120.0f;
        // Replaces the component's default of 2. The ray starts at the point above, so the reach
        // is measured from there and not from the enemy's centre.
        move.borderStopDistance = 40.0f;
    }
    root->AddComponent<CharacterAnimation>();
    root->AddComponent<CharacterDie>();
    if (aKind.isPlayer) {
        auto aim = SceneObject::CreateDormant("AimTarget");
        Transform& aimTransform = root->AddChild(std::move(aim)).transform();
        CharacterAttack& attack = root->AddComponent<CharacterAttack>();
        attack.handTransform = handTransform;
        attack.aimTarget = &aimTransform;
        CharacterWeapon& weapon = root->AddComponent<CharacterWeapon>();
        const WeaponLibrary* library = AssetRegistry::FindFirstOfExactType<WeaponLibrary>();
        // The first weapon in the library, or null when there is no library or it is empty.
        weapon.defaultWeapon = library && !library->weapons.empty() ? library->weapons.front() : nullptr;
        // The hero itself is the arsenal button: a tap on it between battles opens the arsenal.
        auto button = SceneObject::CreateDormantUI("ArsenalButton");
        // Covers the same square as the standing body: its full size, centred half that height
        // above the feet.
        button->rectTransform()->SetSizeDelta(Vector2(size, size));
        button->rectTransform()->SetAnchoredPosition(Vector2(0, size * 0.5f));
        Canvas& canvas = button->AddComponent<Canvas>();
        canvas.renderMode = CanvasRenderMode::WorldSpace;
        canvas.sortingOrder = CharacterTemplates::BAR_SORTING_ORDER;
        button->AddComponent<GraphicRaycaster>();
        Image& area = button->AddComponent<Image>();
        area.color = Color(1, 1, 1, 0.01f);  // invisible, but the pointer finds it
        Button& arsenalButton = button->AddComponent<Button>();
        arsenalButton.targetGraphic = &area;
        // No transition, so pressing the button leaves the almost transparent area as it is.
        arsenalButton.transition = SelectableTransition::None;
        CharacterArsenal& arsenal = root->AddComponent<CharacterArsenal>();
        arsenal.arsenalButton = &arsenalButton;
        root->AddChild(std::move(button));
    } else {
        root->AddComponent<CharacterChest>();
        root->AddComponent<CharacterAttackAI>();
        root->AddComponent<CharacterMoney>();
    }
    return root;
}
