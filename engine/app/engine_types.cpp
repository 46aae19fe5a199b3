/*
 * Puts the physics, render, audio and UI components into the registry, then two more registered
 * here by name, with the methods and fields that can be reached through it.
 */
#include "engine/app/engine_types.h"

#include "engine/app/scene_changer.h"
#include "engine/audio/audio_types.h"
#include "engine/core/registry.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_animation.h"
#include "engine/ui/ui_types.h"

namespace engine {

void registerEngineTypes() {
    registerPhysicsTypes();
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
    // The static's initializer runs on the first call only, so a second Engine in the same process
    // does not register the type again.
    static const bool app = registerComponent<SceneChanger>("SceneChanger", [](auto& t) {
        t.method("loadScene", &SceneChanger::loadScene);
        t.method("loadSceneFile", &SceneChanger::loadSceneFile);
    });
    (void)app;
    static const bool animation = registerComponent<SpriteAnimation>("SpriteAnimation", [](auto& t) {
        t.field("frames", &SpriteAnimation::frames);
        // A rate of 0 would freeze on the first picture; past 1000 a second no eye tells.
        t.field("framesPerSecond", &SpriteAnimation::framesPerSecond, Range::above(0, 1000));
    });
    (void)animation;
}

}  // namespace engine
