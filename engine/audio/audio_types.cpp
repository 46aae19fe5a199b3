/*
 * Registers AudioSource under its name, with the fields and methods that can be reached by name;
 * repeated calls do nothing.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"

namespace engine {

void registerAudioTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponent<AudioSource>("AudioSource", [](auto& t) {
        t.field("clip", &AudioSource::clip);
        // The range covers this field only: setVolume stores any number, and heardVolume clamps
        // it, so 1.5 is heard as 1 times the group's volume.
        t.field("volume", &AudioSource::volume, Range::between(0, 1));
        t.field("loop", &AudioSource::loop);
        t.field("playOnAwake", &AudioSource::playOnAwake);
        t.field("bus", &AudioSource::bus);
        t.method("play", &AudioSource::play);
        t.method("stop", &AudioSource::stop);
        t.method("setLoop", &AudioSource::setLoop);
        t.method("setVolume", &AudioSource::setVolume);
    });
}

}  // namespace engine
