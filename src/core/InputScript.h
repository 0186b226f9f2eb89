#pragma once
// Timed pointer events for the --input hook: one event a line, "<frame> down|move|up <x> <y>", positions in
// reference units of the game area (1080×1920, origin top left); '#' starts a comment.
#include <string>
#include <vector>

struct ScriptedPointer {
    enum class Kind { Down, Move, Up };
    int frame = 0;
    Kind kind = Kind::Down;
    float x = 0;
    float y = 0;
};

struct InputScript {
    std::vector<ScriptedPointer> events;  // sorted by frame, file order within a frame
    // Empty on success, else what is wrong and on which line.
    static std::string Parse(const std::string& aText, InputScript& aOut);
    static std::string Load(const std::string& aPath, InputScript& aOut);
};
