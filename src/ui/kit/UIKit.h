#pragma once
// Builds the pieces the view templates are made of (all dormant, for prototypes): rectangles, panels,
// rounded buttons with a label and a pressed state, icons, counters and labels, in the game's palette.
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Vector2.h"
#include "platform/ui/TextAnchor.h"

class SceneObject;
class Button;
class Image;
class RectTransform;
class Text;
class UIView;
enum class ImageType;
struct ViewStyle;

class UIKit {
public:
    // Palette shared by every screen.
    static Color Ink();
    static Color Parchment();
    static Color Gold();
    static Color Night();

    // The rectangle of a UI object (every object the kit makes has one).
    static RectTransform& Rt(SceneObject& aObject);

    // A template root: a full-screen UI rectangle with its own canvas and canvas group.
    static std::unique_ptr<SceneObject> ViewRoot(const std::string& aName);
    // A child rectangle anchored at aAnchor (0..1 of the parent), centred on it at aPosition.
    static SceneObject& Rect(SceneObject& aParent, const std::string& aName, Vector2 aAnchor, Vector2 aPosition, Vector2 aSize);
    // A child stretched over its parent with the given insets (left, bottom, right, top).
    static SceneObject& Fill(SceneObject& aParent, const std::string& aName, float aLeft = 0, float aBottom = 0, float aRight = 0,
                             float aTop = 0);
    static Image& Panel(SceneObject& aObject, const std::string& aSprite, Color aColor = Color::white);
    // A sprite on the object; a simple one keeps its aspect.
    static Image& Picture(SceneObject& aObject, const std::string& aSprite, ImageType aType);
    static Image& Icon(SceneObject& aParent, const std::string& aName, const std::string& aSprite, Vector2 aAnchor, Vector2 aPosition,
                       Vector2 aSize);
    static Text& Label(SceneObject& aParent, const std::string& aName, const std::string& aText, int aSize, Color aColor,
                       bool aBold = true);
    // One line of bold white text in an opaque ink outline, placed like Rect.
    static Text& Caption(SceneObject& aParent, const std::string& aName, const std::string& aText, int aSize, Vector2 aAnchor,
                         Vector2 aPosition, Vector2 aBoxSize, TextAnchor aAlign = TextAnchor::MiddleCenter);
    // A rounded sprite button (green, orange, blue, grey, red) with a bold outlined label; darkens when pressed.
    static Button& MakeButton(SceneObject& aParent, const std::string& aName, const std::string& aColour, const std::string& aLabel,
                              Vector2 aAnchor, Vector2 aPosition, Vector2 aSize, int aFontSize = 48);
    // A dark pill with an icon on its left and a number label; returns the label.
    static Text& Counter(SceneObject& aParent, const std::string& aName, const std::string& aIcon, Vector2 aAnchor, Vector2 aPosition,
                         Vector2 aSize);
    // The show, hide and loop presets of the style on the view (a name the presets lack is a content error).
    static void ApplyPresets(UIView& aView, const ViewStyle& aStyle, const std::string& aViewName);
};
