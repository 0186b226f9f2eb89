#pragma once
// A clean engine with the tween engine attached; frames of a quarter second keep the expected values exact.
#include <string>
#include <vector>

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/DOVirtual.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "support/UiFixture.h"

class TweenTest : public UiTest {
protected:
    static constexpr float FRAME = 0.25f;

    void SetUp() override
    {
        UiTest::SetUp();
        Tweens::Attach(*scene);
    }
    void Frames(int aCount, float aDelta = FRAME) { Step(aCount, aDelta); }
    // Frames until aSeconds have passed since the last call's end.
    void Seconds(float aSeconds, float aDelta = FRAME)
    {
        const int n = static_cast<int>(aSeconds / aDelta + 0.5f);
        Step(n, aDelta);
    }
    Transform& MakeObject(const char* aName = "Obj") { return SceneObject::Create(aName).transform(); }

    std::vector<std::string> events;
    std::function<void()> Note(std::string aWhat)
    {
        return [this, aWhat] { events.push_back(aWhat); };
    }
    std::string Events() const
    {
        std::string s;
        for (const auto& e : events) s += (s.empty() ? "" : " ") + e;
        return s;
    }
};
