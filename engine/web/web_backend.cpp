/*
 * Runs the game on a page's canvas: it makes the WebGL context and the parts that draw, rasterize
 * text and play sound, hands them to the engine, and turns DOM events into game input. The browser
 * calls the static handlers as events arrive; they convert positions and queue events in Parts,
 * and pollEvents passes the queue to Input when a frame asks. The handlers carry the address of
 * Parts, so it must not move while they are registered and must unhook them before it goes. open
 * completes a Parts before the engine sees it, and close destroys it.
 */
#include "engine/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/backend/letterbox.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/web/canvas_text_rasterizer.h"
#include "engine/web/web_audio_backend.h"
#include "engine/web/web_events.h"
#include "engine/web/web_gl_renderer.h"
#include "engine/web/web_js.h"

namespace engine {

namespace {

constexpr const char* canvasId = "#canvas";

// A point of the page (client pixels) in UI pixels of the letterboxed screen.
Vec2 pageToScreen(double clientX, double clientY) {
    // rect holds left, top, width and height in client pixels. On a canvas 640 wide that starts at
    // 100, a clientX of 420 gives the fraction (420 - 100) / 640 = 0.5. A canvas with no size
    // returns early, before the division.
    float rect[4] = {0, 0, 0, 0};
    bilgiyolu_canvas_rect(rect);
    if (rect[2] <= 0 || rect[3] <= 0) return {};
    Vec2 fraction{static_cast<float>((clientX - rect[0]) / rect[2]), static_cast<float>((clientY - rect[1]) / rect[3])};
    return windowFractionToScreen(fraction, static_cast<int>(rect[2]), static_cast<int>(rect[3]));
}

bool shortcut(const EmscriptenKeyboardEvent& e) { return e.ctrlKey || e.metaKey || e.altKey; }

}  // namespace

// Owned through parts_. The engine's globals hold plain pointers to these members, so the
// destructor has to withdraw them.
struct WebBackend::Parts {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<WebGlRenderer> renderer;
    std::unique_ptr<CanvasTextRasterizer> text;
    std::unique_ptr<WebAudioBackend> audio;
    WebEventQueue events;
    // Set by a left press on the canvas. Releases are heard on the whole document, and this tells
    // the end of such a press from a click made elsewhere on the page.
    bool pointerHeld = false;

    ~Parts() {
        // Handlers go first, so no event can reach a dying object. Each global is cleared only if
        // it still points here, and the renderer goes before the context it draws in.
        listen(false);
        if (engine::renderer() == renderer.get()) setRenderer(nullptr);
        if (textRasterizer() == text.get()) setTextRasterizer(nullptr);
        if (audio && &audioBackend() == audio.get()) setAudioBackend(nullptr);
        audio.reset();
        text.reset();
        renderer.reset();
        if (gl) emscripten_webgl_destroy_context(gl);
    }

    // EM_TRUE makes Emscripten suppress the browser's default action. One press may queue two
    // events: "a" gives keyDown and typed, Escape only keyDown, "ş" only typed. A held "a" goes on
    // queuing typed but no second keyDown.
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
        auto* p = static_cast<Parts*>(self);
        if (shortcut(*e)) return EM_FALSE;  // the browser's own (reload, copy, ...)
        auto key = keyForDomKey(e->key);
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            // Held keys repeat in the browser; the game asks "held" and "pressed this frame".
            if (key && !e->repeat) p->events.push({WebEvent::keyDown, *key, 0, {}, {}, 0});
            // One character is text typed into a field (the DOM names other keys in words).
            std::string k = e->key;
            // Lengths are in UTF-8 bytes. "ş" is C5 9F, two bytes with a lead byte of at least
            // 0xC0, so it passes; "F5" is also two bytes but starts with 0x46. Without the cast a
            // signed char would make C5 negative and the test would fail.
            bool oneCharacter =
                !k.empty() && (k.size() == 1 || (static_cast<unsigned char>(k[0]) >= 0xC0 && k.size() <= 4));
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
                // A release with no press of ours before it is dropped, so the game gets no
                // pointerUp without its pointerDown.
                if (e->button != 0 || !p->pointerHeld) return EM_FALSE;
                p->pointerHeld = false;
                p->events.push({WebEvent::pointerUp, {}, 0, {}, at, 0});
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
        // A page counts as one notch. A deltaY of 100 in pixels, 3 in lines or 1 in pages reaches
        // the game as -1.
        if (e->deltaMode == DOM_DELTA_PAGE) notches = e->deltaY;
        static_cast<Parts*>(self)->events.push({WebEvent::wheel, {}, 0, {}, {}, static_cast<float>(-notches)});
        return EM_TRUE;
    }

    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
        auto* p = static_cast<Parts*>(self);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The list also holds fingers that merely rest on the screen; without this test they
            // would count as moved or lifted too. A cancelled touch takes the last branch below,
            // so it ends like a lifted one.
            if (!t.isChanged) continue;
            Vec2 at = pageToScreen(t.clientX, t.clientY);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                p->events.fingerDown(t.identifier, at);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                p->events.fingerMove(t.identifier, at);
            else
                p->events.fingerUp(t.identifier, at);
        }
        // No mouse events copied from the touches, which would count twice; no page scrolling.
        return EM_TRUE;
    }

    // A null callback unregisters, so both directions run through the same list of targets. Keys
    // are taken from the window, so the canvas needs no focus.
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
    }

    void openCanvas() {
        // This is the size of the drawing buffer. The page may show the canvas at another size,
        // which is why pageToScreen measures it for each event.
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
        // WebGL 1 is tried only when version 2 is refused; a failed creation returns zero or less.
        if (gl <= 0) {
            a.majorVersion = 1;
            gl = emscripten_webgl_create_context(canvasId, &a);
        }
        if (gl <= 0) throw BackendError("the browser gives no WebGL for the game's canvas");
        // GL calls go to the current context, so this comes before the renderer is built.
        emscripten_webgl_make_context_current(gl);
        renderer = std::make_unique<WebGlRenderer>();
        text = std::make_unique<CanvasTextRasterizer>();
        // Only sound may fail: audio then stays null, which open and the destructor check. An
        // exception from the renderer or the text part ends the opening.
        try {
            audio = std::make_unique<WebAudioBackend>();
        } catch (const std::exception& e) {
            log(std::string(e.what()) + "; the game runs without sound");
        }
        listen(true);
    }
};

// Defined here because unique_ptr needs the complete Parts to delete it.
WebBackend::WebBackend() = default;
WebBackend::~WebBackend() { close(); }

void WebBackend::open(bool, std::optional<WindowPlace>, bool fullscreen) {
    // The old Parts must be gone before the new one listens: its destructor unhooks the same
    // targets and would silence the new handlers.
    close();
    auto p = std::make_unique<Parts>();
    try {
        p->openCanvas();
    } catch (const BackendError&) {
        // Callers see one exception type. On either path p is destroyed and parts_ stays empty, so
        // isOpen() is false.
        throw;
    } catch (const std::exception& e) {
        throw BackendError(e.what());
    }
    setRenderer(p->renderer.get());
    setTextRasterizer(p->text.get());
    if (p->audio) setAudioBackend(p->audio.get());
    // Moving the pointer leaves the object where it is, so the address given to the handlers stays
    // valid.
    parts_ = std::move(p);
    if (fullscreen) setFullscreen(true);
}

// Browsers grant fullscreen only on a user's action, so EM_TRUE lets the request wait for the next
// suitable event. The change may come later, or the user may end it with Escape, so fullscreen()
// asks the browser instead of keeping a flag.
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
    if (parts_) parts_->events.apply(input);
    return false;
}

Image WebBackend::capture() { return parts_ ? parts_->renderer->capture() : Image{}; }

double WebBackend::seconds() { return emscripten_get_now() / 1000.0; }

}  // namespace engine
