#include "platform/ui/UILayout.h"

#include <algorithm>
#include <vector>

#include "platform/Context.h"
#include "platform/Ref.h"
#include "platform/ScratchBuffer.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace {
struct Node {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

struct LayoutState {
    std::vector<std::uint64_t> installedScenes;
    std::vector<Ref<Canvas>> canvases;
    std::uint64_t passes = 0;
    // Kept between frames so a steady frame allocates nothing.
    ScratchPool<Node> nodePool;
    ScratchPool<Ref<Canvas>> canvasPool;
};

LayoutState& State() { return Context::Get<LayoutState>(); }

void Collect(SceneObject& aObject, std::vector<Node>& aNodes)
{
    if (aObject.IsDestroyed() || !aObject.activeSelf()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&aObject.transform())) rt->Sync();
    Node node;
    for (int i = 1; i < aObject.ComponentCount(); ++i) {
        Component* c = aObject.ComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (!node.group)
            if (auto* g = dynamic_cast<LayoutGroup*>(c)) node.group = g;
        if (!node.fitter)
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) node.fitter = f;
    }
    if (node.group || node.fitter) aNodes.push_back(node);
    for (int i = 0; i < aObject.childCount(); ++i) Collect(*aObject.GetChild(i), aNodes);
}

void Layout(SceneObject& aRoot)
{
    ScratchBuffer<Node> borrowed(State().nodePool);
    std::vector<Node>& nodes = *borrowed;
    Collect(aRoot, nodes);
    if (nodes.empty()) return;
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        for (auto& n : nodes) {
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}
} // namespace

void UILayout::EnsureInstalled(Scene& aScene)
{
    auto& installed = State().installedScenes;
    if (std::find(installed.begin(), installed.end(), aScene.id()) != installed.end()) return;
    installed.push_back(aScene.id());
    Scene* scene = &aScene;
    aScene.AddFrameHook(FramePhase::LateUpdate, [scene] { Run(*scene); });
}

void UILayout::RegisterCanvas(Canvas& aCanvas)
{
    auto& list = State().canvases;
    for (const auto& r : list)
        if (r.GetEvenIfDestroyed() == &aCanvas) return;
    list.emplace_back(&aCanvas);
}

void UILayout::UnregisterCanvas(Canvas& aCanvas)
{
    std::erase_if(State().canvases, [&](const Ref<Canvas>& r) { return r.GetEvenIfDestroyed() == &aCanvas || !r; });
}

void UILayout::Run(Scene& aScene)
{
    ++State().passes;
    // A copy: layout code may enable or disable canvases.
    ScratchBuffer<Ref<Canvas>> borrowed(State().canvasPool);
    std::vector<Ref<Canvas>>& canvases = *borrowed;
    canvases.assign(State().canvases.begin(), State().canvases.end());
    for (const auto& r : canvases) {
        Canvas* c = r.Get();
        if (!c || c->gameObject().scene() != &aScene || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        RunCanvas(*c);
    }
}

void UILayout::RunCanvas(Canvas& aRoot)
{
    aRoot.PlaceOnScreen();
    Layout(aRoot.gameObject());
}

void UILayout::Rebuild(RectTransform& aRoot) { Layout(aRoot.gameObject()); }

std::uint64_t UILayout::passCount() { return State().passes; }
