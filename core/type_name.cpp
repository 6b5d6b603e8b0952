/*
 * Turns a type's mangled name into a readable one without its namespaces, or keeps the raw name
 * when demangling fails.
 */
#include "core/type_name.hpp"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace apex {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, so free releases it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace apex
