/*
 * Flattens the scene tree into a list in draw order. Walker goes depth first from each root,
 * handing a State down by value, and files what it finds in buckets: graphics share the bucket of
 * their canvas, while a particle system or sprite renderer gets one to itself. Build then sorts
 * the buckets by sorting order and copies their items out. The buckets live in a store kept
 * between builds, and its busy flag stops a nested build from overwriting it.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace {
struct Bucket {
    int sortingOrder = 0;
    std::vector<DrawItem> items;
};

// Buckets and their item lists keep their capacity from one build to the next, so a steady frame (and a
// pointer raycast, which builds the list too) allocates nothing.
struct BucketStore {
    std::vector<Bucket> buckets;
    // Buckets from this index on are leftovers of earlier builds, kept for their capacity; their
    // items are stale.
    std::size_t used = 0;
    std::vector<std::pair<int, std::size_t>> order;  // (sorting order, bucket index): sorting by both is stable
    bool busy = false;
};

struct Walker {
    Affine2 worldToPixel;
    float pixelsPerUnit = 1.0f;
    BucketStore& store;

    explicit Walker(BucketStore& aStore) : store(aStore) { store.used = 0; }

    // Returns an index rather than a reference, because a later emplace_back may move the buckets.
    std::size_t AddBucket(int aSortingOrder)
    {
        if (store.used == store.buckets.size()) store.buckets.emplace_back();
        Bucket& b = store.buckets[store.used];
        b.sortingOrder = aSortingOrder;
        b.items.clear();
        return store.used++;
    }
    Bucket& BucketAt(int aIndex) { return store.buckets[static_cast<std::size_t>(aIndex)]; }

    struct State {
        Matrix4x4 world = Matrix4x4::identity;
        CanvasGroupState group;
        bool clipped = false;
        PixelRect clip;
        int bucket = -1;  // the canvas bucket graphics go into; -1 outside any canvas
        Canvas* canvas = nullptr;
        float nominalScale = 1.0f;
    };

    // {0, 0, 100, 50} and {80, 20, 100, 100} give {80, 20, 20, 30}. Rectangles that do not meet
    // give a width or height of 0, never a negative one, and the renderer skips such items.
    static PixelRect Intersect(const PixelRect& aA, const PixelRect& aB)
    {
        const int x0 = std::max(aA.x, aB.x), y0 = std::max(aA.y, aB.y);
        const int x1 = std::min(aA.x + aA.width, aB.x + aB.width), y1 = std::min(aA.y + aA.height, aB.y + aB.height);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // aState is a copy, so a canvas, clip or group set here reaches the children but not the
    // siblings. A destroyed or inactive object takes its whole subtree out of the list.
    void Walk(SceneObject& aObject, State aState)
    {
        if (aObject.IsDestroyed() || !aObject.activeSelf()) return;
        Transform& t = aObject.transform();
        if (RectTransform* rt = aObject.rectTransform()) rt->Sync();
        aState.world = aState.world * Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
        aState.group = CanvasGroup::Combine(aState.group, aObject);
        const Affine2 toPixel = Affine2::Compose(worldToPixel, Affine2::FromMatrix(aState.world));

        // Canvases are looked for in a pass of their own, so a graphic listed before the canvas on
        // the same object still lands in its bucket.
        for (int i = 1; i < aObject.ComponentCount(); ++i) {
            Component* c = aObject.ComponentAt(i);
            if (c->IsDestroyed()) continue;
            if (auto* canvas = ComponentAs<Canvas>(c)) {
                if (!canvas->enabled()) return;  // a switched-off canvas hides its whole tree
                const bool root = aState.canvas == nullptr;
                // A nested canvas without overrideSorting becomes its items' canvas, but they stay
                // in the outer canvas's bucket.
                if (root || canvas->overrideSorting) {
                    aState.bucket = static_cast<int>(AddBucket(canvas->sortingOrder));
                }
                // The square root of the area scale: stretching by 2 and 8 gives 4. WorldToPixel
                // flips y, which makes the determinant negative, hence fabs.
                if (root) aState.nominalScale = std::sqrt(std::fabs(toPixel.a * toPixel.d - toPixel.b * toPixel.c));
                aState.canvas = canvas;
            }
        }
        for (int i = 1; i < aObject.ComponentCount(); ++i) {
            Component* c = aObject.ComponentAt(i);
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* mask = ComponentAs<RectMask2D>(c)) {
                const PixelRect r = mask->PixelRectFor(toPixel);
                // Nested masks can only narrow the clip. It applies to graphics after the mask on
                // this object and to those below it; particles and sprite renderers are added
                // without a clip.
                aState.clip = aState.clipped ? Intersect(aState.clip, r) : r;
                aState.clipped = true;
            } else if (auto* g = ComponentAs<Graphic>(c)) {
                // Graphics outside any canvas are not drawn.
                if (aState.bucket < 0) continue;
                DrawItem item;
                item.graphic = g;
                item.toPixel = toPixel;
                item.group = aState.group;
                item.nominalScale = aState.nominalScale;
                item.clipped = aState.clipped;
                item.clip = aState.clip;
                item.canvas = aState.canvas;
                Bucket& bucket = BucketAt(aState.bucket);
                item.sortingOrder = bucket.sortingOrder;
                bucket.items.push_back(item);
            } else if (auto* p = ComponentAs<ParticleSystem>(c)) {
                if (p->particleCount() == 0) continue;
                DrawItem item;
                item.particles = p;
                item.toPixel = worldToPixel;  // particles live in world space
                item.group = aState.group;
                item.nominalScale = pixelsPerUnit;
                item.sortingOrder = p->sortingOrder;
                store.buckets[AddBucket(p->sortingOrder)].items.push_back(item);
            } else if (auto* s = ComponentAs<SpriteRenderer>(c)) {
                DrawItem item;
                item.spriteRenderer = s;
                item.toPixel = toPixel;
                item.group = aState.group;
                item.nominalScale = pixelsPerUnit;
                item.sortingOrder = s->sortingOrder;
                store.buckets[AddBucket(s->sortingOrder)].items.push_back(item);
            }
        }
        // Children come after the object's own components, so within one bucket they are drawn
        // over their parent.
        for (int i = 0; i < aObject.childCount(); ++i) Walk(*aObject.GetChild(i), aState);
    }
};
} // namespace

// orthographicSize is half the visible height in world units and must not be zero. With 5 and a
// 1920x1080 target a unit is 108 pixels, so a camera at the origin puts world (1, 1) at pixel
// (1068, 432): y is negated because pixel rows count downwards.
Affine2 RenderList::WorldToPixel(const CameraView& aView, int aWidth, int aHeight)
{
    const float ppu = static_cast<float>(aHeight) / (2.0f * aView.orthographicSize);
    Affine2 m;
    m.a = ppu;
    m.d = -ppu;
    m.tx = static_cast<float>(aWidth) * 0.5f - aView.position.x * ppu;
    m.ty = static_cast<float>(aHeight) * 0.5f + aView.position.y * ppu;
    return m;
}

void RenderList::Build(const Scene& aScene, const CameraView& aView, int aWidth, int aHeight, std::vector<DrawItem>& aOut)
{
    aOut.clear();
    // A build from inside a build (none today) gets storage of its own.
    BucketStore& shared = Context::Get<BucketStore>();
    BucketStore local;
    BucketStore& store = shared.busy ? local : shared;
    store.busy = true;
    Walker w(store);
    w.worldToPixel = WorldToPixel(aView, aWidth, aHeight);
    w.pixelsPerUnit = static_cast<float>(aHeight) / (2.0f * aView.orthographicSize);
    for (int i = 0; i < aScene.rootCount(); ++i) w.Walk(*aScene.GetRoot(i), Walker::State{});
    store.order.clear();
    // Only index pairs are sorted, so each bucket stays in place with its storage. Orders 5, 0, 5
    // become (0, 1), (5, 0), (5, 2): on a tie, the bucket met first in the walk is drawn first.
    for (std::size_t i = 0; i < store.used; ++i) store.order.emplace_back(store.buckets[i].sortingOrder, i);
    std::sort(store.order.begin(), store.order.end());
    for (const auto& [sortingOrder, index] : store.order)
        for (const DrawItem& item : store.buckets[index].items) aOut.push_back(item);
    store.busy = false;
}
