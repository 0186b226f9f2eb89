/*
 * Finds the content folder: a non-empty environment variable wins, otherwise the program's own
 * directory yields candidates that are tried in order.
 */
#include "platform/ContentPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> ContentPaths::CandidatesFor(const std::string& aProgramDir)
{
    // For /opt/x/bin the first candidate is /opt/x/share/forgebound/content.
    const fs::path dir(aProgramDir);
    return {
        (dir.parent_path() / "share" / "forgebound" / "content").string(),  // <prefix>/bin/forgebound
        (dir / "content").string(),                                          // build/release/forgebound
        (dir.parent_path() / "content").string(),                            // build/release/tests/fb_tests
    };
}

std::string ContentPaths::FindFor(const std::string& aProgramDir)
{
    const std::vector<std::string> candidates = CandidatesFor(aProgramDir);
    for (const std::string& c : candidates) {
        // With an error code, a folder that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(fs::path(c) / "data", ec)) return c;
    }
    return candidates.front();
}

std::string ContentPaths::ProgramDir()
{
    std::error_code ec;
    // Linux keeps this link pointing at the running executable, whatever the working directory is.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string ContentPaths::Default()
{
    // The variable's value is returned as given, without looking for a data folder in it.
    if (const char* env = std::getenv(ENVIRONMENT_VARIABLE); env && *env) return env;
    const std::string dir = ProgramDir();
    return FindFor(dir.empty() ? std::string(".") : dir);
}
