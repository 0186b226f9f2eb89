#pragma once
// A screen's logic: shows and hides its view, set up once by Init, and destroys the view with Destroy.
class IController {
public:
    virtual ~IController() = default;
    virtual void Show(bool aInstant) = 0;
    virtual void Hide(bool aInstant) = 0;
    virtual void Init() = 0;
    virtual void Destroy() = 0;
};
