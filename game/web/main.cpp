// The web build's program: the same game as the desktop's, started in a page.
#include "engine/web/web_app.h"
#include "game/core/scene_numbers.h"

int main() {
    SceneNumbers::install();
    return engine::runWebApp();
}
