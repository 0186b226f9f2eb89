#pragma once
// A short accent played on one transform: a tap, the selection frame, the merge hint, an unlock.
#include <functional>

#include "platform/DataAsset.h"

class Transform;

class ISelectAnimation : public DataAsset {
public:
    using Callback = std::function<void()>;
    virtual void Select(Transform& aTarget, Callback aDone) const = 0;
};
