#pragma once
// A scene-file rule for the level's lists of objects: an entry left null would be found missing
// only when the game reaches it, in the middle of a level.
#include <string>
#include <vector>

#include "engine/core/ref.h"

inline std::string everyEntrySet(const std::vector<engine::ObjectRef>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) return "[" + std::to_string(i) + "]: expected an object, found null";
    return "";
}
