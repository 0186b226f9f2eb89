/*
 * Turns a PrefValue into the text that PrefsHelper hashes, with one overload for each alternative
 * of the variant.
 */
#include "persistence/PrefValue.h"

#include "platform/Text.h"

std::string PrefValue::HashText() const
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int aValue) const { return ToText(aValue); }
        // Same text as int 1 or 0, because bools are stored and read back as ints.
        std::string operator()(bool aValue) const { return aValue ? "1" : "0"; }
        std::string operator()(float aValue) const { return ToText(aValue); }
        std::string operator()(const std::string& aValue) const { return aValue; }
        std::string operator()(PrefEnum aValue) const { return ToText(aValue.value); }
    };
    return std::visit(Visitor{}, _value);
}
