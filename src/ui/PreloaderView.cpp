/*
 * Builds a ring of dots from one template and runs a light around it. Each dot keeps a remaining
 * time that Update turns into its alpha and drains, while a timer refills one dot after another.
 */
#include "ui/PreloaderView.h"

#include <cmath>

#include "platform/Instantiate.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void PreloaderView::DeclareFields(Fields& aFields)
{
    UIView::DeclareFields(aFields);
    aFields.Authored("dotTemplate", dotTemplate)
        .Authored("radius", radius)
        .Authored("count", count)
        .Authored("fadeTime", fadeTime)
        .Authored("fadeSpeed", fadeSpeed);
}

void PreloaderView::OnEnable() { Build(); }
void PreloaderView::Start() { Build(); }

void PreloaderView::Build()
{
    // OnEnable and Start both call this, and the flag keeps the second call from adding another
    // ring.
    if (_isInit) return;
    _isInit = true;
    _nextIndex = 0;
    _interval = fadeTime * 0.5f;
    SceneObject* dot = dotTemplate.Get();
    if (!dot || count <= 0) return;
    for (int i = 0; i < count; ++i) {
        // With 8 dots the step is 45 degrees, so dot 2 sits at 90 degrees, straight above the
        // centre.
        const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        const float rad = angle * Mathf::Deg2Rad;
        SceneObject& made = Instantiate(*dot, &gameObject(), false);
        made.SetActive(true);
        made.transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        made.transform().SetLocalPosition({radius * std::cos(rad), radius * std::sin(rad), 0.0f});
        Image* image = made.GetComponent<Image>();
        // Earlier dots start with more time, so the ring begins as a fading trail: 0.25, 0.125,
        // 0.083 and so on with the default fadeTime.
        const float alpha = fadeTime / static_cast<float>(i + 1);
        if (image) image->color.a = alpha;
        _items.push_back({Ref<Image>(image), alpha});
    }
}

void PreloaderView::Update()
{
    if (_items.empty()) return;
    const float dt = Time::deltaTime();
    for (LoaderItem& item : _items) {
        // The alpha runs from 1.1 for a dot just lit down to 0.1, so a drained dot stays faintly
        // visible.
        if (Image* image = item.sprite.Get()) image->color.a = item.time / fadeTime + 0.1f;
        item.time = std::max(0.0f, item.time - fadeSpeed * dt);
    }
    _interval -= dt;
    if (_interval < 0.0f) {
        // The light moves down the indices and wraps: 0, 7, 6 with 8 dots. By default a step takes
        // 0.125 s, so a lap takes about the 1 s a dot needs to drain.
        _nextIndex = _nextIndex == 0 ? count - 1 : _nextIndex - 1;
        _interval = fadeTime * 0.5f;
        _items[static_cast<std::size_t>(_nextIndex)].time = fadeTime;
    }
}

void PreloaderView::Show(bool /*aAnimate*/) { gameObject().SetActive(true); }

void PreloaderView::Hide(bool aAnimate)
{
    if (!aAnimate) gameObject().SetActive(false);
}
