#include "engine/app/app.h"
#include "game/core/scene_numbers.h"

int main(int c, char** v) {
    SceneNumbers::install();
    return engine::runApp(c, v);
}
