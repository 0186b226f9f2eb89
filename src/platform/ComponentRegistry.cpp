#include "platform/ComponentRegistry.h"

#include <map>

#include "platform/Context.h"

namespace {
// Type names are registered once per process, like the types themselves: kept outside the resettable context.
std::map<std::string, const ComponentType*, std::less<>>& Types()
{
    static std::map<std::string, const ComponentType*, std::less<>> types;
    return types;
}
} // namespace

const ComponentType* ComponentRegistry::Find(std::string_view aName)
{
    auto it = Types().find(aName);
    return it == Types().end() ? nullptr : it->second;
}

void ComponentRegistry::Add(std::string aName, const ComponentType& aType) { Types()[std::move(aName)] = &aType; }
