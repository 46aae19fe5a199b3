#pragma once
// A scene-file rule for a layer's frame list: left out (the layer is not animated), or naming
// every frame the player animation shows, 0 to 23.
#include <string>
#include <vector>

#include "engine/render/sprite.h"

inline std::string noneOrEveryFrame(const std::vector<engine::Sprite>& frames) {
    if (frames.empty() || frames.size() >= 24) return "";
    return "expected no frames or at least 24, found " + std::to_string(frames.size());
}
