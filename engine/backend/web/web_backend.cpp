#include "engine/backend/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/backend/letterbox.h"
#include "engine/backend/web/canvas_text_rasterizer.h"
#include "engine/backend/web/web_audio_backend.h"
#include "engine/backend/web/web_events.h"
#include "engine/backend/web/web_gl_renderer.h"
#include "engine/core/log.h"
#include "engine/core/text_entry.h"
#include "engine/io/web/web_js.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr const char* canvasId = "#canvas";

// A point of the page (client pixels) in UI pixels of the letterboxed screen.
Vec2 pageToScreen(double clientX, double clientY) {
    float rect[4] = {0, 0, 0, 0};
    bilgiyolu_canvas_rect(rect);
    if (rect[2] <= 0 || rect[3] <= 0) return {};
    Vec2 fraction{static_cast<float>((clientX - rect[0]) / rect[2]), static_cast<float>((clientY - rect[1]) / rect[3])};
    return windowFractionToScreen(fraction, static_cast<int>(rect[2]), static_cast<int>(rect[3]));
}

// The inverse: a rectangle of UI pixels in page pixels, where the page's text box goes.
void screenToPage(const TextEntry& e, float out[4]) {
    float rect[4] = {0, 0, 0, 0};
    bilgiyolu_canvas_rect(rect);
    const float scale = std::min(rect[2] / screenWidth, rect[3] / screenHeight);
    const float left = rect[0] + (rect[2] - screenWidth * scale) / 2,
                top = rect[1] + (rect[3] - screenHeight * scale) / 2;
    out[0] = left + e.topLeft.x * scale;
    out[1] = top + e.topLeft.y * scale;
    out[2] = e.size.x * scale;
    out[3] = e.size.y * scale;
}

bool shortcut(const EmscriptenKeyboardEvent& e) { return e.ctrlKey || e.metaKey || e.altKey; }

// The pads the browser sees now, in the standard mapping's numbering.
std::vector<WebPadSample> samplePads() {
    std::vector<WebPadSample> out;
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return out;
    const int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent g{};
        if (emscripten_get_gamepad_status(i, &g) != EMSCRIPTEN_RESULT_SUCCESS || !g.connected) continue;
        WebPadSample pad;
        pad.index = g.index;
        pad.standard = std::string(g.mapping) == "standard";
        for (int b = 0; b < static_cast<int>(pad.buttons.size()) && b < g.numButtons; ++b)
            pad.buttons[static_cast<std::size_t>(b)] = g.digitalButton[b] != 0;
        auto axis = [&](int a) {
            return a < g.numAxes && std::isfinite(g.axis[a]) ? static_cast<float>(g.axis[a]) : 0.0f;
        };
        pad.stick = {axis(0), axis(1)};
        out.push_back(pad);
    }
    return out;
}

bool sameField(const std::optional<TextEntry>& a, const std::optional<TextEntry>& b) {
    if (!a || !b) return !a && !b;
    return a->topLeft == b->topLeft && a->size == b->size && a->password == b->password;
}

}  // namespace

struct WebBackend::Parts {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<WebGlRenderer> renderer;
    std::unique_ptr<CanvasTextRasterizer> text;
    std::unique_ptr<WebAudioBackend> audio;
    WebEventQueue events;
    WebPads pads;
    bool pointerHeld = false;
    // The page's text box, shown over the field being edited so a phone's keyboard comes up.
    std::optional<TextEntry> box;
    std::string boxText;  // the box's text as last fed to the engine
    int boxGrace = 0;     // frames a box put up by a tap waits for the UI to take that tap

    ~Parts() {
        listen(false);
        if (engine::renderer() == renderer.get()) setRenderer(nullptr);
        if (textRasterizer() == text.get()) setTextRasterizer(nullptr);
        if (audio && &audioBackend() == audio.get()) setAudioBackend(nullptr);
        audio.reset();
        text.reset();
        renderer.reset();
        if (gl) emscripten_webgl_destroy_context(gl);
    }

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto* p = static_cast<Parts*>(self);
        if (shortcut(*e)) return EM_FALSE;  // the browser's own (reload, copy, ...)
        auto key = keyForDomKey(e->key);
        std::string k = e->key;
        bool oneCharacter =
            !k.empty() && (k.size() == 1 || (static_cast<unsigned char>(k[0]) >= 0xC0 && k.size() <= 4));
        if (p->box && bilgiyolu_text_box_focused()) {
            // The text box takes the letters and the backspace itself (a phone's keyboard sends
            // little else but its changes): what changed in it is what was typed.
            if (oneCharacter || k == "Backspace") {
                if (key && k != "Backspace" && !e->repeat) {
                    p->events.push(
                        {type == EMSCRIPTEN_EVENT_KEYDOWN ? WebEvent::keyDown : WebEvent::keyUp, *key, 0, {}, {}, 0});
                }
                return EM_FALSE;
            }
        }
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            // Held keys repeat in the browser; the game asks "held" and "pressed this frame".
            if (key && !e->repeat) p->events.push({WebEvent::keyDown, *key, 0, {}, {}, 0});
            // One character is text typed into a field (the DOM names other keys in words).
            if (oneCharacter) p->events.push({WebEvent::typed, {}, 0, k, {}, 0});
            // Arrows and space would scroll the page, Tab would leave the canvas; keys the game
            // does not use (F5, F12) stay the browser's.
            return key || oneCharacter ? EM_TRUE : EM_FALSE;
        }
        if (key) p->events.push({WebEvent::keyUp, *key, 0, {}, {}, 0});
        return key ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
        auto* p = static_cast<Parts*>(self);
        Vec2 at = pageToScreen(e->clientX, e->clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                if (e->button != 0) return EM_FALSE;
                p->pointerHeld = true;
                p->events.push({WebEvent::pointerDown, {}, 0, {}, at, 0});
                return EM_TRUE;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                if (e->button != 0 || !p->pointerHeld) return EM_FALSE;
                p->pointerHeld = false;
                p->events.push({WebEvent::pointerUp, {}, 0, {}, at, 0});
                p->tapped(at);
                return EM_FALSE;
            default:
                p->events.push({WebEvent::pointerMove, {}, 0, {}, at, 0});
                return EM_FALSE;
        }
    }

    static EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* self) {
        // The DOM's wheel goes down for positive values, in pixels or lines; the game wants
        // notches away from the user.
        double notches = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY / 3.0;
        if (e->deltaMode == DOM_DELTA_PAGE) notches = e->deltaY;
        static_cast<Parts*>(self)->events.push({WebEvent::wheel, {}, 0, {}, {}, static_cast<float>(-notches)});
        return EM_TRUE;
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* p = static_cast<Parts*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            Vec2 at = pageToScreen(t.clientX, t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                p->events.fingerDown(t.identifier, at);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                p->events.fingerMove(t.identifier, at);
            else if (p->events.fingerUp(t.identifier, at))
                p->tapped(at);
        }
        // No mouse events copied from the touches, which would count twice; no page scrolling.
        return EM_TRUE;
    }

    // A tap's release, inside the browser's handler for it: the one moment a page may bring up
    // a phone's keyboard. The UI takes the tap in the next frame; the box waits for it.
    void tapped(Vec2 at) {
        std::optional<TextEntry> field = textFieldAt(at);
        if (!field) return;
        showBox(*field);
        boxGrace = 2;
    }

    void showBox(const TextEntry& field) {
        const bool fresh = !sameField(box, field);
        box = field;
        if (fresh) boxText = field.text;
        float at[4];
        screenToPage(field, at);
        bilgiyolu_text_box(1, at[0], at[1], at[2], at[3], field.password ? 1 : 0, field.text.c_str(), fresh ? 1 : 0);
    }

    void hideBox() {
        if (!box) return;
        box.reset();
        boxText.clear();
        bilgiyolu_text_box(0, 0, 0, 0, 0, 0, "", 0);
    }

    // At the start of a frame: the box follows the field the UI edits (as the last frame left
    // it), and what was typed into it since goes to the engine.
    void followTextEntry() {
        const std::optional<TextEntry>& entry = textEntry();
        if (!entry) {
            if (boxGrace > 0) {
                --boxGrace;
            } else {
                hideBox();
            }
        } else {
            boxGrace = 0;
            if (!sameField(box, entry)) {
                showBox(*entry);
            } else if (!events.textWaiting() && entry->text != boxText) {
                // The field changed on its own (cut to its limit, cleared): the box follows, so
                // the next backspace takes back what the field shows.
                if (char* now = bilgiyolu_text_box_value()) {
                    const bool untouched = boxText == now;
                    std::free(now);
                    if (untouched) {
                        box = entry;
                        boxText = entry->text;
                        bilgiyolu_text_box_set(entry->text.c_str());
                    }
                }
            }
        }
        if (!box) return;
        // Nothing while the keyboard composes a letter or a word: its end comes as one change.
        char* now = bilgiyolu_text_box_value();
        if (!now) return;
        std::string text = now;
        std::free(now);
        if (text == boxText) return;
        events.textChanged(boxText, text);
        boxText = text;
    }

    void listen(bool on) {
        void* self = on ? this : nullptr;
        auto key = on ? &Parts::onKey : nullptr;
        auto mouse = on ? &Parts::onMouse : nullptr;
        auto touch = on ? &Parts::onTouch : nullptr;
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, key);
        emscripten_set_mousedown_callback(canvasId, self, EM_TRUE, mouse);
        // Released or moved anywhere on the page: a press that leaves the canvas still ends.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, self, EM_TRUE, mouse);
        emscripten_set_wheel_callback(canvasId, self, EM_TRUE, on ? &Parts::onWheel : nullptr);
        emscripten_set_touchstart_callback(canvasId, self, EM_TRUE, touch);
        emscripten_set_touchmove_callback(canvasId, self, EM_TRUE, touch);
        emscripten_set_touchend_callback(canvasId, self, EM_TRUE, touch);
        emscripten_set_touchcancel_callback(canvasId, self, EM_TRUE, touch);
        if (!on) hideBox();
    }

    void openCanvas() {
        emscripten_set_canvas_element_size(canvasId, screenWidth, screenHeight);
        EmscriptenWebGLContextAttributes a;
        emscripten_webgl_init_context_attributes(&a);
        a.alpha = EM_FALSE;
        a.depth = EM_FALSE;
        a.stencil = EM_FALSE;
        a.antialias = EM_FALSE;
        // The certificate reads the frame after the browser has shown it.
        a.preserveDrawingBuffer = EM_TRUE;
        a.majorVersion = 2;
        gl = emscripten_webgl_create_context(canvasId, &a);
        if (gl <= 0) {
            a.majorVersion = 1;
            gl = emscripten_webgl_create_context(canvasId, &a);
        }
        if (gl <= 0) throw BackendError("the browser gives no WebGL for the game's canvas");
        emscripten_webgl_make_context_current(gl);
        renderer = std::make_unique<WebGlRenderer>();
        text = std::make_unique<CanvasTextRasterizer>();
        try {
            audio = std::make_unique<WebAudioBackend>();
        } catch (const std::exception& e) {
            log(std::string(e.what()) + "; the game runs without sound");
        }
        listen(true);
        bilgiyolu_watch_page();
    }
};

WebBackend::WebBackend() = default;
WebBackend::~WebBackend() { close(); }

void WebBackend::open(bool, std::optional<WindowPlace>, bool fullscreen) {
    close();
    auto p = std::make_unique<Parts>();
    try {
        p->openCanvas();
    } catch (const BackendError&) {
        throw;
    } catch (const std::exception& e) {
        throw BackendError(e.what());
    }
    setRenderer(p->renderer.get());
    setTextRasterizer(p->text.get());
    if (p->audio) setAudioBackend(p->audio.get());
    parts_ = std::move(p);
    if (fullscreen) setFullscreen(true);
}

void WebBackend::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on)
        emscripten_request_fullscreen(canvasId, EM_TRUE);
    else
        emscripten_exit_fullscreen();
}

bool WebBackend::fullscreen() const {
    EmscriptenFullscreenChangeEvent status{};
    return emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.isFullscreen;
}

void WebBackend::close() { parts_.reset(); }
bool WebBackend::isOpen() const { return parts_ != nullptr; }

bool WebBackend::pollEvents(Input& input) {
    if (!parts_) return false;
    parts_->followTextEntry();
    parts_->events.apply(input);
    parts_->pads.update(samplePads(), input);
    return false;
}

void WebBackend::pageHidden() {
    if (parts_) parts_->events.pageHidden();
}

int WebBackend::padsOpen() const { return parts_ ? parts_->pads.open() : 0; }

Image WebBackend::capture() { return parts_ ? parts_->renderer->capture() : Image{}; }

// For the page's browser tests: the field being edited, as JSON text
// ({"editing":true,"password":false,"text":"..."}), living until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bilgiyolu_text_entry() {
    static std::string out;
    const std::optional<TextEntry>& e = textEntry();
    if (!e) return (out = "{\"editing\":false}").c_str();
    std::string text;
    for (char c : e->text) {
        if (c == '"' || c == '\\') text += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) text += c;
    }
    out = std::string("{\"editing\":true,\"password\":") + (e->password ? "true" : "false") + ",\"text\":\"" + text +
          "\"}";
    return out.c_str();
}

double WebBackend::seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace engine
