#pragma once
// State of the running game that services share through the container.
#include "core/RoundData.h"

class SharedData {
public:
    void Reset()
    {
        levelRestarted = false;
        roundData.Reset();
    }

    bool levelRestarted = false;
    RoundData roundData;
};
