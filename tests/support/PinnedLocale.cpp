// The game reads its language and number format from the environment. Every test program starts on one
// locale, whatever the developer's shell says, so what a test sees never depends on the machine; a test that
// wants another locale sets it before it boots the game (PlayedGame::locale).
#include <cstdlib>

namespace {
const bool PINNED = [] {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LC_NUMERIC");
    ::setenv("LANG", "en_US.UTF-8", 1);
    return true;
}();
} // namespace
