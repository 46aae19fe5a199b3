#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/core/scene_numbers.h"
#include "game/level/content_command.h"

int main(int c, char** v) {
    // The content check runs no engine: the build calls it before any window could open.
    if (c >= 2 && std::string(v[1]) == "--check-content")
        return checkContentCommand(std::vector<std::string>(v + 2, v + c));
    SceneNumbers::install();
    return engine::runApp(c, v);
}
