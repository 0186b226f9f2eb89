#pragma once
// What a session has come to, in one short digest: the money and energy, every cell of the board, the stage
// and the battle's phase, the hero's health and every enemy with its health and place. Two runs that agree on
// it every second played the same game.
#include <string>

class Scene;

class StateDigest {
public:
    // The text the digest is taken of (for a look when two runs part).
    static std::string Text(const Scene& aScene);
    // 16 lower-case hex digits: the first 64 bits of the text's SHA-256.
    static std::string Of(const Scene& aScene);
};
