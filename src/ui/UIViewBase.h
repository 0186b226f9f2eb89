#pragma once
// Base of every view: keeps the live views of its type in a database and the rest values (position,
// rotation, scale, alpha) its animations come from and go back to. The rest values are captured once, when
// the view is built from its template, or earlier when something shows or hides it before it woke.
#include <vector>

#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vector3.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

template <class T>
class UIViewBase : public Component {
public:
    struct Database {
        std::vector<Ref<T>> views;
    };
    // Every live view of type T, in creation order.
    static std::vector<Ref<T>>& database() { return Context::Get<Database>().views; }

    static void RemoveAnyNullReferencesFromTheDatabase()
    {
        auto& list = database();
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
            if (!list[static_cast<std::size_t>(i)]) list.erase(list.begin() + i);
    }

    Vector3 startPosition{0.0f, 0.0f, 0.0f};
    Vector3 startRotation{0.0f, 0.0f, 0.0f};
    Vector3 startScale{1.0f, 1.0f, 1.0f};
    float startAlpha = 1.0f;

    RectTransform& rectTransform() const
    {
        if (!_rect) _rect = dynamic_cast<RectTransform*>(&transform());
        return *_rect;
    }

    void Awake() override { OnCreated(); }
    void OnDestroy() override { OnDestroyed(); }

    virtual void OnCreated()
    {
        database().push_back(Ref<T>(static_cast<T*>(this)));
        EnsureStartValues();
    }
    virtual void OnDestroyed()
    {
        auto& list = database();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->GetEvenIfDestroyed() == static_cast<T*>(this)) {
                list.erase(it);
                break;
            }
    }

    virtual bool IsActive() const { return isActiveAndEnabled(); }
    bool IsDestroyed() const { return EngineObject::IsDestroyed(); }

    virtual void ResetToStartValues()
    {
        if (auto* group = gameObject().template GetComponent<CanvasGroup>()) {
            group->interactable = true;
            group->blocksRaycasts = true;
        }
        ResetPosition();
        ResetRotation();
        ResetScale();
        ResetAlpha();
    }
    virtual void ResetPosition() { rectTransform().SetAnchoredPosition3D(startPosition); }
    virtual void ResetRotation() { rectTransform().SetLocalEulerAngles(startRotation); }
    virtual void ResetScale() { rectTransform().SetLocalScale(Vector3(startScale.x, startScale.y, 1.0f)); }
    virtual void ResetAlpha()
    {
        if (auto* group = gameObject().template GetComponent<CanvasGroup>()) group->alpha = startAlpha;
    }

    virtual void UpdateStartValues()
    {
        UpdateStartPosition();
        UpdateStartRotation();
        UpdateStartScale();
        UpdateStartAlpha();
        _startValuesCaptured = true;
    }
    virtual void UpdateStartPosition() { startPosition = rectTransform().anchoredPosition3D(); }
    virtual void UpdateStartRotation() { startRotation = rectTransform().localEulerAngles(); }
    virtual void UpdateStartScale()
    {
        const Vector3 s = rectTransform().localScale();
        startScale = Vector3(s.x, s.y, 1.0f);
    }
    virtual void UpdateStartAlpha()
    {
        const auto* group = gameObject().template GetComponent<CanvasGroup>();
        startAlpha = group ? group->alpha : 1.0f;
    }

protected:
    // A view shown before it woke (the bootstrap shows the control panel while the scene is still being put
    // in place) captures its rest values then, not after the show has already moved it.
    void EnsureStartValues()
    {
        if (!_startValuesCaptured) UpdateStartValues();
    }

private:
    mutable RectTransform* _rect = nullptr;
    bool _startValuesCaptured = false;
};
