#pragma once
// Opens a web address in the system's browser. Only plain http and https addresses are handed on: an
// address from configuration must never start a program or open a local file. Without a window the address
// is only logged.
#include <memory>
#include <string>
#include <string_view>

class IBrowser {
public:
    virtual ~IBrowser() = default;
    virtual bool Open(const std::string& aAddress) = 0;
};

class Browser {
public:
    // http:// or https:// followed by a host, with no spaces or control characters.
    static bool IsWebAddress(std::string_view aAddress);
    // False when the address is refused or the backend could not open it.
    static bool Open(std::string_view aAddress);
    // Null restores the logging backend.
    static void SetBackend(std::unique_ptr<IBrowser> aBackend);
};
