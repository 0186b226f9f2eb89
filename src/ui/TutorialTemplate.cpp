#include "ui/TutorialTemplate.h"

#include <string>

#include "platform/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TutorialController.h"
#include "ui/TutorialView.h"
#include "ui/kit/UIKit.h"
#include "ui/kit/ViewStyle.h"

namespace {
// The sprites' points that touch the target, in their 256-unit view boxes (see docs/art.md).
constexpr Vector2 HAND_TIP{56.0f / 256.0f, 1.0f - 22.0f / 256.0f};
constexpr Vector2 ARROW_TIP{0.5f, 1.0f - 240.0f / 256.0f};

RectTransform& Pointer(SceneObject& aRoot, const char* aName, const char* aSprite, float aSize, Vector2 aTip)
{
    SceneObject& o = UIKit::Rect(aRoot, aName, {0.5f, 0.5f}, {0, 0}, {aSize, aSize});
    RectTransform& r = *o.rectTransform();
    // The tip is the pivot: the pointer is placed, pulsed and moved by the point it touches.
    r.SetPivot(aTip);
    Image& image = UIKit::Panel(o, aSprite);
    image.type = ImageType::Simple;
    image.preserveAspect = true;
    image.raycastTarget = false;
    o.SetActive(false);
    return r;
}
} // namespace

std::unique_ptr<SceneObject> TutorialTemplate::Build()
{
    const std::string name = "TutorialView";
    const ViewStyle style = ViewStyle::Load(name);
    auto root = UIKit::ViewRoot(name);
    Canvas& canvas = *root->GetComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SORTING_ORDER;
    // An overlay that shows the way, never one that stands in it.
    CanvasGroup& group = *root->GetComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    group.interactable = false;
    TutorialView& view = root->AddComponent<TutorialView>();

    SceneObject& hint = UIKit::Rect(*root, "HintText", {0.5f, 0.5f}, {0, 0}, {style.width, style.height});
    Text& text = hint.AddComponent<Text>();
    text.fontSize = style.textSize;
    text.bold = true;
    text.color = style.text;
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = style.textSize / 2;
    text.resizeTextMaxSize = style.textSize;
    text.raycastTarget = false;
    text.outline = true;
    text.outlineColor = style.textOutline;
    text.outlineDistance = 5.0f;
    text.shadow = true;
    text.shadowColor = Color(style.textOutline.r, style.textOutline.g, style.textOutline.b, 0.55f);
    text.shadowOffset = {0.0f, -7.0f};
    hint.SetActive(false);
    view.hintText = &text;

    // The arrow is made first so the hand, moving onto the drag's end, passes over it.
    view.arrow = &Pointer(*root, "Arrow", "ui/arrow_hint", ARROW_SIZE, ARROW_TIP);
    view.hand = &Pointer(*root, "Hand", "ui/hand_hint", HAND_SIZE, HAND_TIP);
    return root;
}

void TutorialTemplate::Register() { Resources::Register(TutorialController::PATH, Build); }
