#pragma once
// An engine test with UI: the default 1080 x 1920 screen, the test sprites under tests/data, and helpers that
// build canvases and UI objects.
#include "platform/Screen.h"
#include "platform/render/Sprites.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

class UiTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Sprites::SetContentRoot(FB_SOURCE_DIR "/tests/data");
    }

    // A root canvas with a scaler, sized to the screen at once.
    Canvas& MakeCanvas(const char* aName = "Canvas")
    {
        SceneObject& o = SceneObject::CreateUI(aName);
        Canvas& c = o.AddComponent<Canvas>();
        o.AddComponent<CanvasScaler>();
        c.PlaceOnScreen();
        return c;
    }
    static RectTransform& Rt(SceneObject& aObject) { return static_cast<RectTransform&>(aObject.transform()); }
    static RectTransform& Rt(Component& aComponent) { return Rt(aComponent.gameObject()); }
    SceneObject& MakeUI(const char* aName, SceneObject& aParent, Vector2 aSize = {100, 100})
    {
        SceneObject& o = SceneObject::CreateUI(aName, &aParent);
        Rt(o).SetSizeDelta(aSize);
        return o;
    }
};
