/*
 * Keeps one volume per group and passes a change on to the sources of that group, which multiply
 * it with their own volume.
 */
#include "engine/audio/audio_bus.h"

#include <algorithm>
#include <array>

#include "engine/audio/audio_source.h"
#include "engine/core/statics.h"

namespace engine {

namespace {
std::array<float, 2> volumes{1, 1};
const StaticReset reset{[] { volumes = {1, 1}; }};

std::size_t slot(AudioBus bus) { return bus == AudioBus::music ? 1 : 0; }
}  // namespace

void setBusVolume(AudioBus bus, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping: 1.5 for a group already at 1 changes nothing, and no source is
    // told.
    if (volumes[slot(bus)] == volume) return;
    volumes[slot(bus)] = volume;
    // Must come after the new value is stored, because the sources read it back through busVolume.
    AudioSource::busVolumeChanged(bus);
}

float busVolume(AudioBus bus) { return volumes[slot(bus)]; }

const char* busName(AudioBus bus) { return bus == AudioBus::music ? "music" : "effects"; }

void readField(const Json& j, AudioBus& out, BindContext& ctx) {
    std::string name;
    readField(j, name, ctx);
    if (name == "effects") {
        out = AudioBus::effects;
    } else if (name == "music") {
        out = AudioBus::music;
    } else {
        throw BindError("expected \"effects\" or \"music\", found \"" + name + "\"");
    }
}

}  // namespace engine
