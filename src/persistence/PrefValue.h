#pragma once
// A value handed to the hashed store: nothing, int, bool, float, string or an enum (kept as its number).
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

struct PrefEnum {
    int value;
    bool operator==(const PrefEnum&) const = default;
};

class PrefValue {
public:
    using Variant = std::variant<std::monostate, int, bool, float, std::string, PrefEnum>;

    PrefValue() = default;
    PrefValue(std::monostate) {}
    PrefValue(int aValue) : _value(aValue) {}
    PrefValue(bool aValue) : _value(aValue) {}
    PrefValue(float aValue) : _value(aValue) {}
    PrefValue(std::string aValue) : _value(std::move(aValue)) {}
    PrefValue(std::string_view aValue) : _value(std::string(aValue)) {}
    PrefValue(const char* aValue) : _value(std::string(aValue ? aValue : "")) {}
    PrefValue(PrefEnum aValue) : _value(aValue) {}
    template <class E>
        requires std::is_enum_v<E>
    PrefValue(E aValue) : _value(PrefEnum{static_cast<int>(aValue)})
    {
    }
    // Any other type (double, long, …) has no stored form: say so at compile time.
    template <class T>
        requires(!std::is_enum_v<T>)
    PrefValue(T) = delete;

    bool IsNothing() const { return std::holds_alternative<std::monostate>(_value); }
    template <class T>
    bool Is() const
    {
        return std::holds_alternative<T>(_value);
    }
    template <class T>
    const T& As() const
    {
        return std::get<T>(_value);
    }
    const Variant& Get() const { return _value; }

    // The text its integrity record is made from: "1"/"0" for bools, "" for nothing.
    std::string HashText() const;

    bool operator==(const PrefValue&) const = default;

private:
    Variant _value;
};
