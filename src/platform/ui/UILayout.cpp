/*
 * Keeps a list of registered canvases and, on a scene's pass, runs the layout groups and fitters
 * found under the root ones. Run picks the roots and hands them to Pass, which either walks the
 * tree again or replays the nodes the last walk stored on the canvas. The Mark functions steer
 * that choice through the canvas's dirty flag, while ForgetRoots drops the cached answer to
 * whether a canvas is a root. Both ways end in RunNodes, which relies on a list with parents
 * before children. The canvas list, counters and scratch pools live in one state object fetched
 * from Context.
 */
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
    std::uint64_t walks = 0;
    // Kept between frames so a steady frame allocates nothing.
    ScratchPool<Node> nodePool;
    ScratchPool<Ref<Canvas>> canvasPool;
};

LayoutState& GetLayoutState() { return Context::Get<LayoutState>(); }

// Goes depth first, an object before its children: Sync then meets a parent that is already up to
// date, and RunNodes can read the list backwards to get children first. An inactive object ends
// the descent, so its whole subtree is left out. The first enabled group and the first enabled
// fitter on an object win, and an object with neither adds no node.
void Collect(SceneObject& aObject, std::vector<Node>& aNodes)
{
    if (aObject.IsDestroyed() || !aObject.activeSelf()) return;
    if (RectTransform* rt = aObject.rectTransform()) rt->Sync();
    Node node;
    for (int i = 1; i < aObject.ComponentCount(); ++i) {
        Component* c = aObject.ComponentAt(i);
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (!node.group)
            if (auto* g = ComponentAs<LayoutGroup>(c)) node.group = g;
        if (!node.fitter)
            if (auto* f = ComponentAs<ContentSizeFitter>(c)) node.fitter = f;
    }
    if (node.group || node.fitter) aNodes.push_back(node);
    for (int i = 0; i < aObject.childCount(); ++i) Collect(*aObject.GetChild(i), aNodes);
}

void RunNodes(const std::vector<Node>& aNodes)
{
    // Axis 0 is finished before axis 1 starts, so what is computed for the second axis can depend
    // on sizes the first one set.
    for (int axis = 0; axis < 2; ++axis) {
        // Backwards means children first, so a group's input can build on that of the groups
        // inside it. For P holding A and B, with A1 inside A, the list is P, A, A1, B and the
        // inputs run B, A1, A, P.
        for (auto it = aNodes.rbegin(); it != aNodes.rend(); ++it)
            if (it->group) it->group->CalculateLayoutInput(axis);
        // Forwards means parents first, so a child is laid out after its parent has settled the
        // child's size. On one object the fitter goes before the group, which then places its
        // children inside the fitted size.
        for (const auto& n : aNodes) {
            if (n.fitter) n.fitter->SetLayout(axis);
            if (n.group) n.group->SetLayout(axis);
        }
    }
}

void RunLayout(SceneObject& aRoot)
{
    ScratchBuffer<Node> borrowed(GetLayoutState().nodePool);
    std::vector<Node>& nodes = *borrowed;
    Collect(aRoot, nodes);
    if (!nodes.empty()) RunNodes(nodes);
}

} // namespace

// A full walk of a root canvas's tree that remembers what it found, for the passes until the next change.
void UILayout::Walk(Canvas& aRoot)
{
    ++GetLayoutState().walks;
    ++aRoot._layoutWalks;
    std::vector<Ref<Component>>& kept = aRoot._layoutNodes;
    kept.clear();
    ScratchBuffer<Node> borrowed(GetLayoutState().nodePool);
    std::vector<Node>& nodes = *borrowed;
    Collect(aRoot.gameObject(), nodes);
    for (const Node& n : nodes) {
        // Stored in pairs, group then fitter, with a null handle for a missing one. Replay depends
        // on this stride and order for its casts.
        kept.emplace_back(n.group);
        kept.emplace_back(n.fitter);
    }
    // Cleared before the nodes run, so a mark made by layout code during this run survives to the
    // next pass.
    aRoot._layoutDirty = false;
    if (!nodes.empty()) RunNodes(nodes);
}

// The groups and fitters a walk found, as they stand now: a destroyed or disabled one (or one whose object
// went out of the hierarchy) would have marked the canvas, so what is left is exactly what a walk would find.
void UILayout::Replay(Canvas& aRoot)
{
    const std::vector<Ref<Component>>& kept = aRoot._layoutNodes;
    if (kept.empty()) return;
    // The nodes run from a borrowed list and not from the stored one, because layout code may
    // disable the canvas, and unregistering it clears _layoutNodes.
    ScratchBuffer<Node> borrowed(GetLayoutState().nodePool);
    std::vector<Node>& nodes = *borrowed;
    for (std::size_t i = 0; i + 1 < kept.size(); i += 2) {
        Node n{static_cast<LayoutGroup*>(kept[i].Get()), static_cast<ContentSizeFitter*>(kept[i + 1].Get())};
        if (n.group || n.fitter) nodes.push_back(n);
    }
    if (!nodes.empty()) RunNodes(nodes);
}

void UILayout::Pass(Canvas& aRoot)
{
    aRoot.PlaceOnScreen();
    // A canvas left out of the last pass (off, nested, in another scene) may have missed changes.
    const bool inLastPass = aRoot._layoutPass + 1 == GetLayoutState().passes;
    // Stored only after the comparison above. With 7 stored, pass 8 finds 7 + 1 == 8 and may
    // replay; a canvas that sat out pass 8 finds 8 != 9 at pass 9 and walks.
    aRoot._layoutPass = GetLayoutState().passes;
    if (aRoot._layoutDirty || !inLastPass) {
        Walk(aRoot);
    } else {
        Replay(aRoot);
    }
}

void UILayout::EnsureInstalled(Scene& aScene)
{
    auto& installed = GetLayoutState().installedScenes;
    // One hook per scene id; a second one would run the pass twice a frame.
    if (std::find(installed.begin(), installed.end(), aScene.id()) != installed.end()) return;
    installed.push_back(aScene.id());
    Scene* scene = &aScene;
    aScene.AddFrameHook(FramePhase::LateUpdate, [scene] { Run(*scene); });
}

void UILayout::RegisterCanvas(Canvas& aCanvas)
{
    // Marked even when the canvas is already listed, so registering it again leads to a full walk.
    aCanvas._layoutDirty = true;
    auto& list = GetLayoutState().canvases;
    for (const auto& r : list)
        if (r.GetEvenIfDestroyed() == &aCanvas) return;
    list.emplace_back(&aCanvas);
}

void UILayout::UnregisterCanvas(Canvas& aCanvas)
{
    aCanvas._layoutDirty = true;
    aCanvas._layoutNodes.clear();
    std::erase_if(GetLayoutState().canvases, [&](const Ref<Canvas>& r) { return r.GetEvenIfDestroyed() == &aCanvas || !r; });
}

void UILayout::Run(Scene& aScene)
{
    ++GetLayoutState().passes;
    // A copy: layout code may enable or disable canvases.
    ScratchBuffer<Ref<Canvas>> borrowed(GetLayoutState().canvasPool);
    std::vector<Ref<Canvas>>& canvases = *borrowed;
    canvases.assign(GetLayoutState().canvases.begin(), GetLayoutState().canvases.end());
    for (const auto& r : canvases) {
        Canvas* c = r.Get();
        if (!c || c->gameObject().scene() != &aScene || !c->isActiveAndEnabled()) continue;
        if (!c->_rootKnown) {
            c->_isRoot = c->isRootCanvas();
            c->_rootKnown = true;
        }
        if (!c->_isRoot) continue;
        Pass(*c);
    }
}

// Leaves _layoutPass alone, so this extra walk does not count as taking part in a scene pass.
void UILayout::RunCanvas(Canvas& aRoot)
{
    aRoot.PlaceOnScreen();
    Walk(aRoot);
}

void UILayout::Rebuild(RectTransform& aRoot) { RunLayout(aRoot.gameObject()); }

// Climbs to the top and keeps the last canvas met, so a change below a nested canvas marks the
// outermost one, whose node list covers the nested tree too. The break leaves only the component
// loop; the climb goes on.
void UILayout::MarkChanged(const SceneObject& aObject)
{
    if (aObject.IsDormant()) return;
    Canvas* top = nullptr;
    for (const SceneObject* o = &aObject; o; o = o->parent())
        for (int i = 1; i < o->ComponentCount(); ++i)
            if (Canvas* c = ComponentAs<Canvas>(o->ComponentAt(i)); c && !c->IsDestroyed()) {
                top = c;
                break;
            }
    if (top) top->_layoutDirty = true;
}

namespace {
constexpr auto NODE_KINDS = static_cast<std::uint16_t>(ComponentKind::LayoutGroup) |
                            static_cast<std::uint16_t>(ComponentKind::ContentSizeFitter);
constexpr auto TREE_KINDS = NODE_KINDS | static_cast<std::uint16_t>(ComponentKind::Canvas);

bool HasKind(const SceneObject& aObject, std::uint16_t aKinds)
{
    for (int i = 1; i < aObject.ComponentCount(); ++i)
        if (aObject.ComponentAt(i)->IsKind(static_cast<ComponentKind>(aKinds))) return true;
    return false;
}

bool SubtreeHasKind(const SceneObject& aObject, std::uint16_t aKinds)
{
    if (HasKind(aObject, aKinds)) return true;
    for (int i = 0; i < aObject.childCount(); ++i)
        if (SubtreeHasKind(*aObject.GetChild(i), aKinds)) return true;
    return false;
}
} // namespace

// Whether a canvas is a root depends on the canvases above it: asked again after it moved or one came or went.
void UILayout::ForgetRoots(const SceneObject& aObject)
{
    for (int i = 1; i < aObject.ComponentCount(); ++i)
        if (Canvas* c = ComponentAs<Canvas>(aObject.ComponentAt(i))) c->_rootKnown = false;
    for (int i = 0; i < aObject.childCount(); ++i) ForgetRoots(*aObject.GetChild(i));
}

void UILayout::MarkMoved(const SceneObject& aObject)
{
    ForgetRoots(aObject);
    MarkPlacementChanged(aObject);
}

// An object that no parent group arranges, and that has no group or fitter in its subtree, can
// move without a new walk, because the stored node list stays the same.
void UILayout::MarkPlacementChanged(const SceneObject& aObject)
{
    if (aObject.IsDormant()) return;
    const SceneObject* parent = aObject.parent();
    if ((parent && HasKind(*parent, static_cast<std::uint16_t>(ComponentKind::LayoutGroup))) ||
        SubtreeHasKind(aObject, NODE_KINDS))
        MarkChanged(aObject);
}

void UILayout::MarkComponentChanged(const Component& aComponent)
{
    // A canvas that came or went can change which canvases below it are roots, so their cached
    // answers are dropped as well.
    if (aComponent.IsKind(ComponentKind::Canvas)) ForgetRoots(aComponent.gameObject());
    if (aComponent.IsKind(static_cast<ComponentKind>(TREE_KINDS))) MarkChanged(aComponent.gameObject());
}

std::uint64_t UILayout::passCount() { return GetLayoutState().passes; }
std::uint64_t UILayout::treeWalkCount() { return GetLayoutState().walks; }
