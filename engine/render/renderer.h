#pragma once
// What drawing needs from the platform. Everything is in pixels of the logical 1280x720 screen,
// y down; the backend scales that to the window, keeping the aspect. A web backend implements
// the same two interfaces over a canvas.
#include <optional>
#include <string>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/sprite_image.h"

namespace engine {

inline constexpr int screenWidth = 1280;
inline constexpr int screenHeight = 720;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The part both cover; of size 0 where they do not meet.
    Rect intersect(Rect o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Color background) = 0;
    // Draws `image` centred at `center`, scaled to `size`, turned clockwise by `angleDegrees`.
    virtual void drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                           Color tint) = 0;
    // The same for a sprite's picture, which a renderer may decode, upload and forget on its own.
    virtual void drawPicture(const SpriteImage& picture, Vec2 center, Vec2 size, float angleDegrees, bool flipX,
                             bool flipY, Color tint) {
        if (picture) drawImage(picture.get(), center, size, angleDegrees, flipX, flipY, tint);
    }
    virtual void fillRect(Rect r, Color c) = 0;
    // From now on only pixels inside `clip` are drawn (nothing at all for an empty one); none:
    // the whole screen again. A new frame starts unclipped.
    virtual void setClip(std::optional<Rect> clip) = 0;
    // Shows the frame (a no-op offscreen) and keeps it for capture().
    virtual void endFrame() = 0;
    // The last frame drawn, at the logical 1280x720 size.
    virtual Image capture() = 0;
};

enum class TextAlign { left, center, right };

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // UTF-8 text in DejaVu Sans at `pixelSize`, wrapped at `wrapWidth` pixels (0: no wrapping),
    // lines aligned within the widest line.
    virtual ImagePtr text(const std::string& utf8, int pixelSize, Color color, int wrapWidth, TextAlign align) = 0;
    // A colour emoji (Noto Color Emoji), `pixelSize` high.
    virtual ImagePtr emoji(const std::string& utf8, int pixelSize) = 0;
    // Whether the text font draws this character, rather than an empty box; true when the
    // rasterizer cannot tell.
    virtual bool hasGlyph(char32_t /*c*/) { return true; }
};

// Null until the app installs them; a scene without a renderer is simply not drawn.
Renderer* renderer();
void setRenderer(Renderer* r);
TextRasterizer* textRasterizer();
void setTextRasterizer(TextRasterizer* t);

}  // namespace engine
