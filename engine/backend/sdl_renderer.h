#pragma once
// The Renderer over an SDL_Renderer (private to the backend: SDL types stay in here).
// Windowed, each frame is drawn into a 1280x720 texture that is then shown letterboxed in the
// window: the texture still holds the frame after it was presented, so capture() can read it
// at any time. Offscreen, the software renderer draws straight into a surface.
#include <SDL.h>

#include <memory>
#include <unordered_map>

#include "engine/render/renderer.h"

namespace engine {

class SdlRenderer : public Renderer {
public:
    // `windowed`: `sdl` shows in a window whose logical size is 1280x720.
    SdlRenderer(SDL_Renderer* sdl, bool windowed);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Color background) override;
    void drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                   Color tint) override;
    void fillRect(Rect r, Color c) override;
    void setClip(std::optional<Rect> clip) override;
    void endFrame() override;
    Image capture() override;

    int cachedTextures() const { return static_cast<int>(textures_.size()); }

    struct Frame;

private:
    struct Texture {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        // No pixel lets anything through: drawn untinted, it is copied rather than blended,
        // which in the software renderer is several times cheaper (a chapter's earth and grounds).
        bool opaque = false;
    };
    const Texture* textureFor(const ImagePtr& image);
    void dropDeadTextures();
    // A destination far larger than the screen, drawn by what of it the screen shows.
    void drawCut(SDL_Texture* t, const Image& image, const Frame& f, float angleDegrees, int flip, Color tint);
    Image readPixels();

    SDL_Renderer* sdl_;
    bool windowed_;
    SDL_Texture* frame_ = nullptr;  // windowed with render targets: the frame being drawn
    Image kept_;                    // windowed without render targets: the last frame, read back
    bool drewFrame_ = false;
    bool clippedAway_ = false;      // an empty clip: SDL would take it for none
    std::unordered_map<const Image*, Texture> textures_;
};

}  // namespace engine
