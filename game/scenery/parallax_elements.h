#pragma once
// The background layers of one level point: three mountain ranges and a row of buildings.
#include "engine/core/ref.h"

struct ParallaxElements {
    engine::ObjectRef mountainLayer0;
    engine::ObjectRef mountainLayer1;
    engine::ObjectRef mountainLayer2;
    engine::ObjectRef builds;
};
