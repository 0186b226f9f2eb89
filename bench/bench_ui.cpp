// Frame cost of a busy screen: 500 widgets (sliced cards with an icon, a label and a button each, in a grid
// inside a scroll view, plus a column of rows), laid out and drawn with the software renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SoftwareRenderBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/Text.h"

namespace {
// The cast is unchecked, so it suits only objects made with CreateUI. The camera comes from Create
// and is placed through its plain transform instead.
RectTransform& Rt(SceneObject& aObject) { return static_cast<RectTransform&>(aObject.transform()); }

// Builds the screen the benchmarks below share. The count comes to 520: five for each of 100 cards
// and two for each of 10 rows.
struct Screen500 {
    std::unique_ptr<Scene> scene;
    std::vector<Text*> labels;
    int widgets = 0;

    Screen500()
    {
        Context::Reset();
        // The content root has to be set before the Sprites::Get calls below look up names under
        // it.
        Sprites::SetContentRoot(FB_SOURCE_DIR "/tests/data");
        SdlGraphics::EnsureRasterizers();
        scene = std::make_unique<Scene>();
        // Made active before any object exists, because SceneObject::Create is not told which
        // scene to use.
        scene->MakeActive();
        // BM_UiDrawListBuild takes its view from Camera::MainView, so the screen needs a camera
        // although its widgets sit on a canvas.
        SceneObject& cam = SceneObject::Create("Main Camera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        SceneObject& root = SceneObject::CreateUI("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();

        SceneObject& view = SceneObject::CreateUI("Grid", &root);
        // The grid is anchored to the upper 70% of the canvas and the column to the lower 30%, so
        // they do not overlap. The negative size delta then makes each 40 units smaller than its
        // anchored area.
        Rt(view).SetAnchors({0, 0.3f}, {1, 1});
        Rt(view).SetSizeDelta({-40, -40});
        view.AddComponent<RectMask2D>();
        auto& grid = view.AddComponent<GridLayoutGroup>();
        grid.cellSize = {200, 240};
        grid.spacing = {12, 12};
        grid.padding = {16, 16, 16, 16};
        grid.childAlignment = TextAnchor::UpperCenter;
        const Sprite* panel = Sprites::Get("test/panel");
        const Sprite* icon = Sprites::Get("test/star");
        for (int i = 0; i < 100; ++i) {
            SceneObject& card = SceneObject::CreateUI("Card", &view);
            auto& bg = card.AddComponent<Image>();
            bg.sprite = panel;
            bg.type = ImageType::Sliced;
            card.AddComponent<Button>();
            SceneObject& pic = SceneObject::CreateUI("Icon", &card);
            Rt(pic).SetSizeDelta({120, 120});
            Rt(pic).SetAnchoredPosition({0, 30});
            pic.AddComponent<Image>().sprite = icon;
            SceneObject& label = SceneObject::CreateUI("Label", &card);
            Rt(label).SetSizeDelta({180, 50});
            Rt(label).SetAnchoredPosition({0, -80});
            Text& t = label.AddComponent<Text>();
            // Every card has its own text, "Lvl 1" to "Lvl 100", so no label can share another's
            // rendered text.
            t.text = Format("Lvl {0}", i + 1);
            t.fontSize = 36;
            t.alignment = TextAnchor::MiddleCenter;
            // Kept for BM_UiFrame_CountingLabels, which rewrites some of them. The row labels are
            // left out, so the list holds exactly 100. The scene must outlive these pointers.
            labels.push_back(&t);
            SceneObject& badge = SceneObject::CreateUI("Badge", &card);
            // With both anchors on the card's top right corner the size delta is the badge's full
            // size. Around a centred pivot, 24 units in less half of 40 leaves a margin of 4.
            Rt(badge).SetAnchors({1, 1}, {1, 1});
            Rt(badge).SetSizeDelta({40, 40});
            Rt(badge).SetAnchoredPosition({-24, -24});
            badge.AddComponent<Image>().color = Color(0.9f, 0.2f, 0.2f);
            // The card's image and its button count separately, then the icon, the label and the
            // badge.
            widgets += 5;
        }
        SceneObject& column = SceneObject::CreateUI("Column", &root);
        Rt(column).SetAnchors({0, 0}, {1, 0.3f});
        Rt(column).SetSizeDelta({-40, -40});
        auto& vlg = column.AddComponent<VerticalLayoutGroup>();
        vlg.spacing = 4;
        // The group sets the width, so a row can leave its own at 0. The height stays the row's:
        // ten rows of 48 with nine gaps of 4 take 516 units.
        vlg.childControlWidth = true;
        vlg.childForceExpandWidth = true;
        for (int i = 0; i < 10; ++i) {
            SceneObject& row = SceneObject::CreateUI("Row", &column);
            Rt(row).SetSizeDelta({0, 48});
            row.AddComponent<Image>().color = Color(0.2f, 0.25f, 0.35f);
            SceneObject& label = SceneObject::CreateUI("RowLabel", &row);
            Rt(label).StretchToParent();
            Text& t = label.AddComponent<Text>();
            t.text = Format("Row {0}: some settings text", i);
            t.fontSize = 30;
            t.alignment = TextAnchor::MiddleLeft;
            widgets += 2;
        }
        // One frame runs here so that the first work on a newly built screen is done before a
        // timed loop starts.
        scene->Step(1.0f / 60.0f);
    }
    ~Screen500()
    {
        // The scene goes before the context is reset, the same order as the inner blocks in the
        // tween benchmarks.
        scene.reset();
        Context::Reset();
    }
};
} // namespace

static void BM_UiFrame_SoftwareRender(benchmark::State& aState)
{
    Screen500 s;
    // The argument is the width. Multiplying before dividing keeps the integer height exact: 540 *
    // 16 / 9 = 960, while 16 / 9 on its own would give 1.
    SoftwareRenderBackend backend(static_cast<int>(aState.range(0)), static_cast<int>(aState.range(0)) * 16 / 9);
    SceneRenderer renderer(backend);
    renderer.Render(*s.scene);  // warm the caches: this measures steady frames
    for (auto _ : aState) {
        s.scene->Step(1.0f / 60.0f);
        renderer.Render(*s.scene);
    }
    aState.counters["widgets"] = s.widgets;
    aState.counters["drawCalls"] = static_cast<double>(renderer.stats().drawCalls);
}
// The larger size has four times the pixels for the same widgets, so comparing the two separates
// the cost of filling pixels from the cost per widget.
BENCHMARK(BM_UiFrame_SoftwareRender)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

static void BM_UiFrame_CountingLabels(benchmark::State& aState)
{
    Screen500 s;
    SoftwareRenderBackend backend(540, 960);
    SceneRenderer renderer(backend);
    renderer.Render(*s.scene);
    int n = 0;
    // The number runs on across frames, so no text repeats: the first frame writes 1 to 10 into
    // labels 0, 10, up to 90, the second writes 11 to 20. A cache of rendered texts cannot answer
    // for these labels.
    for (auto _ : aState) {
        // A tenth of the labels change every frame, as counters do while coins arrive.
        for (std::size_t i = 0; i < s.labels.size(); i += 10) s.labels[i]->text = Format("{0}", ++n);
        s.scene->Step(1.0f / 60.0f);
        renderer.Render(*s.scene);
    }
    aState.counters["textRenders"] = benchmark::Counter(static_cast<double>(renderer.stats().textRenders),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrame_CountingLabels)->Unit(benchmark::kMillisecond);

static void BM_UiLayoutPass(benchmark::State& aState)
{
    Screen500 s;
    // Nothing changes between passes, so this is the cost of layout on a settled screen, the
    // baseline for the toggling benchmark below.
    for (auto _ : aState) UILayout::Run(*s.scene);
}
BENCHMARK(BM_UiLayoutPass)->Unit(benchmark::kMicrosecond);

// The same pass when every frame reshapes the screen: one card of the grid switched off and on by turns, so
// each pass walks the whole canvas tree again.
static void BM_UiLayoutPassAfterACardToggles(benchmark::State& aState)
{
    Screen500 s;
    // The path uses the names given in Screen500. If they change there, the benchmark reports an
    // error instead of following a null pointer.
    SceneObject* grid = s.scene->Find("Canvas/Grid");
    SceneObject* card = grid ? grid->GetChild(0) : nullptr;
    if (!card) {
        aState.SkipWithError("no card in the grid");
        return;
    }
    // The walk count is a running total that already includes the set-up's walks, so only the
    // difference over the loop is reported.
    const std::uint64_t walks = UILayout::treeWalkCount();
    for (auto _ : aState) {
        // The first pass hides the card and the second shows it, so the time is a mean of both. As
        // the first child, its going or coming shifts the cards after it.
        card->SetActive(!card->activeSelf());
        UILayout::Run(*s.scene);
    }
    aState.counters["walks_per_pass"] = benchmark::Counter(static_cast<double>(UILayout::treeWalkCount() - walks),
                                                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiLayoutPassAfterACardToggles)->Unit(benchmark::kMicrosecond);

static void BM_UiDrawListBuild(benchmark::State& aState)
{
    Screen500 s;
    // Declared outside the loop so that its storage can be reused from one build to the next. No
    // renderer is made, since only building the list is timed.
    std::vector<DrawItem> items;
    for (auto _ : aState) {
        RenderList::Build(*s.scene, Camera::MainView(), 1080, 1920, items);
        benchmark::DoNotOptimize(items.data());
    }
    aState.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_UiDrawListBuild)->Unit(benchmark::kMicrosecond);
