/*
 * Registers builders under a resource path and a GUID, and builds the objects they stand for. The
 * overlays share one recipe: a stretched picture with show and hide components, to which the timer
 * adds a radial progress ring. The two effects are particle systems set up field by field, one a
 * steady loop and the other a single burst. Each builder returns a new dormant root that the
 * caller owns.
 */
#include "board/theme/ThemeTemplates.h"

#include "board/theme/IOverlayAnimation.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/ItemOverlayHide.h"
#include "board/theme/ItemOverlayProgress.h"
#include "board/theme/ItemOverlayShow.h"
#include "platform/DataAsset.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
// The builder is stored under the path, and the GUID is then tied to that path, so both names lead
// to the same builder.
void AddThemeTemplate(const char* aPath, const char* aGuid, Resources::Builder aBuilder)
{
    Resources::Register(aPath, std::move(aBuilder));
    Resources::RegisterGuid(aGuid, aPath);
}

// A picture over the whole item that never takes the pointer: the item below must still take drops and taps.
Image& OverlayImage(SceneObject& aObject, const std::string& aSprite)
{
    aObject.rectTransform()->StretchToParent();
    Image& image = aObject.AddComponent<Image>();
    // Content without the board art (tests) still gets working overlays.
    image.sprite = Sprites::Exists(aSprite) ? Sprites::Get(aSprite) : nullptr;
    // Keeps the art's proportions when the cell is not shaped like the sprite.
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}
} // namespace

void ThemeTemplates::Register()
{
    // Only the builder is handed over here. The lambdas supply the name and sprite, since a
    // builder takes no arguments.
    AddThemeTemplate("Board/Overlays/Container", CONTAINER_GUID, [] { return BuildOverlay("ContainerOverlay", "overlays/container"); });
    AddThemeTemplate("Board/Overlays/Frozen", FROZEN_GUID, [] { return BuildOverlay("FrozenOverlay", "overlays/frozen"); });
    AddThemeTemplate("Board/Overlays/Locked", LOCKED_GUID, [] { return BuildOverlay("LockedOverlay", "overlays/locked"); });
    AddThemeTemplate("Board/Overlays/Timer", TIMER_GUID, &ThemeTemplates::BuildTimer);
    AddThemeTemplate("Board/Effects/Spawner", SPAWNER_GUID, &ThemeTemplates::BuildSpawner);
    AddThemeTemplate("Board/Effects/Merge", MERGE_GUID, &ThemeTemplates::BuildMergeBurst);
}

// Also the base of the timer overlay, so a component added here reaches that one too.
std::unique_ptr<SceneObject> ThemeTemplates::BuildOverlay(const std::string& aName, const std::string& aSprite)
{
    auto root = SceneObject::CreateDormantUI(aName);
    ItemOverlay& overlay = root->AddComponent<ItemOverlay>();
    // The image sits on the root itself, so the overlay component and its picture share one
    // object.
    overlay.image = &OverlayImage(*root, aSprite);
    root->AddComponent<ItemOverlayShow>();
    // Looked up on each build and not at registration, so the asset has to be registered before an
    // overlay is built, not before Register runs.
    root->AddComponent<ItemOverlayHide>().overlayAnimation = AssetRegistry::Find<IOverlayAnimation>(OVERLAY_HIDE_ASSET);
    return root;
}

std::unique_ptr<SceneObject> ThemeTemplates::BuildTimer()
{
    auto root = BuildOverlay("TimerOverlay", "overlays/timer");
    // The ring is a child object because the root already carries the disc's own Image.
    SceneObject& ring = SceneObject::CreateUI("Progress", root.get());
    Image& fill = OverlayImage(ring, "overlays/timer_fill");
    // Filled mode lets part of the picture show: it opens from the top and runs clockwise, so a
    // quarter fill covers twelve to three o'clock.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = Image::Origin360Top;
    fill.fillClockwise = true;
    // The forge's gold, so the ring reads as "charging" against the dark disc.
    fill.color = Color(0.95f, 0.72f, 0.19f, 1.0f);
    // Points at the ring's image, not at the disc that BuildOverlay gave to ItemOverlay.
    root->AddComponent<ItemOverlayProgress>().progressImage = &fill;
    return root;
}

std::unique_ptr<SceneObject> ThemeTemplates::BuildSpawner()
{
    auto root = SceneObject::CreateDormantUI("SpawnerEffect");
    root->rectTransform()->StretchToParent();
    ParticleSystem& sparkle = root->AddComponent<ParticleSystem>();
    // A few slow motes rising over the crate: alive, but quiet enough to sit on a full board.
    sparkle.loop = true;
    sparkle.duration = 2.0f;
    sparkle.playOnAwake = true;
    // Emission comes from the rate alone, with no burst at the start of a loop.
    sparkle.bursts.clear();
    // Three a second living at most 1.4 s keeps about four alive, well under the cap of 12.
    sparkle.rateOverTime = 3.0f;
    sparkle.maxParticles = 12;
    sparkle.startLifetime = {0.9f, 1.4f};
    sparkle.startSpeed = {10.0f, 30.0f};
    sparkle.startSize = {16.0f, 28.0f};
    sparkle.startRotation = {0.0f, 360.0f};
    sparkle.angularVelocity = {-60.0f, 60.0f};
    sparkle.startColor = Color(1.0f, 0.95f, 0.65f, 1.0f);
    // Alpha falls to zero by the end of life, so motes fade out and do not pop.
    sparkle.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    sparkle.endSizeMultiplier = 0.4f;
    sparkle.shape = ParticleShape::Circle;
    sparkle.radius = 52.0f;
    sparkle.coneAngle = 360.0f;
    sparkle.gravity = Vector2(0.0f, 45.0f);
    sparkle.drag = 0.6f;
    sparkle.sprite = "fx/star";
    // The board canvas's own order: drawn right after the board, under anything that sorts above it.
    sparkle.sortingOrder = 0;
    return root;
}

std::unique_ptr<SceneObject> ThemeTemplates::BuildMergeBurst()
{
    auto root = SceneObject::CreateDormant("MergeBurst");
    ParticleSystem& burst = root->AddComponent<ParticleSystem>();
    // Plays once and not by itself: whoever creates the burst has to start it.
    burst.loop = false;
    burst.playOnAwake = false;
    burst.duration = 0.3f;
    // All 16 particles come at time zero and the rate is zero, so the cap of 24 does not cut a
    // single burst.
    burst.bursts = {ParticleBurst{0.0f, 16}};
    burst.rateOverTime = 0.0f;
    burst.maxParticles = 24;
    burst.startLifetime = {0.3f, 0.55f};
    burst.startSpeed = {260.0f, 520.0f};
    burst.startSize = {16.0f, 30.0f};
    burst.startColor = Color(1.0f, 0.86f, 0.45f, 1.0f);
    burst.endColor = Color(1.0f, 0.55f, 0.2f, 0.0f);
    burst.endSizeMultiplier = 0.2f;
    burst.shape = ParticleShape::Circle;
    burst.radius = 18.0f;
    burst.coneAngle = 360.0f;
    // The pull is downward here, opposite to the sparkle's upward drift.
    burst.gravity = Vector2(0.0f, -500.0f);
    burst.drag = 3.0f;
    burst.sprite = "fx/spark";
    burst.sortingOrder = 0;
    return root;
}
