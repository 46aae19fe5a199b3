#include "engine/backend/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/pixel_snap.h"

namespace engine {

// The picture in its own frame: centred on 0, x along its width and y along its height in
// screen pixels, before it is turned (clockwise on screen, as SDL turns) about its centre at
// (cx, cy); cs and sn are the cosine and sine of the turn.
struct SdlRenderer::Frame {
    double cx, cy, w, h, cs, sn;
    SDL_FPoint toScreen(double x, double y) const {
        return {static_cast<float>(cx + cs * x - sn * y), static_cast<float>(cy + sn * x + cs * y)};
    }
};

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// SDL's software renderer (headless, and windows without a GPU) scales a picture that pokes out
// of the screen into a scratch surface of the whole destination's size before it cuts it: a
// sprite scaled 1000 would ask for gigabytes. Destinations up to this side are handed over as
// they are, so ordinary drawing is exactly SDL's; larger ones are cut to what the screen shows.
constexpr double maxSide = 2.0 * screenWidth;
// A cut keeps whole texels and one more around them: with texels this big it may be a little
// larger than maxSide and still cost SDL only some tens of megabytes.
constexpr double maxCutSide = 3.0 * screenWidth;
constexpr double degToRad = 3.14159265358979323846 / 180;

bool oversized(double w, double h) { return w > maxSide || h > maxSide; }

using Frame = SdlRenderer::Frame;

// The part of the picture's own frame that the screen can show: the screen's corners taken
// into the frame, their bounding box, cut to the picture. False when nothing of it is seen.
bool visibleBox(const Frame& f, double& x0, double& y0, double& x1, double& y1) {
    x0 = y0 = HUGE_VAL;
    x1 = y1 = -HUGE_VAL;
    for (double sx : {0.0, double(screenWidth)})
        for (double sy : {0.0, double(screenHeight)}) {
            double dx = sx - f.cx, dy = sy - f.cy;
            double lx = f.cs * dx + f.sn * dy, ly = -f.sn * dx + f.cs * dy;
            x0 = std::min(x0, lx), x1 = std::max(x1, lx);
            y0 = std::min(y0, ly), y1 = std::max(y1, ly);
        }
    x0 = std::max(x0, -f.w / 2), x1 = std::min(x1, f.w / 2);
    y0 = std::max(y0, -f.h / 2), y1 = std::min(y1, f.h / 2);
    return x0 < x1 && y0 < y1;
}

// Whole texels covering [lo, hi] of an edge `size` pixels long made of `texels` texels, with
// one more on each side so that the linear filter sees the same neighbours as uncut; `mirrored`
// counts texels from the other end. Gives the range [t0, t1) and where it lies on the edge.
void texelSpan(double lo, double hi, double size, int texels, bool mirrored, int& t0, int& t1, double& at0,
               double& at1) {
    double per = size / texels;
    double a = mirrored ? size / 2 - hi : lo + size / 2;
    double b = mirrored ? size / 2 - lo : hi + size / 2;
    t0 = static_cast<int>(std::clamp(std::floor(a / per) - 1, 0.0, double(texels)));
    t1 = static_cast<int>(std::clamp(std::ceil(b / per) + 1, 0.0, double(texels)));
    at0 = mirrored ? size / 2 - t1 * per : -size / 2 + t0 * per;
    at1 = mirrored ? size / 2 - t0 * per : -size / 2 + t1 * per;
}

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

namespace {

// Bands this few rows high are not worth a copy of their own: they are blended with a neighbour.
constexpr int minBandRows = 8;
// Rows that mix are cut into blocks this big, each skipped, copied or blended on its own.
constexpr int blockSide = 32;

using Band = SdlRenderer::Band;

Band::Kind kindOf(const Image& image, int x0, int x1, int y0, int y1) {
    bool anyClear = false, anySeen = false;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = image.pixel(0, y);
        for (int x = x0; x < x1; ++x) {
            std::uint8_t a = row[x * 4 + 3];
            anyClear |= a != 255;
            anySeen |= a != 0;
        }
        if (anyClear && anySeen) return Band::mixed;
    }
    return !anySeen ? Band::clear : !anyClear ? Band::solid : Band::mixed;
}

std::vector<Band> bandsOf(const Image& image) {
    std::vector<Band> rows;
    for (int y = 0; y < image.height; ++y) {
        Band::Kind kind = kindOf(image, 0, image.width, y, y + 1);
        if (!rows.empty() && rows.back().kind == kind)
            rows.back().bottom = y + 1;
        else
            rows.push_back({y, y + 1, kind, 0, image.width});
    }
    if (rows.size() > 1)
        for (Band& b : rows)
            if (b.bottom - b.top < minBandRows) b.kind = Band::mixed;
    std::vector<Band> merged;
    for (const Band& b : rows) {
        if (!merged.empty() && merged.back().kind == b.kind)
            merged.back().bottom = b.bottom;
        else
            merged.push_back(b);
    }
    if (merged.size() == 1 && merged[0].kind != Band::mixed) return merged;
    std::vector<Band> out;
    for (const Band& b : merged) {
        if (b.kind != Band::mixed || image.width < 2 * blockSide) {
            out.push_back(b);
            continue;
        }
        for (int top = b.top; top < b.bottom; top += blockSide) {
            int bottom = std::min(b.bottom, top + blockSide);
            std::size_t first = out.size();
            for (int left = 0; left < image.width; left += blockSide) {
                int right = std::min(image.width, left + blockSide);
                Band::Kind kind = kindOf(image, left, right, top, bottom);
                if (out.size() > first && out.back().kind == kind)
                    out.back().right = right;
                else
                    out.push_back({top, bottom, kind, left, right});
            }
        }
    }
    return out;
}

}  // namespace

SdlRenderer::Texture* SdlRenderer::upload(const void* key, std::weak_ptr<const void> owner, const Image& image) {
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return &(textures_[key] = {std::move(owner), t, image.width, image.height, bandsOf(image), frameCount_});
}

SdlRenderer::Texture* SdlRenderer::textureFor(const ImagePtr& image) {
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // The address may have been reused by a newer picture after the old one died.
        if (it->second.owner.lock() == image) return &it->second;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    return upload(image.get(), image, *image);
}

SdlRenderer::Texture* SdlRenderer::textureFor(const SpriteImage& picture) {
    const void* key = picture.identity();
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second.owner.lock().get() == key) return &it->second;
        SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    // Decoded for the upload only: the texture holds the pixels from now on.
    ImagePtr image = picture.decodeOnce();
    if (!image || image->empty()) return nullptr;
    return upload(key, picture.weakIdentity(), *image);
}

void SdlRenderer::drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                            Color tint) {
    if (!image || image->empty() || tint.a <= 0 || clippedAway_) return;
    if (std::fabs(size.x) <= 0 || std::fabs(size.y) <= 0) return;
    Texture* kept = textureFor(image);
    if (!kept) return;
    drawTexture(
        *kept, [&] { return image; }, center, size, angleDegrees, flipX, flipY, tint);
}

void SdlRenderer::drawPicture(const SpriteImage& picture, Vec2 center, Vec2 size, float angleDegrees, bool flipX,
                              bool flipY, Color tint) {
    if (!picture) return;
    // Pixels someone keeps anyway (pictures made in code, emoji) share their texture with
    // drawImage; file pictures are keyed by the file and keep no pixels of their own.
    if (ImagePtr kept = picture.decodedIfKept()) {
        drawImage(kept, center, size, angleDegrees, flipX, flipY, tint);
        return;
    }
    if (tint.a <= 0 || clippedAway_ || std::fabs(size.x) <= 0 || std::fabs(size.y) <= 0) return;
    Texture* kept = textureFor(picture);
    if (!kept) return;
    drawTexture(
        *kept, [&] { return picture.decodeOnce(); }, center, size, angleDegrees, flipX, flipY, tint);
}

void SdlRenderer::drawTexture(Texture& kept, const std::function<ImagePtr()>& pixels, Vec2 center, Vec2 size,
                              float angleDegrees, bool flipX, bool flipY, Color tint) {
    float w = std::fabs(size.x), h = std::fabs(size.y);
    kept.lastDrawn = frameCount_;
    SDL_Texture* t = kept.texture;
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    SDL_SetTextureAlphaMod(t, channel(tint.a));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Unturned pictures snap their edges to whole pixels (see pixel_snap.h): pictures laid edge to
    // edge then meet instead of leaving a hairline of background between them.
    SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
    if (angleDegrees == 0) {
        Rect snapped = snapToPixels(center, {w, h});
        dst = {snapped.x, snapped.y, snapped.w, snapped.h};
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    double rad = angleDegrees * degToRad;
    Frame f{double(dst.x) + dst.w / 2.0, double(dst.y) + dst.h / 2.0, dst.w, dst.h, std::cos(rad), std::sin(rad)};
    // Its bounding box on screen: one that misses the screen draws nothing.
    double hx = std::abs(f.w / 2 * f.cs) + std::abs(f.h / 2 * f.sn);
    double hy = std::abs(f.w / 2 * f.sn) + std::abs(f.h / 2 * f.cs);
    if (f.cx + hx <= 0 || f.cx - hx >= screenWidth || f.cy + hy <= 0 || f.cy - hy >= screenHeight) return;
    if (oversized(f.w, f.h)) {
        drawCut(kept, pixels, f, angleDegrees, flip, tint);
        return;
    }
    if (angleDegrees == 0) {
        SDL_Rect all{0, 0, kept.width, kept.height};
        copyBands(kept, all, dst, flip, tint);
        return;
    }
    bool solid = kept.bands.size() == 1 && kept.bands[0].kind == Band::solid;
    if (solid && channel(tint.a) == 255) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopyExF(sdl_, t, nullptr, &dst, angleDegrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::copyBands(const Texture& kept, const SDL_Rect& src, const SDL_FRect& dst, int flip, Color tint) {
    SDL_Texture* t = kept.texture;
    bool seeThrough = channel(tint.a) < 255;
    auto copy = [&](const SDL_Rect* part, const SDL_FRect* to, bool blend) {
        SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        if (flip == 0)
            SDL_RenderCopyF(sdl_, t, part, to);
        else
            SDL_RenderCopyExF(sdl_, t, part, to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    };
    if (kept.bands.size() <= 1) {
        if (kept.bands.empty() || kept.bands[0].kind == Band::clear) return;
        copy(&src, &dst, seeThrough || kept.bands[0].kind != Band::solid);
        return;
    }
    // Each band's edges on screen are rounded on their own, so neighbours meet without a gap
    // or a pixel drawn twice.
    bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
    double perRow = double(dst.h) / src.h, perColumn = double(dst.w) / src.w;
    auto edgeY = [&](int row) {
        double k = mirrorY ? src.y + src.h - row : row - src.y;
        return static_cast<float>(std::round(dst.y + k * perRow));
    };
    auto edgeX = [&](int column) {
        double k = mirrorX ? src.x + src.w - column : column - src.x;
        return static_cast<float>(std::round(dst.x + k * perColumn));
    };
    for (const Band& b : kept.bands) {
        if (b.kind == Band::clear) continue;
        int top = std::max(b.top, src.y), bottom = std::min(b.bottom, src.y + src.h);
        int left = std::max(b.left, src.x), right = std::min(b.right, src.x + src.w);
        if (top >= bottom || left >= right) continue;
        float y0 = edgeY(top), y1 = edgeY(bottom), x0 = edgeX(left), x1 = edgeX(right);
        if (mirrorY) std::swap(y0, y1);
        if (mirrorX) std::swap(x0, x1);
        if (y1 <= y0 || x1 <= x0) continue;
        SDL_Rect part{left, top, right - left, bottom - top};
        SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
        copy(&part, &to, seeThrough || b.kind != Band::solid);
    }
}

void SdlRenderer::drawCut(const Texture& kept, const std::function<ImagePtr()>& pixels, const Frame& f,
                          float angleDegrees, int flip, Color tint) {
    SDL_Texture* t = kept.texture;
    double x0, y0, x1, y1;
    if (!visibleBox(f, x0, y0, x1, y1)) return;
    bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
    int u0, u1, v0, v1;
    double nx0, nx1, ny0, ny1;
    texelSpan(x0, x1, f.w, kept.width, mirrorX, u0, u1, nx0, nx1);
    texelSpan(y0, y1, f.h, kept.height, mirrorY, v0, v1, ny0, ny1);
    if (u1 <= u0 || v1 <= v0) return;
    if (nx1 - nx0 <= maxCutSide && ny1 - ny0 <= maxCutSide) {
        // The texels that show, placed where they were and turned about the picture's centre.
        SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
        SDL_FRect dst{static_cast<float>(f.cx + nx0), static_cast<float>(f.cy + ny0), static_cast<float>(nx1 - nx0),
                      static_cast<float>(ny1 - ny0)};
        SDL_FPoint pivot{static_cast<float>(-nx0), static_cast<float>(-ny0)};
        if (angleDegrees == 0)
            copyBands(kept, src, dst, flip, tint);
        else
            SDL_RenderCopyExF(sdl_, t, &src, &dst, angleDegrees, &pivot, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    // Texels most of a screen wide (a picture of a few pixels blown up thousands of times): each
    // one that shows is filled with its colour, cut to the seen box. SDL's software renderer
    // reads a picture in triangles only at whole texels from their corners, far too coarse here;
    // and where SDL's copy would blend between texel centres, the blend spans about a screen,
    // so a flat texel is close to what it showed.
    ImagePtr decoded = pixels();
    if (!decoded || decoded->width != kept.width || decoded->height != kept.height) return;
    const Image& image = *decoded;
    std::vector<SDL_Vertex> corners;
    std::vector<int> order;
    double perX = f.w / image.width, perY = f.h / image.height;
    auto edge = [](int k, double size, double per, bool mirrored) {
        return mirrored ? size / 2 - k * per : -size / 2 + k * per;
    };
    for (int tv = v0; tv < v1; ++tv) {
        double ya = edge(tv, f.h, perY, mirrorY), yb = edge(tv + 1, f.h, perY, mirrorY);
        double ty0 = std::max(std::min(ya, yb), y0), ty1 = std::min(std::max(ya, yb), y1);
        if (ty0 >= ty1) continue;
        for (int tu = u0; tu < u1; ++tu) {
            double xa = edge(tu, f.w, perX, mirrorX), xb = edge(tu + 1, f.w, perX, mirrorX);
            double tx0 = std::max(std::min(xa, xb), x0), tx1 = std::min(std::max(xa, xb), x1);
            if (tx0 >= tx1) continue;
            const std::uint8_t* px = image.pixel(tu, tv);
            SDL_Color c{channel(px[0] / 255.0f * tint.r), channel(px[1] / 255.0f * tint.g),
                        channel(px[2] / 255.0f * tint.b), channel(px[3] / 255.0f * tint.a)};
            if (c.a == 0) continue;
            int first = static_cast<int>(corners.size());
            for (auto [x, y] : {std::pair{tx0, ty0}, {tx1, ty0}, {tx1, ty1}, {tx0, ty1}})
                corners.push_back({f.toScreen(x, y), c, {0, 0}});
            for (int k : {0, 1, 2, 0, 2, 3}) order.push_back(first + k);
        }
    }
    if (corners.empty()) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, corners.data(), static_cast<int>(corners.size()), order.data(),
                       static_cast<int>(order.size()));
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
    int right = static_cast<int>(std::lround(clip->x + clip->w)),
        bottom = static_cast<int>(std::lround(clip->y + clip->h));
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
    ++frameCount_;
    dropUnusedTextures();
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

void SdlRenderer::dropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired() || frameCount_ - it->second.lastDrawn > framesKeptUnseen) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
