#pragma once
// Finds what lies under a pointer for one canvas (or world layer). Switched off, it sees nothing, so a
// dragged item's canvas can let the pointer see what lies beneath it.
#include <vector>

#include "platform/Component.h"
#include "platform/input/PointerEventData.h"

class BaseRaycaster : public Component {
public:
    virtual void Raycast(const PointerEventData& aData, std::vector<RaycastResult>& aResults) = 0;
};
