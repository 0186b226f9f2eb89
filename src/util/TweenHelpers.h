#pragma once
// Tweens that count a number up or down inside a text label, and a growing shake of an object's scale and
// rotation. Text targets are any component with SetText(std::string) (the UI's text label); the tween
// belongs to the label and dies with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/Text.h"

class TweenHelpers {
public:
    template <class TText>
    static Tweener DOTextInt(TText& aText, int aInitialValue, int aFinalValue, float aDuration,
                             std::function<std::string(int)> aConvertor)
    {
        return DOTextNumber<TText, int>(aText, aInitialValue, aFinalValue, aDuration, std::move(aConvertor));
    }
    template <class TText>
    static Tweener DOTextInt(TText& aText, int aInitialValue, int aFinalValue, float aDuration)
    {
        return DOTextInt(aText, aInitialValue, aFinalValue, aDuration, nullptr);
    }
    template <class TText>
    static Tweener DOTextFloat(TText& aText, float aInitialValue, float aFinalValue, float aDuration,
                               std::function<std::string(float)> aConvertor)
    {
        return DOTextNumber<TText, float>(aText, aInitialValue, aFinalValue, aDuration, std::move(aConvertor));
    }
    template <class TText>
    static Tweener DOTextFloat(TText& aText, float aInitialValue, float aFinalValue, float aDuration)
    {
        return DOTextFloat(aText, aInitialValue, aFinalValue, aDuration, nullptr);
    }
    template <class TText>
    static Tweener DOTextLong(TText& aText, std::int64_t aInitialValue, std::int64_t aFinalValue, float aDuration,
                              std::function<std::string(std::int64_t)> aConvertor)
    {
        return DOTextNumber<TText, std::int64_t>(aText, aInitialValue, aFinalValue, aDuration, std::move(aConvertor));
    }
    template <class TText>
    static Tweener DOTextLong(TText& aText, std::int64_t aInitialValue, std::int64_t aFinalValue, float aDuration)
    {
        return DOTextLong(aText, aInitialValue, aFinalValue, aDuration, nullptr);
    }
    template <class TText>
    static Tweener DOTextDouble(TText& aText, double aInitialValue, double aFinalValue, float aDuration,
                                std::function<std::string(double)> aConvertor)
    {
        return DOTextNumber<TText, double>(aText, aInitialValue, aFinalValue, aDuration, std::move(aConvertor));
    }
    template <class TText>
    static Tweener DOTextDouble(TText& aText, double aInitialValue, double aFinalValue, float aDuration)
    {
        return DOTextDouble(aText, aInitialValue, aFinalValue, aDuration, nullptr);
    }

    // Shakes in aSteps steps of growing size over about aDuration; the returned tween only lasts as long, as
    // a handle for the caller.
    static Tween DOShake(Transform& aTransform, float aDuration, float aStrength = 1.0f, int aSteps = 4);
    // The same; aCallback runs when the shake ends, also when the object is destroyed meanwhile.
    static void DOShake(Transform& aTransform, float aDuration, std::function<void()> aCallback,
                        float aStrength = 1.0f, int aSteps = 4);

private:
    template <class TText, class T>
    static Tweener DOTextNumber(TText& aText, T aInitial, T aFinal, float aDuration,
                                std::function<std::string(T)> aConvertor)
    {
        Ref<TText> label(aText);
        return Tweens::FromTo<T>(aInitial, aFinal, aDuration,
                                 [label, convert = std::move(aConvertor)](T aValue) {
                                     if (TText* t = label.Get()) t->SetText(convert ? convert(aValue) : ToText(aValue));
                                 })
            .SetTarget(&aText);
    }

    struct ShakeRun;
    static void ShakeStep(const std::shared_ptr<ShakeRun>& aRun);
    static void StartShake(Transform& aTransform, float aDuration, std::function<void()> aCallback, float aStrength,
                           int aSteps);
};
