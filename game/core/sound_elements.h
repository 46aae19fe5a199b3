#pragma once
#include <string>

#include "engine/core/ref.h"

namespace engine {
class AudioSource;
}

// One clip of the sound manager's list; its place in the list is its index.
struct SoundElements {
    std::string soundName;  // for the designer only
    engine::Ref<engine::AudioSource> sound;
};
