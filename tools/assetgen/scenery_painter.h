#pragma once

#include <vector>

#include "canvas.h"
#include "chapter_look.h"
#include "sketch.h"

namespace assetgen {

// The far background of a chapter: sky, three mountain ranges and a strip of buildings and
// trees, each a wide strip that repeats left to right for the parallax scroll.
class SceneryPainter {
public:
    static constexpr int stripWidth = 2048;
    static constexpr int mountainHeight = 512;
    static constexpr int buildsHeight = 384;
    static constexpr int waterfallFrameCount = 6;

    explicit SceneryPainter(ChapterLook look);

    Canvas mountains(int range) const;  // 0 far ... 2 near
    Canvas builds() const;
    Canvas sky() const;  // 64 x 720

    static Canvas cloud(int index);          // 256 x 128
    static std::vector<Canvas> waterfall();  // 144 x 432 frames that loop

private:
    enum class Item { house, tallHouse, tree, pine, palm, windmill, lighthouse, barn, bush };

    // Places one item with its bottom centre on `foot`.
    void drawItem(const Sketch& sketch, Item item, Vec2 foot, float scale, int variant) const;
    std::vector<Item> itemsOfLook() const;

    ChapterLook look_;
};

}  // namespace assetgen
