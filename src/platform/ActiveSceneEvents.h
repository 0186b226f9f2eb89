#pragma once
// Raised by whatever switches the game over to another scene, once the new one is active. Services that
// outlive a scene (audio clip releases) listen to it.
#include "platform/Event.h"

class ActiveSceneEvents {
public:
    static Event<>& EventActiveSceneChanged();
    // The switch to another scene is done and the new one is active.
    static void CallEventActiveSceneChanged();
};
