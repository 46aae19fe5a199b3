/*
 * Looks the type up in the registry first, then falls back on demangling its C++ name.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/core/registry.h"

namespace engine {

std::string typeName(const std::type_info& type) {
    if (const TypeInfo* info = Registry::get().byType(std::type_index(type))) return info->name;
    int status = 0;
    // The demangler allocates its result with malloc, so the deleter must be free.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    std::string name = status == 0 && plain ? plain.get() : type.name();
    constexpr std::string_view ours = "engine::";
    // Only a leading prefix goes; template arguments keep theirs.
    if (name.starts_with(ours)) name.erase(0, ours.size());
    return name;
}

}  // namespace engine
