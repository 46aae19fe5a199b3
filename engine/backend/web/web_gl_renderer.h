#pragma once
// The Renderer over WebGL (the GLES2 calls Emscripten maps onto it): one textured quad per
// picture, tinted in the shader and blended as SDL blends on the desktop. The canvas's drawing
// buffer is the 1280x720 screen itself (the page scales it, keeping the aspect), and is kept
// after it was shown, so capture() can read the last frame at any time.
#include <memory>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

class WebGlRenderer : public Renderer {
public:
    // Needs the canvas's WebGL context to be current.
    WebGlRenderer();
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    void beginFrame(Color background) override;
    void drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                   Color tint) override;
    void drawPicture(const SpriteImage& picture, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                     Color tint) override;
    void fillRect(Rect r, Color c) override;
    void setClip(std::optional<Rect> clip) override;
    void endFrame() override;
    Image capture() override;

    // A texture not drawn for this many frames is let go, as on the desktop.
    static constexpr int framesKeptUnseen = 300;

private:
    struct Texture {
        std::weak_ptr<const void> owner;
        unsigned id = 0;
        long long lastDrawn = 0;
    };
    Texture* upload(const void* key, std::weak_ptr<const void> owner, const Image& image);
    void quad(unsigned texture, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY, Color tint);
    void dropUnusedTextures();

    unsigned program_ = 0, buffer_ = 0, white_ = 0;
    int tintAt_ = -1;
    std::unordered_map<const void*, Texture> textures_;
    long long frameCount_ = 0;
    bool drewFrame_ = false;
};

}  // namespace engine
