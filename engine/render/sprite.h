#pragma once
// A sprite: a picture and how many of its pixels make one world unit.
// In scene files: "tiles/ground.png" (looked up in content/ and the generated assets) or
// "emoji:⭐" (rendered from the colour emoji font, 128 px high). A scene file may also give
// {"source": "tiles/ground.png", "pixelsPerUnit": 64}; the default is 100 pixels a unit.
#include <string>

#include "engine/core/image.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_image.h"

namespace engine {

struct Sprite {
    SpriteImage image;
    float pixelsPerUnit = 100;
    std::string source;

    explicit operator bool() const { return image != nullptr; }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.image == b.image; }
    // Size in world units at scale 1.
    Vec2 worldSize() const;
};

// Loads (and caches) a sprite by its scene-file name; throws BindError when it cannot be read.
Sprite loadSprite(const std::string& source, BindContext& ctx);
// Same, for code: the name is resolved against the asset folders.
Sprite loadSprite(const std::string& source);

void readField(const Json& j, Sprite& out, BindContext& ctx);

// Forgets every loaded picture (tests that rewrite a file under the same name).
void clearSpriteCache();

}  // namespace engine
