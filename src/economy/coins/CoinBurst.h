#pragma once
// The one way a reward is paid in coins: the pooled reward object springs out on the UI where the reward was
// won and its coins fly to the money counter. Each landing coin sparkles at the counter, clinks when the payer
// names a sound, pays through the payer's callback and shakes the counter. Chests and enemies both pay so.
#include <string>

#include "platform/InplaceFunction.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector3.h"

class AsyncPooler;
class Camera;
class Component;
class Game;
class SoundManager;

struct CoinBurstSetup {
    const char* payer = "CoinBurst";  // names the payer in the log
    Ref<Game> game;
    Ref<AsyncPooler> pooler;
    Ref<SoundManager> sound;
    Ref<Camera> camera;  // turns `from` into a screen point
    Vector3 from;        // the world point the coins spring out of
    // Above 0: becomes the burst's coinsCount, the divisor of the reward (a chest draws it).
    int drawnCoins = 0;
    // Played as each coin lands; none when empty.
    std::string coinSound;
    float coinSoundVolume = 1;
    // Once, as the coins take off, with the burst's coinsCount and the number of coin images that fly.
    InplaceFunction<void(int aCoinsCount, int aImages)> takeOff;
    // Once per landing coin, with the burst's coinsCount at that moment. Held inline: an enemy pays on
    // every death in a fight.
    InplaceFunction<void(int aCoinsCount)> pay;
};

class CoinBurst {
public:
    // Belongs to aOwner: when the owner goes before the reward object arrives, nothing flies.
    static Task<void> Pay(Component& aOwner, CoinBurstSetup aSetup);
    // How many coins a fresh reward object flies: its image count is fixed when it is made.
    static int CoinImages();
};
