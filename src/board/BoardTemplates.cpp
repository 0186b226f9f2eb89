/*
 * Builds the board's objects in code and registers each builder under a resource path, with a GUID
 * that leads to the same path. A builder returns a dormant object that the caller owns. Cells and
 * the selection frame have a fixed size, while an item stretches over its parent and so takes its
 * size from the cell it is put in.
 */
#include "board/BoardTemplates.h"

#include "board/Cell.h"

#include "board/Item.h"
#include "board/ItemCharges.h"
#include "board/ItemContainer.h"
#include "board/ItemDrag.h"
#include "board/ItemHighlight.h"
#include "board/ItemMoveAnimations.h"
#include "board/ItemOverlays.h"
#include "board/ItemReturn.h"
#include "board/ItemSelect.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/render/Sprites.h"
#include "platform/ui/RectTransform.h"

void BoardTemplates::Register()
{
    Resources::Register(ITEM_PATH, &BoardTemplates::BuildItem);
    Resources::RegisterGuid(ITEM_GUID, ITEM_PATH);
    // Both cell kinds share BuildCell and differ only in the sprite name that the lambda passes.
    Resources::Register("Board/Cell/Light", [] { return BuildCell("board/cell_light"); });
    Resources::RegisterGuid(CELL_LIGHT_GUID, "Board/Cell/Light");
    Resources::Register("Board/Cell/Dark", [] { return BuildCell("board/cell_dark"); });
    Resources::RegisterGuid(CELL_DARK_GUID, "Board/Cell/Dark");
    Resources::Register(SELECTION_PATH, &BoardTemplates::BuildSelection);
    Resources::RegisterGuid(SELECTION_GUID, SELECTION_PATH);
}

std::unique_ptr<SceneObject> BoardTemplates::BuildSelection()
{
    auto frame = SceneObject::CreateDormantUI("Selection");
    frame->rectTransform()->SetSizeDelta(Vector2(CELL_SIZE, CELL_SIZE));
    Image& image = frame->AddComponent<Image>();
    image.sprite = Sprites::Exists("board/selection_frame") ? Sprites::Get("board/selection_frame") : nullptr;
    // The frame lies over the item; as a raycast target it would catch the taps and drags meant
    // for that item.
    image.raycastTarget = false;
    return frame;
}

std::unique_ptr<SceneObject> BoardTemplates::BuildCell(const std::string& aSprite)
{
    auto cell = SceneObject::CreateDormantUI("Cell");
    cell->rectTransform()->SetSizeDelta(Vector2(CELL_SIZE, CELL_SIZE));
    // Content without the board art (tests) still gets working cells.
    cell->AddComponent<Image>().sprite = Sprites::Exists(aSprite) ? Sprites::Get(aSprite) : nullptr;
    cell->AddComponent<Cell>();
    return cell;
}

std::unique_ptr<SceneObject> BoardTemplates::BuildItem()
{
    auto item = SceneObject::CreateDormantUI("Item");
    auto* rect = item->rectTransform();
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetOffsetMin(Vector2(ITEM_INSET, ITEM_INSET));
    // The upper offsets are negative because they are measured from the parent's far corner. In a
    // 150-unit cell an inset of 6 on each side leaves a picture area of 138.
    rect->SetOffsetMax(Vector2(-ITEM_INSET, -ITEM_INSET));
    Image& image = item->AddComponent<Image>();
    image.preserveAspect = true;
    // Item::Awake looks up the Image, Canvas and GraphicRaycaster on its own object; without the
    // last two, MoveToFront could neither raise the item nor let the pointer through.
    item->AddComponent<Canvas>();
    item->AddComponent<GraphicRaycaster>();
    item->AddComponent<Item>();
    item->AddComponent<ItemDrag>();
    item->AddComponent<ItemMoveAnimations>();
    item->AddComponent<ItemReturn>();
    item->AddComponent<ItemSelect>();
    item->AddComponent<ItemHighlight>();
    item->AddComponent<ItemOverlays>();
    item->AddComponent<ItemContainer>();
    item->AddComponent<ItemCharges>();
    return item;
}
