#pragma once
// Every engine component registered by name, for scene files; the engine and the scene loader
// call it, and a test that looks types up by name without either can too. Safe to call again.
namespace engine {
void registerEngineTypes();
}  // namespace engine
