/*
 * Plays a shake as a chain of steps, each started when the rotation tween of the one before
 * completes. The state of a run is shared with that completion callback, which keeps it alive
 * between steps. The chain ends when the steps run out or the transform is gone.
 */
#include "util/TweenHelpers.h"

#include "platform/Random.h"
#include "platform/tween/DOVirtual.h"
#include "platform/tween/TransformTweens.h"

struct TweenHelpers::ShakeRun {
    Ref<Transform> transform;
    int steps = 0;
    int stepsLeft = 0;
    float stepDuration = 0.0f;
    float strength = 0.0f;
    std::function<void()> callback;
};

Tween TweenHelpers::DOShake(Transform& aTransform, float aDuration, float aStrength, int aSteps)
{
    // A private number that does nothing but last as long as the shake.
    Tween handle = DOVirtual::Float(0.0f, 666.0f, aDuration, [](float) {});
    StartShake(aTransform, aDuration, nullptr, aStrength, aSteps);
    return handle;
}

void TweenHelpers::DOShake(Transform& aTransform, float aDuration, std::function<void()> aCallback, float aStrength,
                           int aSteps)
{
    StartShake(aTransform, aDuration, std::move(aCallback), aStrength, aSteps);
}

void TweenHelpers::StartShake(Transform& aTransform, float aDuration, std::function<void()> aCallback, float aStrength,
                              int aSteps)
{
    auto run = std::make_shared<ShakeRun>();
    run->transform.Reset(&aTransform);
    run->steps = aSteps;
    run->stepsLeft = aSteps;
    // No steps means no shake; the division would not be a duration.
    run->stepDuration = aSteps > 0 ? aDuration / static_cast<float>(aSteps) : 0.0f;
    run->strength = aStrength;
    run->callback = std::move(aCallback);
    ShakeStep(run);
}

void TweenHelpers::ShakeStep(const std::shared_ptr<ShakeRun>& aRun)
{
    // Counting down first lets the last step play at 0 and ends the run at -1. With no steps, the
    // callback runs at once, inside the DOShake call.
    --aRun->stepsLeft;
    Transform* t = aRun->transform.Get();
    if (aRun->stepsLeft < 0 || !t) {
        if (aRun->callback) {
            // Moved out and cleared before the call, so it runs at most once.
            auto callback = std::move(aRun->callback);
            aRun->callback = nullptr;
            callback();
        }
        return;
    }
    // Grows from 1 to steps: with 4 steps and strength 1 the scale offset goes from 0.02 to 0.08.
    const float k = static_cast<float>(aRun->steps - aRun->stepsLeft);
    // Two yoyo loops, out and back, fill one step.
    const float half = aRun->stepDuration / 2.0f;
    const float size = aRun->strength * k;
    DOBlendableScaleBy(*t, Vector3(0.02f, 0.02f, 0.02f) * size, half).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InOutBounce);
    const Vector3 turn(Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f));
    // Completes even when the object goes, so the shake still ends and calls back.
    DOBlendableLocalRotateBy(*t, turn * size, half)
        .SetLoops(2, LoopType::Yoyo)
        .SetEase(Ease::InOutBounce)
        .SetCompleteIfTargetDestroyed()
        .OnComplete([aRun] { ShakeStep(aRun); });
}
