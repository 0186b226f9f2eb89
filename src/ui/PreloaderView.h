#pragma once
// The spinner inside the transition screen: dots on a circle, one lighting up after another and fading.
#include <vector>

#include "platform/Ref.h"
#include "ui/UIView.h"

class Image;

struct LoaderItem {
    Ref<Image> sprite;
    float time = 0.0f;
};

class PreloaderView final : public UIView {
public:
    Ref<SceneObject> dotTemplate;  // one dot; carries an image
    float radius = 100.0f;
    int count = 8;
    float fadeTime = 0.25f;
    float fadeSpeed = 0.25f;

    void DeclareFields(Fields& aFields) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Show(bool aAnimate);
    // Only an instant hide switches the spinner off; nothing asks for an animated one.
    void Hide(bool aAnimate);

    const std::vector<LoaderItem>& items() const { return _items; }
    int nextIndex() const { return _nextIndex; }

private:
    void Build();

    std::vector<LoaderItem> _items;
    int _nextIndex = 0;
    float _interval = 0.0f;
    bool _isInit = false;
};
