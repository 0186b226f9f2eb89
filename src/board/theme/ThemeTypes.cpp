/*
 * Binds type names to C++ types in two registries, one for data assets and one for components, and
 * then registers the theme's templates. Nothing is created here.
 */
#include "board/theme/ThemeTypes.h"

#include "board/VisualTheme.h"
#include "board/theme/ItemOverlay.h"
#include "board/theme/ItemOverlayHide.h"
#include "board/theme/ItemOverlayProgress.h"
#include "board/theme/ItemOverlayShow.h"
#include "board/theme/MergeSimple.h"
#include "board/theme/MergeTween.h"
#include "board/theme/OverlayAnimator.h"
#include "board/theme/OverlayFade.h"
#include "board/theme/ReturnShake.h"
#include "board/theme/ReturnSimple.h"
#include "board/theme/ReturnTween.h"
#include "board/theme/SelectMoveUpAndScale.h"
#include "board/theme/SelectScaleLoop.h"
#include "board/theme/SelectScaleShake.h"
#include "board/theme/SelectScaleSimple.h"
#include "board/theme/SpawnDoubleJump.h"
#include "board/theme/SpawnJump.h"
#include "board/theme/SpawnSimple.h"
#include "board/theme/ThemeTemplates.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAsset.h"

void ThemeTypes::Register()
{
    // The strings are the lookup names and are independent of the C++ names, so renaming a class
    // need not change its string, while changing a string breaks content that uses it.
    AssetRegistry::RegisterType<VisualTheme>("VisualTheme");
    AssetRegistry::RegisterType<SpawnSimple>("SpawnSimple");
    AssetRegistry::RegisterType<SpawnJump>("SpawnJump");
    // Registered apart from SpawnJump although it derives from it, because each name stands for
    // one concrete type.
    AssetRegistry::RegisterType<SpawnDoubleJump>("SpawnDoubleJump");
    AssetRegistry::RegisterType<SelectScaleSimple>("SelectScaleSimple");
    AssetRegistry::RegisterType<SelectScaleShake>("SelectScaleShake");
    AssetRegistry::RegisterType<SelectScaleLoop>("SelectScaleLoop");
    AssetRegistry::RegisterType<SelectMoveUpAndScale>("SelectMoveUpAndScale");
    AssetRegistry::RegisterType<ReturnSimple>("ReturnSimple");
    AssetRegistry::RegisterType<ReturnTween>("ReturnTween");
    AssetRegistry::RegisterType<ReturnShake>("ReturnShake");
    AssetRegistry::RegisterType<MergeSimple>("MergeSimple");
    AssetRegistry::RegisterType<MergeTween>("MergeTween");
    // An asset of this type can serve as the overlays' exit, which the templates look up as an
    // IOverlayAnimation.
    AssetRegistry::RegisterType<OverlayFade>("OverlayFade");
    AssetRegistry::RegisterType<OverlayAnimator>("OverlayAnimator");
    // These four are components that sit on scene objects, so they go to the other registry; the
    // template builders add the same types directly.
    ComponentRegistry::Register<ItemOverlay>("ItemOverlay");
    ComponentRegistry::Register<ItemOverlayShow>("ItemOverlayShow");
    ComponentRegistry::Register<ItemOverlayHide>("ItemOverlayHide");
    ComponentRegistry::Register<ItemOverlayProgress>("ItemOverlayProgress");
    // Adds the built-in overlays and effects, which are found by path or GUID and not by type
    // name.
    ThemeTemplates::Register();
}
