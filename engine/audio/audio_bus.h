#pragma once
// Sources are heard in two groups that the player turns up and down as one: sound effects and
// music. What a source plays at is its own volume times its group's, so a designer's balance
// between the clips survives any setting.
#include <string>

#include "engine/core/registry.h"

namespace engine {

enum class AudioBus { effects, music };

// Clamped to 0..1; takes effect at once on every source of the group that has a voice. Full (1)
// for both at program start and after resetStatics().
void setBusVolume(AudioBus bus, float volume);
float busVolume(AudioBus bus);

const char* busName(AudioBus bus);
// Scene files name the group: "effects" or "music".
void readField(const Json& j, AudioBus& out, BindContext& ctx);

}  // namespace engine
