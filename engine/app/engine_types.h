#pragma once
// One registration function per engine module, each defined in its own module.
namespace engine {
void registerPhysicsTypes();  // engine/physics/physics_types.cpp
void registerRenderTypes();   // engine/render/render_types.cpp
void registerAudioTypes();    // engine/audio/audio_types.cpp
void registerUiTypes();       // engine/ui/ui_types.cpp
}  // namespace engine
