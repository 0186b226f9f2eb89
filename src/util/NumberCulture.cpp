/*
 * Keeps the separator in a state struct fetched through Context, not in a static; it is "." until
 * the setter replaces it.
 */
#include "util/NumberCulture.h"

#include "platform/Context.h"

namespace {
struct NumberCultureState {
    std::string decimalSeparator = ".";
};
} // namespace

const std::string& NumberCulture::DecimalSeparator() { return Context::Get<NumberCultureState>().decimalSeparator; }

void NumberCulture::SetDecimalSeparator(std::string_view aSeparator)
{
    Context::Get<NumberCultureState>().decimalSeparator = std::string(aSeparator);
}
