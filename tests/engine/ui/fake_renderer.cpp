/*
 * Writes each drawing request down as a DrawCall and answers text requests with plain pictures
 * whose size is simple arithmetic, so tests can work out expected positions by hand. FakeDrawing
 * installs both fakes while it lives, and its draw() runs the UI layer straight into the recorder.
 */
#include "fake_renderer.h"

#include <memory>

#include "engine/render/render_system.h"
#include "engine/ui/utf8.h"

namespace uitest {

using namespace engine;

void FakeRenderer::drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angle, bool flipX, bool, Color tint) {
    // The rectangle ignores the angle, which is kept beside it. The clip is copied, so a later
    // setClip leaves this entry alone.
    calls.push_back(
        {false, image, {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}, tint, flipX, angle, clip_});
}

void FakeRenderer::fillRect(Rect r, Color c) { calls.push_back({true, nullptr, r, c, false, 0, clip_}); }

std::vector<DrawCall> FakeRenderer::visibleCalls() const {
    std::vector<DrawCall> out;
    for (auto& c : calls) {
        Rect shown = c.clip ? c.rect.intersect(*c.clip) : c.rect;
        if (shown.w > 0 && shown.h > 0) out.push_back(c);
    }
    return out;
}

ImagePtr FakeRasterizer::text(const std::string& utf8, int pixelSize, Color color, int wrapWidth, TextAlign) {
    requests.push_back({utf8, pixelSize, color, wrapWidth});
    int width = static_cast<int>(utf8Length(utf8)) * 10;
    int lines = 1;
    if (wrapWidth > 0 && width > wrapWidth) {
        // Rounds up: 50 characters are 500 px, and at a wrapWidth of 380 that gives (500 + 379) /
        // 380 = 2 lines.
        lines = (width + wrapWidth - 1) / wrapWidth;
        width = wrapWidth;
    }
    auto img = std::make_shared<Image>();
    img->width = width;
    img->height = pixelSize * lines;
    img->rgba.assign(static_cast<std::size_t>(img->width) * img->height * 4, 255);
    return img;
}

ImagePtr FakeRasterizer::emoji(const std::string&, int pixelSize) {
    auto img = std::make_shared<Image>();
    img->width = img->height = pixelSize;
    img->rgba.assign(static_cast<std::size_t>(pixelSize) * pixelSize * 4, 255);
    return img;
}

FakeDrawing::FakeDrawing() {
    setRenderer(&renderer);
    setTextRasterizer(&rasterizer);
}

FakeDrawing::~FakeDrawing() {
    setRenderer(nullptr);
    setTextRasterizer(nullptr);
}

const std::vector<DrawCall>& FakeDrawing::draw(Scene& scene) {
    // Empties the list first, so the returned reference holds this draw only, until the next one
    // overwrites it.
    renderer.beginFrame({});
    drawUiLayer(scene, renderer);
    return renderer.calls;
}

}  // namespace uitest
