#include "platform/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

std::string DemangledName(const std::type_info& aType)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> res{abi::__cxa_demangle(aType.name(), nullptr, nullptr, &status), std::free};
    std::string name = status == 0 && res ? std::string(res.get()) : std::string(aType.name());
    // Drop template arguments' noise only for readability of plain class names; keep nested names whole.
    return name;
}
