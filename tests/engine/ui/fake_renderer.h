#pragma once
// A renderer and a text rasterizer that only write down what they were asked, for checks of
// what the UI draws where, without pixels.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace uitest {

struct DrawCall {
    bool filled = false;  // fillRect rather than drawImage
    engine::ImagePtr image;
    engine::Rect rect;    // drawn area (for images: from centre and size)
    engine::Color color;  // fill colour or tint
    bool flipX = false;
    float angle = 0;                   // clockwise degrees on the screen
    std::optional<engine::Rect> clip;  // as set when the call was made
};

class FakeRenderer : public engine::Renderer {
public:
    std::vector<DrawCall> calls;
    void beginFrame(engine::Color) override {
        calls.clear();
        clip_.reset();
    }
    void drawImage(const engine::ImagePtr& image, engine::Vec2 center, engine::Vec2 size, float angle, bool flipX, bool,
                   engine::Color tint) override;
    void fillRect(engine::Rect r, engine::Color c) override;
    void setClip(std::optional<engine::Rect> clip) override { clip_ = clip; }
    void endFrame() override {}
    engine::Image capture() override { return {}; }
    // Calls that put at least one pixel inside their clip.
    std::vector<DrawCall> visibleCalls() const;

private:
    std::optional<engine::Rect> clip_;
};

// Text pictures are 10 px per character wide (wrapped at wrapWidth) and pixelSize per line high.
class FakeRasterizer : public engine::TextRasterizer {
public:
    struct Request {
        std::string text;
        int pixelSize;
        engine::Color color;
        int wrapWidth;
    };
    std::vector<Request> requests;
    engine::ImagePtr text(const std::string& utf8, int pixelSize, engine::Color color, int wrapWidth,
                          engine::TextAlign align) override;
    engine::ImagePtr emoji(const std::string& utf8, int pixelSize) override;
};

// Installs both for one test and takes them away again.
struct FakeDrawing {
    FakeRenderer renderer;
    FakeRasterizer rasterizer;
    FakeDrawing();
    ~FakeDrawing();
    // What the RenderSystem does for the UI layer: every UiDrawable in draw order.
    const std::vector<DrawCall>& draw(engine::Scene& scene);
};

}  // namespace uitest
