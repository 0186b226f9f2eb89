/*
 * Binds the engine's built-in component classes to text names in ComponentRegistry, through one
 * function that keeps no state of its own. The names are string literals, not derived from the
 * classes, so renaming a C++ class leaves its content name alone, while editing a literal changes
 * the name content has to use. A new built-in type needs its header included here and its own line
 * in the function.
 */
#include "platform/PlatformTypes.h"

#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

// Nothing here runs by itself at load time, so start-up code has to call this before it reads
// content that relies on these names.
void RegisterPlatformTypes()
{
    ComponentRegistry::Register<Transform>("Transform");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    // A separate class from BoxCollider, under its own name; this is the one Physics2D queries.
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    // From here on the types come from platform/ui and are kept in alphabetical order.
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
}
