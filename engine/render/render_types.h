#pragma once
// Registers this module's components with the type registry, so scene files can name them.
// Safe to call more than once.
namespace engine {
void registerRenderTypes();
}  // namespace engine
