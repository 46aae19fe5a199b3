/*
 * Draws pictures and plain rectangles as textured quads, using one shader program and one vertex
 * buffer. The constructor sets up GL state that quad() then relies on for every draw: the program,
 * the buffer and the two vertex attributes must stay bound. drawImage and drawPicture look for a
 * texture in textures_, upload one when there is none or its owner has died, stamp it with
 * frameCount_ and pass it to quad(). beginFrame advances that count and endFrame uses it to drop
 * textures that have gone undrawn, so the two calls must bracket each frame.
 */
#include "engine/backend/web/web_gl_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr double degToRad = 3.14159265358979323846 / 180;

// Positions come in UI pixels (y down) and leave as clip space; the tint multiplies the texel,
// which is what SDL's colour and alpha modulation do.
const char* vertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
varying vec2 texel;
void main() {
    texel = uv;
    gl_Position = vec4(position.x / 640.0 - 1.0, 1.0 - position.y / 360.0, 0.0, 1.0);
}
)";
const char* fragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
uniform vec4 tint;
varying vec2 texel;
void main() { gl_FragColor = texture2D(picture, texel) * tint; }
)";

GLuint compile(GLenum kind, const char* text) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char why[512] = {};
        glGetShaderInfoLog(s, sizeof why, nullptr, why);
        throw std::runtime_error(std::string("the drawing shader does not compile: ") + why);
    }
    return s;
}

// Leaves the new texture bound to GL_TEXTURE_2D, which is harmless here because quad() binds its
// own before drawing. The caller owns the returned name and must delete it.
GLuint newTexture(int width, int height, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size, as WebGL 1 allows them: no mipmaps, no repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

}  // namespace

WebGlRenderer::WebGlRenderer() {
    program_ = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, vertexShader), fs = compile(GL_FRAGMENT_SHADER, fragmentShader);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute locations take effect at link time, so both must be bound before glLinkProgram.
    // The 0 and 1 here are the indices used by the vertex pointers below.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glLinkProgram(program_);
    // An attached shader is only marked for deletion; GL frees it once the program lets go of it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("the drawing shader does not link");
    // glUniform calls write to the program in use, so this has to come before the sampler is set
    // below.
    glUseProgram(program_);
    tintAt_ = glGetUniformLocation(program_, "tint");
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Room for one quad: 4 vertices of 4 floats each, x, y, u, v. quad() overwrites it on each
    // draw.
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // The pointer calls record the buffer bound at this moment. The stride is 16 bytes, with the
    // position at byte 0 and the uv at byte 8.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    // One white texel times the tint is the tint itself, so fillRect can share the picture shader.
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = newTexture(1, 1, white);
    // Since beginFrame clears alpha to 1, the separate alpha factors keep it there: a
    // half-transparent quad gives 0.5 + 1 * 0.5 = 1.
    glEnable(GL_BLEND);
    // SDL's blend: colour by the source's alpha; the page's canvas stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, screenWidth, screenHeight);
}

WebGlRenderer::~WebGlRenderer() {
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

void WebGlRenderer::beginFrame(Color background) {
    ++frameCount_;
    // glClear obeys the scissor box, so a clip left over from the last frame would leave the rest
    // of the screen uncleared.
    setClip(std::nullopt);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Overwrites any entry under this key without deleting its GL texture; callers do that first. The
// weak owner lets the cache notice a dead picture without keeping it alive. The returned pointer
// stays valid while the map grows, until the entry is erased. The caller must set lastDrawn, which
// starts at 0 here and would make the texture look long unused.
WebGlRenderer::Texture* WebGlRenderer::upload(const void* key, std::weak_ptr<const void> owner, const Image& image) {
    Texture t;
    t.owner = std::move(owner);
    t.id = newTexture(image.width, image.height, image.rgba.data());
    return &(textures_[key] = t);
}

void WebGlRenderer::quad(unsigned texture, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                         Color tint) {
    // Turned clockwise on screen about the centre, as SDL turns.
    const double a = angleDegrees * degToRad, cs = std::cos(a), sn = std::sin(a);
    const double hw = size.x / 2, hh = size.y / 2;
    // Flipping swaps the texture coordinates, not the corners, so a flipped picture still turns
    // clockwise for a positive angle.
    const float u0 = flipX ? 1.f : 0.f, u1 = 1.f - u0, v0 = flipY ? 1.f : 0.f, v1 = 1.f - v0;
    float v[16];
    // Top left, top right, bottom left, bottom right: the order a triangle strip needs to cover
    // the rectangle with two triangles. uvs must keep the same order.
    const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {-hw, hh}, {hw, hh}};
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
    for (int i = 0; i < 4; ++i) {
        // With y pointing down, this turns clockwise. For a 100x50 quad at (640, 360) turned 90
        // degrees, the top left corner (-50, -25) lands at (640 + 25, 360 - 50) = (665, 310), the
        // top right of the turned shape.
        v[i * 4 + 0] = static_cast<float>(center.x + cs * corners[i][0] - sn * corners[i][1]);
        v[i * 4 + 1] = static_cast<float>(center.y + sn * corners[i][0] + cs * corners[i][1]);
        v[i * 4 + 2] = uvs[i][0];
        v[i * 4 + 3] = uvs[i][1];
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glUniform4f(tintAt_, std::clamp(tint.r, 0.f, 1.f), std::clamp(tint.g, 0.f, 1.f), std::clamp(tint.b, 0.f, 1.f),
                std::clamp(tint.a, 0.f, 1.f));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    drewFrame_ = true;
}

void WebGlRenderer::drawImage(const ImagePtr& image, Vec2 center, Vec2 size, float angleDegrees, bool flipX, bool flipY,
                              Color tint) {
    // Returning here also keeps null and empty pictures out of textures_.
    if (!image || image->empty()) return;
    auto it = textures_.find(image.get());
    Texture* t = nullptr;
    // A picture freed and another made at the same address is a different picture.
    if (it != textures_.end() && !it->second.owner.expired() && it->second.owner.lock().get() == image.get())
        t = &it->second;
    else {
        // upload() is about to replace this entry, and the old texture name would be lost with it.
        if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
        t = upload(image.get(), std::static_pointer_cast<const void>(image), *image);
    }
    t->lastDrawn = frameCount_;
    quad(t->id, center, size, angleDegrees, flipX, flipY, tint);
}

void WebGlRenderer::drawPicture(const SpriteImage& picture, Vec2 center, Vec2 size, float angleDegrees, bool flipX,
                                bool flipY, Color tint) {
    if (!picture) return;
    const void* key = picture.identity();
    auto it = textures_.find(key);
    Texture* t = nullptr;
    // The key alone is not enough: an expired owner means the texture belongs to a picture that is
    // gone.
    if (it != textures_.end() && !it->second.owner.expired())
        t = &it->second;
    else {
        if (it != textures_.end()) glDeleteTextures(1, &it->second.id);
        // Uploaded once and the decoded pixels let go: the texture is the copy that is kept.
        ImagePtr pixels = picture.decodedIfKept();
        // Decoding happens only when no decoded pixels are already at hand, and only on this
        // upload path; later draws find the texture.
        if (!pixels) pixels = picture.decodeOnce();
        if (!pixels || pixels->empty()) return;
        t = upload(key, picture.weakIdentity(), *pixels);
    }
    t->lastDrawn = frameCount_;
    quad(t->id, center, size, angleDegrees, flipX, flipY, tint);
}

void WebGlRenderer::fillRect(Rect r, Color c) {
    if (r.w <= 0 || r.h <= 0) return;
    // quad() wants a centre: a rect at x 10 with width 20 is drawn around x 20.
    quad(white_, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h}, 0, false, false, c);
}

void WebGlRenderer::setClip(std::optional<Rect> clip) {
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Whole pixels, as SDL clips; GL counts rows from the bottom.
    int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
    // Edges round outwards, so a partly covered pixel is kept. With y 100.5 and h 50, rows 100 to
    // 151 give h = 51, and the scissor starts 720 - 100 - 51 = 569 rows from the bottom.
    int x1 = static_cast<int>(std::ceil(clip->x + clip->w)), y1 = static_cast<int>(std::ceil(clip->y + clip->h));
    int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    // Without this, an empty clip at a fractional position would still let one pixel through: x
    // 10.5 with width 0 rounds to 10 and 11.
    if (clip->w <= 0 || clip->h <= 0) w = h = 0;
    glScissor(x0, screenHeight - y0 - h, w, h);
}

void WebGlRenderer::endFrame() {
    dropUnusedTextures();
    drewFrame_ = true;
}

void WebGlRenderer::dropUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 100 survives the end of frame 400 and goes at the end of
        // frame 401. white_ is not in the map, so it never ages out.
        if (it->second.owner.expired() || frameCount_ - it->second.lastDrawn > framesKeptUnseen) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Image WebGlRenderer::capture() {
    Image out;
    // Until something has been drawn or a frame has ended, the result is an empty Image of size
    // 0x0.
    if (!drewFrame_) return out;
    out.width = screenWidth;
    out.height = screenHeight;
    out.rgba.resize(static_cast<std::size_t>(screenWidth) * screenHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL's rows go up from the bottom; an Image's go down from the top. The canvas is opaque.
    const std::size_t row = static_cast<std::size_t>(screenWidth) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in, row 0 with row 719 first, and stops halfway; going on would
    // swap them back.
    for (int y = 0; y < screenHeight / 2; ++y) {
        std::uint8_t* a = &out.rgba[y * row];
        std::uint8_t* b = &out.rgba[(screenHeight - 1 - y) * row];
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace engine
