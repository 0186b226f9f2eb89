/*
 * Assembles dormant UI objects from two primitives: a child rectangle is either anchored to a
 * point (Rect) or stretched with insets (Fill), and images, texts, buttons and counters are
 * components put on top of those. New children hang under the parent passed in, so the references
 * returned belong to that tree, while ViewRoot alone hands ownership to its caller. A text given a
 * localization key is also tied to LocalizedText. ApplyPresets is separate from building: it loads
 * named animations into an existing view's behaviors and throws ContentError when one can't be
 * found.
 */
#include "ui/kit/UIKit.h"

#include "platform/Mathf.h"
#include "ui/widgets/LocalizedText.h"
#include "util/Strings.h"

#include "platform/Fields.h"
#include "platform/SceneObject.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIView.h"
#include "ui/kit/ViewStyle.h"

namespace {
// The new object is handed straight to the parent, which owns it from then on; callers keep only
// the reference.
SceneObject& KitChild(SceneObject& aParent, const std::string& aName)
{
    return aParent.AddChild(SceneObject::CreateDormantUI(aName));
}

void ApplyPreset(UIViewBehavior& aBehavior, const PresetName& aPreset, const std::string& aViewName)
{
    // A preset missing either its category or its name counts as empty, so a half-filled one is
    // skipped without an error and the behavior keeps the animation it had.
    if (aPreset.empty()) return;
    // The kind in the message comes from the behavior itself, its enum value indexing the name
    // table, so the names must stay in the enum's order.
    if (!aBehavior.LoadPreset(aPreset.category, aPreset.name))
        throw ContentError("views/" + aViewName + ".json: no " + std::string(EnumNames<UIAnimationType>::names[static_cast<int>(aBehavior.Animation.animationType)]) + " preset \"" +
                           aPreset.category + "/" + aPreset.name + "\"");
}
} // namespace

// Dereferences without a check, so the object must have been created as a UI one.
RectTransform& UIKit::Rt(SceneObject& aObject) { return *aObject.rectTransform(); }

Color UIKit::Ink() { return Color(43.0f / 255.0f, 29.0f / 255.0f, 20.0f / 255.0f); }
Color UIKit::Parchment() { return Color(248.0f / 255.0f, 233.0f / 255.0f, 200.0f / 255.0f); }
Color UIKit::Gold() { return Color(1.0f, 226.0f / 255.0f, 122.0f / 255.0f); }
Color UIKit::Night() { return Color(30.0f / 255.0f, 22.0f / 255.0f, 18.0f / 255.0f); }

// The canvas group is added here already, so UIAnimator::GetCanvasGroup finds one instead of
// adding its own when the view first animates.
std::unique_ptr<SceneObject> UIKit::ViewRoot(const std::string& aName)
{
    auto root = SceneObject::CreateDormantUI(aName);
    Rt(*root).StretchToParent();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasGroup>();
    return root;
}

SceneObject& UIKit::Rect(SceneObject& aParent, const std::string& aName, Vector2 aAnchor, Vector2 aPosition, Vector2 aSize)
{
    SceneObject& o = KitChild(aParent, aName);
    RectTransform& r = Rt(o);
    // Both anchors sit on the same point, so the size delta below is the real size and doesn't
    // follow the parent's. With anchor {0.5, 1}, position {0, -100} and size {200, 80}, the child
    // spans 60 to 140 units below the parent's top edge.
    r.SetAnchors(aAnchor, aAnchor);
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(aSize);
    r.SetAnchoredPosition(aPosition);
    return o;
}

SceneObject& UIKit::Fill(SceneObject& aParent, const std::string& aName, float aLeft, float aBottom, float aRight, float aTop)
{
    SceneObject& o = KitChild(aParent, aName);
    RectTransform& r = Rt(o);
    r.StretchToParent();
    r.SetOffsetMin({aLeft, aBottom});
    // Offsets at this corner are measured from the parent's top right, so a positive inset has to
    // be negated: in a parent 400 wide, insets of 24 left and right leave a child from 24 to 376.
    r.SetOffsetMax({-aRight, -aTop});
    return o;
}

Image& UIKit::Panel(SceneObject& aObject, const std::string& aSprite, Color aColor)
{
    Image& img = aObject.AddComponent<Image>();
    // An empty sprite name gives a plain rectangle in aColor.
    img.sprite = aSprite.empty() ? nullptr : Sprites::Get(aSprite);
    // Slicing needs a sprite's borders, so the type follows the sprite actually found, not the
    // name.
    img.type = img.sprite ? ImageType::Sliced : ImageType::Simple;
    img.color = aColor;
    return img;
}

Image& UIKit::Picture(SceneObject& aObject, const std::string& aSprite, ImageType aType)
{
    Image& img = aObject.AddComponent<Image>();
    img.sprite = Sprites::Get(aSprite);
    img.type = aType;
    // Sliced, tiled or filled pictures take the rectangle's own proportions; only a simple one is
    // kept from distorting.
    img.preserveAspect = aType == ImageType::Simple;
    return img;
}

Image& UIKit::Icon(SceneObject& aParent, const std::string& aName, const std::string& aSprite, Vector2 aAnchor, Vector2 aPosition,
                   Vector2 aSize)
{
    Image& img = Picture(Rect(aParent, aName, aAnchor, aPosition, aSize), aSprite, ImageType::Simple);
    // Lets a press on the icon reach whatever lies beneath it, such as a button's face.
    img.raycastTarget = false;
    return img;
}

// Takes up the whole parent, so callers that want margins first make an inset child with Fill and
// pass that, as MakeButton and Counter do.
Text& UIKit::Label(SceneObject& aParent, const std::string& aName, const std::string& aText, int aSize, Color aColor, bool aBold)
{
    SceneObject& o = Fill(aParent, aName);
    Text& t = o.AddComponent<Text>();
    t.text = aText;
    t.fontSize = aSize;
    t.bold = aBold;
    t.color = aColor;
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.outline = true;
    t.outlineColor = Color(43.0f / 255.0f, 29.0f / 255.0f, 20.0f / 255.0f, 0.9f);
    t.outlineDistance = aSize >= 60 ? 4.0f : 3.0f;
    // A longer language or a larger number gives way in size before it leaves its rectangle.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = aSize;
    // Integer arithmetic, rounded down: size 48 may shrink to 26, while size 16 would give 8 and
    // is held at 10.
    t.resizeTextMinSize = Mathf::Max(10, aSize * 11 / 20);
    // Text that isn't a key stays as the literal set above.
    if (Strings::IsKey(aText)) LocalizedText::Set(t, aText);
    return t;
}

Text& UIKit::Caption(SceneObject& aParent, const std::string& aName, const std::string& aText, int aSize, Vector2 aAnchor,
                     Vector2 aPosition, Vector2 aBoxSize, TextAnchor aAlign)
{
    SceneObject& o = Rect(aParent, aName, aAnchor, aPosition, aBoxSize);
    Text& t = o.AddComponent<Text>();
    t.text = aText;
    t.fontSize = aSize;
    t.bold = true;
    t.alignment = aAlign;
    t.color = Color::white;
    t.outline = true;
    t.outlineColor = Ink();
    t.outlineDistance = 3.0f;
    t.raycastTarget = false;
    t.wrap = false;
    // One line: a longer language or a larger number shrinks the font instead of leaving the box.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = aSize;
    // Shrinks a little further than Label does: size 48 goes down to 24, and the floor is again
    // 10.
    t.resizeTextMinSize = Mathf::Max(10, aSize / 2);
    if (Strings::IsKey(aText)) LocalizedText::Set(t, aText);
    return t;
}

Button& UIKit::MakeButton(SceneObject& aParent, const std::string& aName, const std::string& aColour, const std::string& aLabel,
                          Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aFontSize)
{
    SceneObject& o = Rect(aParent, aName, aAnchor, aPosition, aSize);
    // The colour is part of the sprite's name, "green" giving "ui/button_green", so each colour
    // needs a sprite of that name.
    Image& face = Panel(o, "ui/button_" + aColour);
    Button& b = o.AddComponent<Button>();
    // The state colours below are applied to this image, so the face changes and the label keeps
    // its white.
    b.targetGraphic = &face;
    b.colors.pressedColor = Color(0.78f, 0.74f, 0.70f, 1.0f);
    b.colors.highlightedColor = Color(1.0f, 0.98f, 0.94f, 1.0f);
    b.colors.fadeDuration = 0.06f;
    // Without a label the button gets no child at all, which leaves room for the caller to add an
    // icon.
    if (!aLabel.empty()) {
        // The label sits on the face, above the button's lip.
        SceneObject& area = Fill(o, "Label", 24, aSize.y * 0.14f, 24, 0);
        // For a button 150 high the area starts 21 units above the bottom edge, so the text is
        // centred on the face and not on the whole sprite.
        Label(area, "Text", aLabel, aFontSize, Color::white);
    }
    return b;
}

Text& UIKit::Counter(SceneObject& aParent, const std::string& aName, const std::string& aIcon, Vector2 aAnchor, Vector2 aPosition,
                     Vector2 aSize)
{
    SceneObject& o = Rect(aParent, aName, aAnchor, aPosition, aSize);
    Panel(o, "ui/counter_bg").raycastTarget = false;
    // Sized from the height: at 80 the icon is 84 square and centred 40 in from the left, so it
    // stands out 2 units above and below the pill.
    Icon(o, "Icon", aIcon, {0.0f, 0.5f}, {aSize.y * 0.5f, 0.0f}, {aSize.y * 1.05f, aSize.y * 1.05f});
    SceneObject& area = Fill(o, "Value", aSize.y * 1.0f, 0, 24, 0);
    // The "0" shows until the caller writes to the returned label. At height 80 the value starts
    // 80 from the left, clear of most of the icon, in size 40.
    return Label(area, "Text", "0", static_cast<int>(aSize.y * 0.5f), Color::white);
}

void UIKit::ApplyPresets(UIView& aView, const ViewStyle& aStyle, const std::string& aViewName)
{
    // Applied in turn, so a missing hide preset throws with the show preset already loaded and the
    // loop untouched.
    ApplyPreset(aView.showBehavior, aStyle.show, aViewName);
    ApplyPreset(aView.hideBehavior, aStyle.hide, aViewName);
    ApplyPreset(aView.loopBehavior, aStyle.loop, aViewName);
}
