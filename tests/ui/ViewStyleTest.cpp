/*
 * Checks how a view's style is read from JSON and how the presets it names reach a UIView. Parsing
 * must reject bad content with a ContentError that names the file. Applying looks each preset up
 * by kind, category and name in the loaded presets, so they must be loaded first.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Context.h"
#include "platform/Fields.h"
#include "support/UiFixture.h"
#include "ui/UIView.h"
#include "ui/anim/UIAnimationPresets.h"
#include "ui/kit/UIKit.h"
#include "ui/kit/ViewStyle.h"

TEST(ViewStyle, ReadsEveryFieldAndRefusesBadContentNamingTheFile)
{
    const ViewStyle s = ViewStyle::Parse(R"({"title": "Shop", "titleSize": 80, "accent": "#ff0000",
                                            "show": {"category": "Fade", "name": "FadeIn"}})",
                                         "views/ShopView.json");
    EXPECT_EQ(s.title, "Shop");
    EXPECT_EQ(s.titleSize, 80);
    EXPECT_FLOAT_EQ(s.accent.r, 1);
    EXPECT_FLOAT_EQ(s.accent.g, 0);
    EXPECT_EQ(s.show.name, "FadeIn");
    // The text has no "hide" entry, which is allowed and leaves an empty preset reference.
    EXPECT_TRUE(s.hide.empty());

    struct Bad {
        const char* json;
        const char* says;
    };
    // A misspelt key, a wrong type, a bad colour and cut-off JSON; each message must contain the
    // text beside it.
    const Bad cases[] = {
        {R"({"titel": "Shop"})", "titel"},
        {R"({"titleSize": "big"})", "titleSize"},
        {R"({"accent": "red"})", "accent"},
        {R"({"title": )", "not valid JSON"},
    };
    for (const Bad& c : cases) {
        try {
            ViewStyle::Parse(c.json, "views/ShopView.json");
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("views/ShopView.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

class ViewStylePresetTest : public UiTest {};

TEST_F(ViewStylePresetTest, PresetsComeFromTheDatabaseAndAMissingOneIsAContentError)
{
    UIAnimationPresets::LoadText(R"({"category": "Fade", "presets": [
        {"name": "FadeIn", "animationType": "Show", "fade": {"enabled": true, "alpha": 0, "duration": 0.3}}]})",
                                 "Fade.json");
    auto root = UIKit::ViewRoot("V");
    UIView& view = root->AddComponent<UIView>();
    ViewStyle style;
    style.show = {"Fade", "FadeIn"};
    UIKit::ApplyPresets(view, style, "V");
    EXPECT_TRUE(view.showBehavior.Animation.fade.enabled);
    // An empty reference is skipped without an error.
    EXPECT_FALSE(view.hideBehavior.Animation.Enabled());

    style.hide = {"Fade", "FadeIn"};  // a show preset, not a hide one
    // The name exists, but only as a show, so the lookup for a hide fails.
    EXPECT_THROW(UIKit::ApplyPresets(view, style, "V"), ContentError);
}
