/*
 * Runs an item's drag scaling as tweens on its own transform. The drag events of the sibling Item,
 * connected only while this component is enabled, replace one shared tween: towards the configured
 * scale on pick-up, towards the waking scale on a drop.
 */
#include "board/ItemMoveAnimations.h"

#include "board/Item.h"
#include "board/MergeSettings.h"
#include "core/Settings.h"
#include "platform/Transform.h"
#include "platform/tween/TransformTweens.h"

void ItemMoveAnimations::Awake()
{
    _item = GetComponent<Item>();
    if (const MergeSettings* settings = Settings::GetReference<MergeSettings>()) {
        _moveScale = Vector3(1, 1, 1) * settings->itemMoveScale;
        _moveScaleDuration = settings->itemMoveScaleDuration;
    }
    // Read once on waking, so every shrink ends at this scale even if a drag interrupts an earlier
    // tween.
    _originScale = transform().localScale();
}

void ItemMoveAnimations::OnEnable()
{
    if (Item* item = _item.Get()) {
        _subEventDragStart = item->EventDragStart.Connect(this, &ItemMoveAnimations::OnDragStart);
        _subEventDragEnd = item->EventDragEnd.Connect(this, &ItemMoveAnimations::OnDragEnd);
    }
}

void ItemMoveAnimations::OnDisable()
{
    _subEventDragStart.Reset();
    _subEventDragEnd.Reset();
}

void ItemMoveAnimations::OnDragStart()
{
    // Two live tweens would both write the scale.
    _tween.Kill();
    _tween = DOScale(transform(), _moveScale, _moveScaleDuration).SetEase(Ease::InSine);
}

void ItemMoveAnimations::OnDragEnd(SceneObject* aObjectUnder)
{
    // A drop over nothing starts no shrink.
    if (!aObjectUnder) return;
    _tween.Kill();
    _tween = DOScale(transform(), _originScale, _moveScaleDuration * 0.5f).SetEase(Ease::InSine);
}
