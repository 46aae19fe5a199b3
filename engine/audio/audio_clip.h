#pragma once
// A sound file named in a scene ("sounds/jump.wav"), resolved against the asset folders when
// the scene is bound, so a missing file is a load error and not a silent sound later.
#include <string>

#include "engine/core/registry.h"

namespace engine {

struct AudioClip {
    std::string source;  // as written in the scene
    std::string path;    // the file found for it
    // The file name without folder and extension: what the trace calls the clip.
    std::string name() const;
    explicit operator bool() const { return !path.empty(); }
};

// Throws BindError naming the source when no asset folder has the file.
AudioClip loadClip(const std::string& source);
void readField(const Json& j, AudioClip& out, BindContext& ctx);

}  // namespace engine
