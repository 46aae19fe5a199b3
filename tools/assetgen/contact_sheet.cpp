/*
 * Places each picture in its own grid cell, row by row, with a checker board painted first so that
 * it shows through wherever the picture is transparent.
 */
#include "contact_sheet.h"

#include <cmath>

namespace assetgen {

Canvas ContactSheet::compose(const std::vector<const Canvas*>& pictures, int columns, int cell) {
    return compose(pictures, columns, cell, cell);
}

Canvas ContactSheet::compose(const std::vector<const Canvas*>& pictures, int columns, int cellWidth, int cellHeight) {
    const int count = static_cast<int>(pictures.size());
    // Rounds up so that a part-filled last row still gets its height: 10 pictures in 3 columns
    // give (10 + 2) / 3 = 4 rows. columns must not be zero.
    const int rows = (count + columns - 1) / columns;
    const int gap = 4;
    Canvas sheet(columns * (cellWidth + gap) + gap, rows * (cellHeight + gap) + gap);
    sheet.fillAll([](Vec2) { return Rgba::hex(0x8a8f99); });
    const Rgba light = Rgba::hex(0xf4f4f4);
    const Rgba dark = Rgba::hex(0xdcdcdc);
    for (int i = 0; i < count; ++i) {
        const int x = gap + (i % columns) * (cellWidth + gap);
        const int y = gap + (i / columns) * (cellHeight + gap);
        sheet.fill(Path::rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cellWidth),
                              static_cast<float>(cellHeight)),
                   [&](Vec2 p) {
                       // p is a sheet position; taking off the cell's corner makes the 16-pixel
                       // squares begin with a light one at the top left of every cell.
                       const int cx = static_cast<int>(std::floor((p.x - static_cast<float>(x)) / 16.0f));
                       const int cy = static_cast<int>(std::floor((p.y - static_cast<float>(y)) / 16.0f));
                       return (cx + cy) % 2 == 0 ? light : dark;
                   });
        sheet.blit(*pictures[static_cast<std::size_t>(i)], x, y);
    }
    return sheet;
}

}  // namespace assetgen
