#pragma once

#include <string>
#include <typeinfo>

namespace apex {

/// The unqualified name of a type ("GameManager"), used to name the node a singleton creates.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace apex
