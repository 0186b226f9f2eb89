#pragma once
// The motion of an overlay on its way out.
#include <functional>

#include "platform/DataAsset.h"

class SceneObject;

class IOverlayAnimation : public DataAsset {
public:
    using Callback = std::function<void()>;
    virtual void Action(SceneObject& aTarget, Callback aDone) const = 0;
};
