#pragma once
// The Renderer over an SDL_Renderer (private to the backend: SDL types stay in here).
// Windowed, each frame is drawn into a 1280x720 texture that is then shown letterboxed in the
// window: the texture still holds the frame after it was presented, so capture() can read it
// at any time. Offscreen, the software renderer draws straight into a surface.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

// Declared only, so code outside the backend (tests) can name the renderer without SDL's headers.
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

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
    void drawPicture(const SpriteImage& picture, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                     Color tint) override;
    void fillRect(Rect r, Color c) override;
    void setClip(std::optional<Rect> clip) override;
    void endFrame() override;
    Image capture() override;

    int cachedTextures() const { return static_cast<int>(textures_.size()); }
    // A texture not drawn for this many frames is let go (and a file picture's pixels with it):
    // a chapter's scenery leaves memory once the chapter is over.
    static constexpr int framesKeptUnseen = 300;

    struct Frame;

private:
public:
    // Parts of a picture alike in what they let through. Blending is most of the cost of a
    // drawn frame in the software renderer, and scenery strips are mostly clear sky above a
    // solid body: clear parts are skipped, solid ones copied, only the rest blended. Runs of
    // whole rows first; rows that mix are cut again into blocks, so that only the blocks along
    // a ridge are blended.
    struct Band {
        enum Kind { clear, solid, mixed };
        int top = 0, bottom = 0;
        Kind kind = mixed;
        int left = 0, right = 0;
    };

private:
    struct Texture {
        std::weak_ptr<const void> owner;  // the picture, or the file picture it was decoded from
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::vector<Band> bands;
        long long lastDrawn = 0;
    };
    Texture* textureFor(const ImagePtr& image);
    Texture* textureFor(const SpriteImage& picture);
    Texture* upload(const void* key, std::weak_ptr<const void> owner, const Image& image);
    void drawTexture(Texture& kept, const std::function<ImagePtr()>& pixels, Vec2 center, Vec2 size, float angleDegrees,
                     bool flipX, bool flipY, Color tint);
    void copyBands(const Texture& kept, const SDL_Rect& src, const SDL_FRect& dst, int flip, Color tint);
    void dropUnusedTextures();
    // A destination far larger than the screen, drawn by what of it the screen shows.
    void drawCut(const Texture& kept, const std::function<ImagePtr()>& pixels, const Frame& f, float angleDegrees,
                 int flip, Color tint);
    Image readPixels();

    SDL_Renderer* sdl_;
    bool windowed_;
    SDL_Texture* frame_ = nullptr;  // windowed with render targets: the frame being drawn
    Image kept_;                    // windowed without render targets: the last frame, read back
    bool drewFrame_ = false;
    bool clippedAway_ = false;  // an empty clip: SDL would take it for none
    long long frameCount_ = 0;
    std::unordered_map<const void*, Texture> textures_;
};

}  // namespace engine
