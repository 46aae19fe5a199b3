#pragma once
// The name a designer knows a type by: its registered name, else its C++ name without the
// engine's namespace.
#include <string>
#include <typeinfo>

namespace engine {

std::string typeName(const std::type_info& type);

}  // namespace engine
