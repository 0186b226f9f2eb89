#pragma once
// Widget tests: the tween engine, pointer input on a raycast canvas, the game's sprites and an in-memory
// preference store for saved integers.
#include <memory>
#include <string>

#include "persistence/IntVariable.h"
#include "platform/DataAsset.h"
#include "platform/InputEvents.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/Prefs.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerInput.h"
#include "support/TweenFixture.h"

class WidgetTest : public TweenTest {
protected:
    void SetUp() override
    {
        TweenTest::SetUp();
        Prefs::Use(std::make_unique<MemoryPrefsStore>());
        Sprites::SetContentRoot(FB_SOURCE_DIR "/content");
        canvas = &MakeCanvas();
        canvas->gameObject().AddComponent<GraphicRaycaster>();
        PointerInput::EnsureInstalled(*scene);
    }
    // Names are made unique: asset names are save keys.
    IntVariable& Variable(const char* aName, int aValue)
    {
        IntVariable& v = AssetRegistry::Create<IntVariable>(std::string(aName) + std::to_string(++_variables));
        v.SetValue(aValue);
        return v;
    }
    static void Push(InputEventType aType, Vector2 aAt)
    {
        InputEvent e;
        e.type = aType;
        e.position = aAt;
        InputQueue::Push(e);
    }
    // Where a UI object's centre is in pointer coordinates (reference units from the bottom left).
    Vector2 PointerAt(const Component& aWidget) const
    {
        Vector3 corners[4];
        Rt(canvas->gameObject()).GetWorldCorners(corners);
        const Vector3 p = aWidget.transform().position();
        return {p.x - corners[0].x, p.y - corners[0].y};
    }
    void Press(const Component& aWidget, float aFrame = FRAME)
    {
        Push(InputEventType::PointerDown, PointerAt(aWidget));
        Step(1, aFrame);
    }
    void Release(const Component& aWidget, float aFrame = FRAME)
    {
        Push(InputEventType::PointerUp, PointerAt(aWidget));
        Step(1, aFrame);
    }

    Canvas* canvas = nullptr;

private:
    int _variables = 0;
};
