// The yardstick for the game's cold start: a bare SDL program that opens the same window and presents one frame.
// Like the game, it writes a byte to the pipe named by FB_PRESENT_FD once its frame is presented.
#include <SDL.h>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
void ReportPresent()
{
    const char* fd = std::getenv("FB_PRESENT_FD");
    char* end = nullptr;
    const long n = fd ? std::strtol(fd, &end, 10) : -1;
    if (!fd || end == fd || *end != '\0' || n < 0 || n > 65535) return;
    // Only ever a pipe: a number that names some other open file (the save) is not written to.
    struct stat st {};
    if (::fstat(static_cast<int>(n), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    const char byte = 1;
    if (::write(static_cast<int>(n), &byte, 1) == 1) ::close(static_cast<int>(n));
}
} // namespace

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Forgebound", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 30, 24, 20, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ReportPresent();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
