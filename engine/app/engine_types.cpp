#include "engine/app/engine_types.h"

#include "engine/core/registry.h"

namespace engine {

void registerEngineTypes() {
    registerPhysicsTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
}

}  // namespace engine
