// The shop's scrolling list in the real game, played through the input queue: the rows stack down the list
// when it opens and again when a tab switches them, and while the list stands still the frames lay out
// nothing anew (no walk of the screen's canvas).
#include <vector>

#include "core/Game.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "support/PlayedGame.h"
#include "support/SeedSave.h"
#include "ui/GameControlPanelController.h"
#include "ui/GameControlPanelView.h"
#include "ui/Menu.h"
#include "ui/ShopController.h"
#include "ui/ShopItem.h"
#include "ui/ShopView.h"

namespace {
class ListLayout : public PlayedGame {
protected:
    void BootAndOpenTheShop()
    {
        SeedSave(dir / "data", {{"stage", 2}});
        BootPastTheStart();
        Game* game = app->scene().FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
        shop = game->menu().Get<ShopController>();
        GameControlPanelController* panel = game->menu().Get<GameControlPanelController>();
        ASSERT_TRUE(shop && shop->view() && panel && panel->view() && panel->view()->shopButton);
        Tap(panel->view()->shopButton->gameObject());
        Run(30);
        ASSERT_TRUE(shop->view()->IsVisible());
        list = shop->view()->itemsContainer.Get();
        ASSERT_NE(list, nullptr);
        screen = shop->view()->GetComponent<Canvas>()->rootCanvas();
    }
    // Top and bottom edges of the list's active rows, in list units down from the list's top, in order.
    struct Edges {
        float top;
        float bottom;
    };
    std::vector<Edges> ActiveRows() const
    {
        Vector3 l[4];
        list->GetWorldCorners(l);
        const float unit = list->lossyScale().y;
        std::vector<Edges> rows;
        for (int i = 0; i < list->childCount(); ++i) {
            SceneObject& row = *list->gameObject().GetChild(i);
            if (!row.activeSelf()) continue;
            Vector3 r[4];
            row.rectTransform()->GetWorldCorners(r);
            rows.push_back({(l[1].y - r[1].y) / unit, (l[1].y - r[0].y) / unit});
        }
        return rows;
    }
    // Rows one under another from the list's padding, a fixed gap apart, the list as tall as its rows.
    void ExpectStacked(const char* aWhen) const
    {
        const std::vector<Edges> rows = ActiveRows();
        ASSERT_GE(rows.size(), 2u) << aWhen;
        EXPECT_NEAR(rows.front().top, 12.0f, 0.01f) << aWhen;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            EXPECT_GT(rows[i].bottom - rows[i].top, 1.0f) << aWhen << ", row " << i;
            EXPECT_NEAR(rows[i].top - rows[i - 1].bottom, 14.0f, 0.01f) << aWhen << ", row " << i;
        }
        EXPECT_NEAR(list->rect().height, rows.back().bottom + 12.0f, 0.01f) << aWhen;
    }

    ShopController* shop = nullptr;
    RectTransform* list = nullptr;
    Canvas* screen = nullptr;
};
} // namespace

TEST_F(ListLayout, TheShopListStacksItsRowsOnOpeningAndOnEveryTabAndStandsStillForFree)
{
    ASSERT_NO_FATAL_FAILURE(BootAndOpenTheShop());
    ASSERT_NO_FATAL_FAILURE(ExpectStacked("opened"));
    const std::vector<Edges> opened = ActiveRows();

    const std::uint64_t walks = screen->layoutWalkCount();
    Run(120);
    EXPECT_EQ(screen->layoutWalkCount(), walks) << "frames with nothing changed walked the screen's canvas";
    const std::vector<Edges> later = ActiveRows();
    ASSERT_EQ(later.size(), opened.size());
    for (std::size_t i = 0; i < later.size(); ++i) EXPECT_EQ(later[i].top, opened[i].top) << "row " << i;

    Tap(shop->view()->consumablesToggle->gameObject());
    Run(10);
    ASSERT_TRUE(shop->view()->consumablesToggle->isOn());
    EXPECT_GT(screen->layoutWalkCount(), walks);
    EXPECT_TRUE(shop->view()->consumablesItems.front()->gameObject().activeSelf());
    EXPECT_FALSE(shop->view()->weaponItems.front()->gameObject().activeSelf());
    ASSERT_NO_FATAL_FAILURE(ExpectStacked("supplies tab"));

    Tap(shop->view()->weaponsToggle->gameObject());
    Run(10);
    ASSERT_NO_FATAL_FAILURE(ExpectStacked("weapons tab again"));
    EXPECT_EQ(ActiveRows().size(), opened.size());
}
