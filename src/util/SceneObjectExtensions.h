#pragma once
// Layer-mask test on a scene object, shared with StaticFunctions.
#include "util/StaticFunctions.h"

class SceneObjectExtensions {
public:
    static bool IsInLayerMask(const SceneObject& obj, int layerMask) { return StaticFunctions::IsInLayerMask(obj, layerMask); }
};
