#pragma once
// Where the game's content folder is when no --content is given: $FORGEBOUND_CONTENT, else beside the
// program (share/forgebound/content of an installed tree, or the content link a build directory carries).
// Nothing is compiled in, so a program moved or installed elsewhere never reads a source checkout.
#include <string>
#include <vector>

class ContentPaths {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "FORGEBOUND_CONTENT";

    static std::string Default();
    // The folders Default() tries after the environment, in order, for a program in aProgramDir.
    static std::vector<std::string> CandidatesFor(const std::string& aProgramDir);
    // The first candidate that holds a data folder; the first candidate when none does (so errors name it).
    static std::string FindFor(const std::string& aProgramDir);
    // The directory of the running program ("" when it cannot be told).
    static std::string ProgramDir();
};
