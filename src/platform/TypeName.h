#pragma once
// Readable class names for messages ("GameManager", not a mangled symbol).
#include <string>
#include <typeinfo>

std::string DemangledName(const std::type_info& aType);

template <class T>
const std::string& TypeName()
{
    static const std::string name = DemangledName(typeid(T));
    return name;
}
