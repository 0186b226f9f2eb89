#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) for byte strings kept as text in the preference store.
#include <optional>
#include <string>
#include <string_view>

class Base64 {
public:
    static std::string Encode(std::string_view aBytes);
    // Strict: any character outside the alphabet, a misplaced '=' or a bad length gives nothing.
    static std::optional<std::string> Decode(std::string_view aText);
};
