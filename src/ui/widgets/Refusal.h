#pragma once
// How a refused action feels: the deny sound and a short shake of the control that said no, so a tap that
// changes nothing never reads as a tap the game missed.
class SoundManager;
class Transform;

class Refusal {
public:
    static constexpr const char* DENY_SOUND = "deny";
    static constexpr float SHAKE_DURATION = 0.3f;

    // aSound may be null (a test scene without audio): the shake alone still tells.
    static void Deny(Transform& aControl, SoundManager* aSound);
};
