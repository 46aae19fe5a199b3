#pragma once
// The length of a WAV file from its header, without reading the samples: enough for the null
// audio backend to know when a clip that nobody hears would have ended.
#include <optional>
#include <string>

namespace engine {

// Seconds of sound in the file's data chunk; nothing when the file is not a readable WAV.
std::optional<double> wavDuration(const std::string& path);

}  // namespace engine
