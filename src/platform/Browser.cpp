/*
 * Checks that an address is plain http or https and hands it to the installed browser backend.
 * With none installed, a logging backend is made on first use, which only writes the address to
 * the log.
 */
#include "platform/Browser.h"

#include "platform/Context.h"
#include "platform/Log.h"

namespace {
class LoggingBrowser final : public IBrowser {
public:
    bool Open(const std::string& aAddress) override
    {
        Log::Info("Browser: would open " + aAddress);
        // Reports success although nothing was opened, so callers behave as they would with a real
        // browser.
        return true;
    }
};

struct BrowserState {
    std::unique_ptr<IBrowser> backend;
};

IBrowser& Backend()
{
    auto& s = Context::Get<BrowserState>();
    if (!s.backend) s.backend = std::make_unique<LoggingBrowser>();
    return *s.backend;
}

bool UrlStartsWith(std::string_view aText, std::string_view aPrefix) { return aText.substr(0, aPrefix.size()) == aPrefix; }
} // namespace

bool Browser::IsWebAddress(std::string_view aAddress)
{
    std::string_view rest;
    if (UrlStartsWith(aAddress, "https://"))
        rest = aAddress.substr(8);
    else if (UrlStartsWith(aAddress, "http://"))
        rest = aAddress.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    // Spaces, control characters, quotes and backslashes are refused anywhere in the address. The
    // unsigned cast keeps bytes from 0x80 up from looking negative and being refused too.
    for (const char c : aAddress)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    return true;
}

bool Browser::Open(std::string_view aAddress)
{
    if (!IsWebAddress(aAddress)) {
        Log::Warning("Browser: refused to open \"" + std::string(aAddress) + "\" (not an http or https address)");
        return false;
    }
    return Backend().Open(std::string(aAddress));
}

// Passing null drops the current backend, and the next accepted Open creates the logging one
// again.
void Browser::SetBackend(std::unique_ptr<IBrowser> aBackend) { Context::Get<BrowserState>().backend = std::move(aBackend); }
