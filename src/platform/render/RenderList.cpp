#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>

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

struct Walker {
    Affine2 worldToPixel;
    float pixelsPerUnit = 1.0f;
    std::vector<Bucket> buckets;

    struct State {
        Matrix4x4 world = Matrix4x4::identity;
        CanvasGroupState group;
        bool clipped = false;
        PixelRect clip;
        int bucket = -1;  // the canvas bucket graphics go into; -1 outside any canvas
        Canvas* canvas = nullptr;
        float nominalScale = 1.0f;
    };

    static PixelRect Intersect(const PixelRect& aA, const PixelRect& aB)
    {
        const int x0 = std::max(aA.x, aB.x), y0 = std::max(aA.y, aB.y);
        const int x1 = std::min(aA.x + aA.width, aB.x + aB.width), y1 = std::min(aA.y + aA.height, aB.y + aB.height);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    void Walk(SceneObject& aObject, State aState)
    {
        if (aObject.IsDestroyed() || !aObject.activeSelf()) return;
        Transform& t = aObject.transform();
        if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->Sync();
        aState.world = aState.world * Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
        aState.group = CanvasGroup::Combine(aState.group, aObject);
        const Affine2 toPixel = Affine2::Compose(worldToPixel, Affine2::FromMatrix(aState.world));

        for (int i = 1; i < aObject.ComponentCount(); ++i) {
            Component* c = aObject.ComponentAt(i);
            if (c->IsDestroyed()) continue;
            if (auto* canvas = dynamic_cast<Canvas*>(c)) {
                if (!canvas->enabled()) return;  // a switched-off canvas hides its whole tree
                const bool root = aState.canvas == nullptr;
                if (root || canvas->overrideSorting) {
                    buckets.push_back({canvas->sortingOrder, {}});
                    aState.bucket = static_cast<int>(buckets.size()) - 1;
                }
                if (root) aState.nominalScale = std::sqrt(std::fabs(toPixel.a * toPixel.d - toPixel.b * toPixel.c));
                aState.canvas = canvas;
            }
        }
        for (int i = 1; i < aObject.ComponentCount(); ++i) {
            Component* c = aObject.ComponentAt(i);
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
                const PixelRect r = mask->PixelRectFor(toPixel);
                aState.clip = aState.clipped ? Intersect(aState.clip, r) : r;
                aState.clipped = true;
            } else if (auto* g = dynamic_cast<Graphic*>(c)) {
                if (aState.bucket < 0) continue;
                DrawItem item;
                item.graphic = g;
                item.toPixel = toPixel;
                item.group = aState.group;
                item.nominalScale = aState.nominalScale;
                item.clipped = aState.clipped;
                item.clip = aState.clip;
                item.canvas = aState.canvas;
                item.sortingOrder = buckets[static_cast<std::size_t>(aState.bucket)].sortingOrder;
                buckets[static_cast<std::size_t>(aState.bucket)].items.push_back(item);
            } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
                if (p->particleCount() == 0) continue;
                DrawItem item;
                item.particles = p;
                item.toPixel = worldToPixel;  // particles live in world space
                item.group = aState.group;
                item.nominalScale = pixelsPerUnit;
                item.sortingOrder = p->sortingOrder;
                buckets.push_back({p->sortingOrder, {item}});
            } else if (auto* s = dynamic_cast<SpriteRenderer*>(c)) {
                DrawItem item;
                item.spriteRenderer = s;
                item.toPixel = toPixel;
                item.group = aState.group;
                item.nominalScale = pixelsPerUnit;
                item.sortingOrder = s->sortingOrder;
                buckets.push_back({s->sortingOrder, {item}});
            }
        }
        for (int i = 0; i < aObject.childCount(); ++i) Walk(*aObject.GetChild(i), aState);
    }
};
} // namespace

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
    Walker w;
    w.worldToPixel = WorldToPixel(aView, aWidth, aHeight);
    w.pixelsPerUnit = static_cast<float>(aHeight) / (2.0f * aView.orthographicSize);
    for (int i = 0; i < aScene.rootCount(); ++i) w.Walk(*aScene.GetRoot(i), Walker::State{});
    std::stable_sort(w.buckets.begin(), w.buckets.end(),
                     [](const Bucket& a, const Bucket& b) { return a.sortingOrder < b.sortingOrder; });
    for (auto& b : w.buckets)
        for (auto& item : b.items) aOut.push_back(item);
}
