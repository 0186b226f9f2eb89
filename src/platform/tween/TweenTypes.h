#pragma once
// The small vocabularies tweens are set up with: how loops repeat and how a rotation picks its way.
#include "platform/Fields.h"

enum class LoopType {
    Restart,      // jump back to the start
    Yoyo,         // play back and forth
    Incremental,  // each loop goes on from where the last one ended
};

template <>
struct EnumNames<LoopType> {
    static constexpr const char* const values[] = {"Restart", "Yoyo", "Incremental"};
    static constexpr const char* const* names = values;
    static constexpr int count = 3;
};

enum class RotateMode {
    // The short way round on each axis; a difference of whole turns (0 to 360) is kept, so an authored full
    // spin still spins.
    Fast,
    // Exactly the given angles, however many turns they make.
    FastBeyond360,
};

template <>
struct EnumNames<RotateMode> {
    static constexpr const char* const values[] = {"Fast", "FastBeyond360"};
    static constexpr const char* const* names = values;
    static constexpr int count = 2;
};
