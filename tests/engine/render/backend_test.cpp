// The SDL platform as the windowed game opens it, on SDL's dummy video and audio drivers.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/backend/letterbox.h"
#include "engine/backend/sdl_events.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

TEST(LetterboxTest, WindowPointsMapToTheLogicalScreen) {
    struct Case {
        int w, h;
        Vec2 fraction, expected;
    };
    const Case cases[] = {
        {1280, 720, {0.5f, 0.5f}, {640, 360}},
        {1920, 1080, {0.25f, 0.75f}, {320, 540}},
        {1000, 1000, {0.5f, 0.5f}, {640, 360}},
        {1000, 1000, {0, 0.21875f}, {0, 0}},  // bars of 218.75 px above and below
        {1000, 1000, {1, 0.78125f}, {1280, 720}},
        {2000, 720, {0.18f, 0}, {0, 0}},  // bars of 360 px at the sides
    };
    for (auto& c : cases) {
        Vec2 p = windowFractionToScreen(c.fraction, c.w, c.h);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.expected.y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST(SdlKeysTest, TheNumberRowAndTheKeypadGiveTheSameDigits) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_0, Key::digit0},    {SDLK_1, Key::digit1},    {SDLK_4, Key::digit4},    {SDLK_9, Key::digit9},
        {SDLK_KP_0, Key::digit0}, {SDLK_KP_1, Key::digit1}, {SDLK_KP_4, Key::digit4}, {SDLK_KP_9, Key::digit9},
    };
    for (auto& [sdl, key] : cases) {
        std::optional<KeyId> k = keyFor(sdl);
        ASSERT_TRUE(k) << SDL_GetKeyName(sdl);
        // For a digit the second part of the id is 0; for a letter, as below, it carries the
        // character.
        EXPECT_EQ(*k, (KeyId{key, 0})) << SDL_GetKeyName(sdl);
    }
    EXPECT_EQ(*keyFor(SDLK_a), (KeyId{Key::letter, 'a'})) << "letters stay letters";
}

// A mouse over a window of another shape than the screen, letterboxed or stretched to fill it,
// lands on the same UI pixels: an exam piece under the pointer stays under it.
TEST(SdlBackendTest, TheMouseIsInUiPixelsAtAnyWindowSize) {
    // SDL reads these when its subsystems start, so they must be set before open().
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlBackend backend;
    backend.open(false);
    ASSERT_TRUE(backend.isOpen());
    SDL_Window* window = nullptr;
    // Window ids are not assumed to start at 1, since earlier tests in the same process may have
    // used some up. The first id that still names a window is taken.
    for (Uint32 id = 1; id < 100 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // The expected points come from the same fit as above: for row 781 of the 1000 x 1000 window,
    // (781 - 218.75) / 0.78125 = 719.68, and for column 1640 of the 2000 px one, 1640 - 360 =
    // 1280.
    struct Case {
        int w, h;
        int x, y;  // window pixels
        Vec2 expected;
    } cases[] = {
        {1920, 1080, 960, 540, {640, 360}},       {1920, 1080, 480, 810, {320, 540}},
        {1000, 1000, 500, 500, {640, 360}},        // bars above and below
        {1000, 1000, 1000, 781, {1280, 719.68f}},  // the screen's bottom-right corner
        {2000, 720, 1640, 720, {1280, 720}},       // bars at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_SetWindowSize(window, c.w, c.h);
        // A new Input for each size, so a position left from the case before cannot pass for this
        // one.
        Input input;
        // Takes in the events of the resize first; the second poll then has the mouse motion to
        // deal with.
        backend.pollEvents(input);
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.x = c.x;
        e.motion.y = c.y;
        SDL_PushEvent(&e);
        backend.pollEvents(input);
        // Mouse events carry whole window pixels, and in a window 1000 px wide one of them covers
        // 1.28 screen pixels, so the tolerance is a little more than that.
        EXPECT_NEAR(input.pointerPosition().x, c.expected.x, 1.5f);
        EXPECT_NEAR(input.pointerPosition().y, c.expected.y, 1.5f);
    }
    backend.close();
}

TEST(SdlBackendTest, TheWindowedBackendDrawsKeepsTheFrameAndPlaysSound) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    resetTime();
    SdlBackend backend;
    backend.open(false);
    ASSERT_TRUE(backend.isOpen());
    EXPECT_FALSE(backend.headless());
    ASSERT_NE(renderer(), nullptr);
    ASSERT_NE(textRasterizer(), nullptr);
    // No frame has been drawn yet, so there is no picture to hand out.
    EXPECT_TRUE(backend.capture().empty());

    TempFolder folder;
    {
        // The inner block destroys the scene, with its render system and audio source, before
        // close() takes the renderer and the sound device away.
        Scene scene;
        // Drawing happens inside scene.frame() through this system; without it the capture below
        // would have nothing to show.
        scene.addSystem(std::make_unique<RenderSystem>(scene));
        scene.createObject("camera").addComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        GameObject& box = scene.createObject("box");
        box.addComponent<SpriteRenderer>().sprite.image = solidImage(100, 100, 0xff0000ff);
        scene.frame(1 / 60.0f);
        Input input;
        EXPECT_FALSE(backend.pollEvents(input));
        Image img = backend.capture();
        ASSERT_EQ(img.width, 1280);
        ASSERT_EQ(img.height, 720);
        EXPECT_TRUE(near(pixelAt(img, 640, 360), 255, 0, 0));
        EXPECT_TRUE(near(pixelAt(img, 20, 20), 0, 0, 255));

        // The dummy sound driver plays in real time: only what holds at once is checked.
        ASSERT_NE(&audioBackend(), &nullAudioBackend());
        {
            std::filesystem::path wav = folder.path / "tone.wav";
            std::ofstream o(wav, std::ios::binary);
            // The RIFF size is the 44-byte header plus 200 bytes of samples, less the first 8
            // bytes: 236. It is stored in a single byte, so longer samples need the next byte as
            // well.
            const unsigned char header[] = {'R', 'I', 'F',  'F',  36 + 200, 0,   0,    0,    'W', 'A', 'V',
                                            'E', 'f', 'm',  't',  ' ',      16,  0,    0,    0,   1,   0,
                                            1,   0,   0x40, 0x1f, 0,        0,   0x80, 0x3e, 0,   0,   2,
                                            0,   16,  0,    'd',  'a',      't', 'a',  200,  0,   0,   0};
            o.write(reinterpret_cast<const char*>(header), sizeof header);
            for (int i = 0; i < 200; ++i) o.put(0);
            // Flushes the samples to disk before the source plays the file by its path.
            o.close();
            auto& src = box.addComponent<AudioSource>();
            // Filled in by hand instead of through loadClip(), because this folder is not among
            // the asset roots.
            src.clip = {"tone.wav", wav.string()};
            // So short a clip could run out in real time before isPlaying() is asked; looping
            // keeps it going until stop().
            src.loop = true;
            src.play();
            EXPECT_TRUE(src.isPlaying());
            src.setLoop(false);
            src.stop();
            EXPECT_FALSE(src.isPlaying());
        }
    }
    // Closing must also clear the global pointers and put the null audio backend back, or later
    // code would reach into a backend that is gone.
    backend.close();
    EXPECT_EQ(renderer(), nullptr);
    EXPECT_EQ(textRasterizer(), nullptr);
    EXPECT_EQ(&audioBackend(), &nullAudioBackend());
}

}  // namespace
