/*
 * Checks the two ways a widget's settings arrive without code setting them one by one: read from
 * JSON by field name, and copied from a prototype. The JSON path runs through the widget's own
 * DeclareFields, so the test covers the key names, the enum names and the errors for values that
 * do not fit. The copy path builds a small dormant tree, instantiates it under a canvas and
 * compares settings on the result, including a reference inside the tree that must point into the
 * copy.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Instantiate.h"
#include "platform/MathFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

namespace {
// Finds nothing for whatever it is asked. The sprite names below still load, so they do not depend
// on this reader.
class NoReferences final : public FieldReader {
public:
    DataAsset* FindAsset(std::string_view, const std::type_info&) override { return nullptr; }
    EngineObject* FindSceneObject(std::string_view, const std::type_info&) override { return nullptr; }
    bool HasTemplate(std::string_view) override { return false; }
};

// Runs the target's own field declarations over the parsed JSON, then calls Finish once the
// declarations are through. Errors are not caught here, which lets the caller expect a
// ContentError from bad content.
template <class T>
void Load(T& aTarget, const char* aJson)
{
    NoReferences reader;
    const nlohmann::json j = nlohmann::json::parse(aJson);
    JsonFieldLoader loader(j, reader);
    Fields f(loader);
    aTarget.DeclareFields(f);
    loader.Finish();
}
} // namespace

using UiFields = UiTest;

TEST_F(UiFields, ContentTunesWidgetsByTheirFieldNames)
{
    SceneObject& o = SceneObject::CreateUI("Bar");
    Image& img = o.AddComponent<Image>();
    // The key "imageType" fills the member called type, so content has to use the declared name
    // and not the C++ one.
    Load(img, R"({"sprite": "test/bar", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25,
                  "color": "#FF000080", "raycastTarget": false})");
    EXPECT_EQ(img.sprite, Sprites::Get("test/bar"));
    EXPECT_EQ(img.type, ImageType::Filled);
    EXPECT_EQ(img.fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(img.fillAmount, 0.25f);
    EXPECT_FALSE(img.raycastTarget);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(img.color.a, 128.0f / 255.0f, 1e-6f);

    Load(Rt(o), R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 80], "anchoredPosition": [0, -40]})");
    EXPECT_EQ(Rt(o).anchoredPosition(), Vector2(0, -40));
    EXPECT_FLOAT_EQ(Rt(o).localPosition().y, -40.0f);  // the parent-less rect sits on its anchor

    Text& t = SceneObject::CreateUI("Label").AddComponent<Text>();
    Load(t, R"({"text": "lvl<br>3", "fontSize": 48, "alignment": "MiddleCenter", "bold": true})");
    EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);

    // One case each for a name that is not registered, a text where a number belongs and an enum
    // name that does not exist.
    EXPECT_THROW(Load(img, R"({"sprite": "test/nothing"})"), ContentError);
    EXPECT_THROW(Load(img, R"({"fillAmount": "full"})"), ContentError);
    EXPECT_THROW(Load(t, R"({"alignment": "Sideways"})"), ContentError);
}

TEST_F(UiFields, InstantiateCopiesAWidgetTreeWithItsSettingsButNotItsListeners)
{
    Subscriptions listening;
    auto proto = SceneObject::CreateDormantUI("ShopRow");
    Rt(*proto).SetSizeDelta({500, 120});
    auto& vlg = proto->AddComponent<VerticalLayoutGroup>();
    vlg.spacing = 7;
    vlg.padding.left = 3;
    Image& bg = proto->AddComponent<Image>();
    bg.sprite = Sprites::Get("test/panel");
    bg.type = ImageType::Sliced;
    Button& button = proto->AddComponent<Button>();
    button.targetGraphic = &bg;
    button.colors.pressedColor = Color::red;
    button.transition = SelectableTransition::SpriteSwap;
    int clicks = 0;
    // Connected on the prototype before copying, so a copy that took its listeners along would
    // raise this count when clicked.
    listening += button.onClick.Connect([&] { ++clicks; });
    auto child = SceneObject::CreateDormantUI("Price");
    Text& price = child->AddComponent<Text>();
    price.text = "300";
    price.outline = true;
    // The child is handed over to the prototype, so its text is set up through the reference taken
    // beforehand.
    proto->AddChild(std::move(child));

    Canvas& canvas = MakeCanvas();
    SceneObject& row = Instantiate(*proto, &canvas.gameObject());
    auto* b = row.GetComponent<Button>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->targetGraphic.Get(), row.GetComponent<Image>());  // remapped into the copy
    EXPECT_EQ(b->colors.pressedColor, Color::red);
    EXPECT_EQ(b->transition, SelectableTransition::SpriteSwap);
    EXPECT_EQ(row.GetComponent<Image>()->type, ImageType::Sliced);
    EXPECT_EQ(row.GetComponent<VerticalLayoutGroup>()->spacing, 7.0f);
    EXPECT_EQ(row.GetComponent<VerticalLayoutGroup>()->padding.left, 3);
    EXPECT_EQ(Rt(row).sizeDelta(), Vector2(500, 120));
    Text* copiedPrice = row.FindChild("Price")->GetComponent<Text>();
    EXPECT_EQ(copiedPrice->text, "300");
    EXPECT_TRUE(copiedPrice->outline);
    b->Click();
    EXPECT_EQ(clicks, 0);
}
