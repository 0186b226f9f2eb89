/*
 * Hands addresses to the desktop through SDL once Install has made it the Browser backend; an
 * address SDL refuses is logged and reported as false.
 */
#include "platform/sdl/SdlBrowser.h"

#include <SDL.h>

#include "platform/Browser.h"
#include "platform/Log.h"

namespace {
class SdlBrowserBackend final : public IBrowser {
public:
    bool Open(const std::string& aAddress) override
    {
        if (SDL_OpenURL(aAddress.c_str()) == 0) return true;
        Log::Warning(std::string("Browser: could not open the address: ") + SDL_GetError());
        return false;
    }
};
} // namespace

void SdlBrowser::Install() { Browser::SetBackend(std::make_unique<SdlBrowserBackend>()); }
