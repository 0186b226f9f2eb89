/*
 * Keeps a clamped value and shows it by moving anchors or setting a fill amount. Changes of value
 * end in Set, which clamps, stores, redraws and then notifies, in that order. Pointer positions
 * become a 0 to 1 fraction of the track and go through SetNormalizedValue, so dragging obeys the
 * same limits as code.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

void Slider::DeclareFields(Fields& aFields)
{
    Selectable::DeclareFields(aFields);
    aFields.Authored("fillRect", fillRect)
        .Authored("handleRect", handleRect)
        .Authored("direction", direction)
        .Authored("minValue", _minValue)
        .Authored("maxValue", _maxValue)
        .Authored("wholeNumbers", _wholeNumbers)
        .Authored("value", _value);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Content may have written a value outside the range.
    Set(_value, false);
    // Set returns early when the value was already valid, so the first drawing needs its own call.
    UpdateVisuals();
}

float Slider::ClampValue(float aValue) const
{
    // NaN and both infinities become _minValue, not the nearer end.
    if (!std::isfinite(aValue)) aValue = _minValue;
    // The bounds may come in either order: 10 and 0 still clamp to 0 through 10.
    const float lo = Mathf::Min(_minValue, _maxValue);
    const float hi = Mathf::Max(_minValue, _maxValue);
    float v = Mathf::Clamp(aValue, lo, hi);
    if (_wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::value() const { return ClampValue(_value); }

void Slider::Set(float aValue, bool aNotify)
{
    const float v = ClampValue(aValue);
    if (v == _value) return;
    // Stored and drawn before the callback, so a listener that reads the slider sees the new
    // value.
    _value = v;
    UpdateVisuals();
    if (aNotify) CallGameCode("onValueChanged", this, [this, v] { onValueChanged.Invoke(v); });
}

void Slider::SetMinValue(float aValue)
{
    if (aValue == _minValue) return;
    _minValue = aValue;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float aValue)
{
    if (aValue == _maxValue) return;
    _maxValue = aValue;
    Set(_value, true);
    // Needed even when the value stays: 5 in 0 to 10 sits at 0.5, but at 0.25 once the maximum is
    // 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool aValue)
{
    if (aValue == _wholeNumbers) return;
    _wholeNumbers = aValue;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const
{
    if (Mathf::Approximately(_minValue, _maxValue)) return 0.0f;
    return Mathf::InverseLerp(_minValue, _maxValue, value());
}

void Slider::SetNormalizedValue(float aValue) { SetValue(Mathf::LerpUnclamped(_minValue, _maxValue, Mathf::Clamp01(aValue))); }

void Slider::UpdateVisuals()
{
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = n;
        } else {
            // Only the anchors along the slider's axis change. With n at 0.3 the fill spans 0 to
            // 0.3, or 0.7 to 1 when reversed.
            Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
            (a == 0 ? lo.x : lo.y) = reversed() ? 1.0f - n : 0.0f;
            (a == 0 ? hi.x : hi.y) = reversed() ? 1.0f : n;
            fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        const float at = reversed() ? 1.0f - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& aData)
{
    // The track is the parent of the fill (or of the handle), else the slider itself.
    RectTransform* track = nullptr;
    // The fill's own rectangle can change with the value, so its parent is measured instead.
    if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track)
        if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track) track = gameObject().rectTransform();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, aData.screenPosition(), nullptr, local)) return;
    const Rect r = track->rect();
    const float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x at -100, a width of 200 and local.x at 50, n is 0.75, or 0.25 when reversed. Points
    // past the ends are clamped in SetNormalizedValue.
    float n = ((axis() == 0 ? local.x - r.x : local.y - r.y)) / size;
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& aData)
{
    Selectable::OnPointerDown(aData);
    // The base records the press even when the slider is not interactable; only the value is
    // guarded.
    if (IsInteractable()) UpdateFromPointer(aData);
}

void Slider::OnDrag(PointerEventData& aData)
{
    if (IsInteractable()) UpdateFromPointer(aData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& aData)
{
    // Sliders follow the finger at once, without the drag threshold.
    aData.useDragThreshold = false;
}
