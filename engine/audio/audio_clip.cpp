/*
 * Turns a sound name from a scene into a clip with its resolved path.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>

#include "engine/core/paths.h"

namespace engine {

std::string AudioClip::name() const { return std::filesystem::path(source).stem().string(); }

AudioClip loadClip(const std::string& source) {
    std::optional<std::string> path = findAsset(source);
    if (!path) throw BindError("sound file not found: \"" + source + "\"");
    return {source, *path};
}

void readField(const Json& j, AudioClip& out, BindContext& ctx) {
    // A null gives an empty clip, which tests false: its source still reports a play but starts
    // nothing on the backend.
    if (j.is_null()) {
        out = AudioClip{};
        return;
    }
    std::string source;
    readField(j, source, ctx);
    out = loadClip(source);
}

}  // namespace engine
