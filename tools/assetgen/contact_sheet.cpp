#include "contact_sheet.h"

#include <cmath>

namespace assetgen {

Canvas ContactSheet::compose(const std::vector<const Canvas*>& pictures, int columns, int cell) {
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    const int gap = 4;
    Canvas sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap);
    sheet.fillAll([](Vec2) { return Rgba::hex(0x8a8f99); });
    const Rgba light = Rgba::hex(0xf4f4f4);
    const Rgba dark = Rgba::hex(0xdcdcdc);
    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % columns) * (cell + gap);
        const int y = gap + (i / columns) * (cell + gap);
        sheet.fill(Path::rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cell), static_cast<float>(cell)),
                   [&](Vec2 p) {
                       const int cx = static_cast<int>(std::floor((p.x - static_cast<float>(x)) / 16.0f));
                       const int cy = static_cast<int>(std::floor((p.y - static_cast<float>(y)) / 16.0f));
                       return (cx + cy) % 2 == 0 ? light : dark;
                   });
        sheet.blit(*pictures[static_cast<std::size_t>(i)], x, y);
    }
    return sheet;
}

}  // namespace assetgen
