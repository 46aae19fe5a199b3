#include "engine/backend/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* sdl, bool windowed) : sdl_(sdl), windowed_(windowed) {
    if (windowed_ && SDL_RenderTargetSupported(sdl_)) {
        frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, screenWidth, screenHeight);
        if (!frame_) throw std::runtime_error(std::string("cannot make the frame texture: ") + SDL_GetError());
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, t] : textures_) SDL_DestroyTexture(t.texture);
    if (frame_) SDL_DestroyTexture(frame_);
}

void SdlRenderer::beginFrame(Color background) {
    if (frame_) SDL_SetRenderTarget(sdl_, frame_);
    setClip(std::nullopt);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, channel(background.r), channel(background.g), channel(background.b), 255);
    SDL_RenderClear(sdl_);
}

SDL_Texture* SdlRenderer::textureFor(const ImagePtr& image) {
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // The address may have been reused by a newer picture after the old one died.
        if (it->second.image.lock() == image) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[image.get()] = {image, t};
    return t;
}

void SdlRenderer::drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX,
                            bool flipY, Color tint) {
    if (!image || image->empty() || tint.a <= 0 || clippedAway_) return;
    float w = std::fabs(size.x), h = std::fabs(size.y);
    if (w <= 0 || h <= 0) return;
    SDL_Texture* t = textureFor(image);
    if (!t) return;
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    // Unturned pictures snap their edges to whole pixels, each edge on its own: tiles laid edge to
    // edge then share their border pixel instead of leaving a hairline of background between them.
    SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    if (angleDegrees == 0) {
        float left = std::round(dst.x), top = std::round(dst.y);
        float right = std::round(dst.x + w), bottom = std::round(dst.y + h);
        if (right > left && bottom > top) dst = {left, top, right - left, bottom - top};
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angleDegrees == 0 && flip == 0)
        SDL_RenderCopyF(sdl_, t, nullptr, &dst);
    else
        SDL_RenderCopyExF(sdl_, t, nullptr, &dst, angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::fillRect(Rect r, Color c) {
    if (c.a <= 0 || r.w <= 0 || r.h <= 0 || clippedAway_) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(sdl_, &f);
}

void SdlRenderer::setClip(std::optional<Rect> clip) {
    clippedAway_ = false;
    if (!clip) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    // Whole pixels, each edge rounded on its own like the edges of unturned pictures. The frame
    // texture and the window's logical size are both 1280x720, so these are logical pixels.
    int left = static_cast<int>(std::lround(clip->x)), top = static_cast<int>(std::lround(clip->y));
    int right = static_cast<int>(std::lround(clip->x + clip->w)), bottom = static_cast<int>(std::lround(clip->y + clip->h));
    if (right <= left || bottom <= top) {
        clippedAway_ = true;
        return;
    }
    SDL_Rect r{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(sdl_, &r);
}

void SdlRenderer::endFrame() {
    setClip(std::nullopt);
    drewFrame_ = true;
    dropDeadTextures();
    if (!windowed_) {
        SDL_RenderFlush(sdl_);
        return;
    }
    if (frame_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
    } else {
        // No render targets on this device: the back buffer is gone after presenting, so the
        // frame is read back before. Slow, but only on renderers nobody ships on any more.
        kept_ = readPixels();
    }
    SDL_RenderPresent(sdl_);
}

Image SdlRenderer::readPixels() {
    Image img;
    img.width = screenWidth;
    img.height = screenHeight;
    img.rgba.resize(static_cast<std::size_t>(screenWidth) * screenHeight * 4);
    SDL_Rect all{0, 0, screenWidth, screenHeight};
    if (SDL_RenderReadPixels(sdl_, &all, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), screenWidth * 4) != 0) return {};
    return img;
}

Image SdlRenderer::capture() {
    if (!drewFrame_) return {};
    if (!windowed_) return readPixels();
    if (!frame_) return kept_;
    SDL_Texture* before = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, frame_);
    Image img = readPixels();
    SDL_SetRenderTarget(sdl_, before);
    return img;
}

void SdlRenderer::dropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
