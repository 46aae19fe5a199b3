// Drawing a scene through the real offscreen SDL renderer and reading the pixels back.
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui_drawable.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Runs scenes through the render system into the offscreen 1280 x 720 backend and compares
// captured pixels with positions worked out by hand. A test sets up sprites, UI boxes or particle
// effects, calls frame() and probes a few pixels; it can then change a component and call frame()
// again to see what that change does. Under the fixture's camera a world unit is 72 px, the origin
// is at (640, 360) and world up means a smaller screen y. The particle test at the end runs
// without a renderer and reads positions directly. Colours are packed with red in the highest byte
// and alpha in the lowest, as solidImage unpacks them.
constexpr std::uint32_t red = 0xff0000ff, green = 0x00ff00ff, blue = 0x0000ffff, white = 0xffffffff;

// A UI element as the toolkit's are: it fills its object's rectangle.
struct FilledBox : Component, UiDrawable {
    Color color{1, 1, 0, 1};
    void drawUi(Renderer& r) override {
        Vec3 p = gameObject().position();
        Vec2 s = gameObject().size();
        // The object's position is the centre of the box while the rectangle starts at its
        // smallest x and y: a 100 x 100 box at (200, 150) fills from (150, 100) to (250, 200).
        r.fillRect({p.x - s.x / 2, p.y - s.y / 2, s.x, s.y}, color);
    }
};

// gtest builds a new fixture for each test, so objects and cameras do not carry over. Members are
// destroyed in reverse order of declaration, so sdl has to stay above scene if the backend is to
// be there while the scene is torn down.
struct RenderSystemTest : testing::Test {
    HeadlessBackend sdl;  // outlives the scene
    Scene scene;
    Camera* camera = nullptr;

    // The clock is reset because it is shared by the whole process, not owned by the scene. The
    // background is set to opaque black so that a pixel nothing was drawn on reads 0, 0, 0.
    void SetUp() override {
        resetTime();
        scene.addSystem(std::make_unique<RenderSystem>(scene));
        camera = &scene.createObject("Main Camera").addComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
    }

    // The reference stays with the test, which changes the component between frames. Pixels per
    // unit keep their default, at which 100 picture pixels make one unit, or 72 px on screen.
    SpriteRenderer& sprite(const char* name, Vec3 at, ImagePtr image, int order = 0) {
        GameObject& o = scene.createObject(name);
        o.setPosition(at);
        auto& s = o.addComponent<SpriteRenderer>();
        s.sprite.image = std::move(image);
        s.sortingOrder = order;
        return s;
    }

    // Each call also moves the scene on by a sixtieth of a second, so the particle tests measure
    // time by counting calls.
    Image frame() {
        scene.frame(1 / 60.0f);
        return sdl.backend.capture();
    }
};

TEST_F(RenderSystemTest, SpritesSitWhereTheCameraSeesThem) {
    struct Case {
        Vec3 cameraAt;
        float orthographicSize;
        Vec3 spriteAt;
        int centerX, centerY, half;  // expected square on screen
    };
    // A 100 px picture is one unit; 720 px show 2 * orthographicSize units.
    const Case cases[] = {
        {{0, 0, 0}, 5, {0, 0, 0}, 640, 360, 36},
        {{2, 1, 0}, 5, {3, 1, 0}, 712, 360, 36},
        {{2, 1, 0}, 2.5f, {2, 2, 0}, 640, 216, 72},
        {{-4, 0, -10}, 5, {-6, -2, 0}, 496, 504, 36},
    };
    for (auto& c : cases) {
        Scene s;
        s.addSystem(std::make_unique<RenderSystem>(s));
        GameObject& camObject = s.createObject("Main Camera");
        camObject.setPosition(c.cameraAt);
        auto& cam = camObject.addComponent<Camera>();
        cam.orthographicSize = c.orthographicSize;
        cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        GameObject& o = s.createObject("box");
        o.setPosition(c.spriteAt);
        o.addComponent<SpriteRenderer>().sprite.image = solidImage(100, 100, red);
        s.frame(1 / 60.0f);
        Image img = sdl.backend.capture();
        ASSERT_EQ(img.width, 1280);
        ASSERT_EQ(img.height, 720);
        int in = c.half - 3, out = c.half + 3;
        for (auto [dx, dy] : {std::pair{0, 0}, {-in, -in}, {in, in}, {in, -in}})
            EXPECT_TRUE(near(pixelAt(img, c.centerX + dx, c.centerY + dy), 255, 0, 0)) << c.centerX << "," << c.centerY;
        for (auto [dx, dy] : {std::pair{-out, 0}, {out, 0}, {0, -out}, {0, out}})
            EXPECT_TRUE(near(pixelAt(img, c.centerX + dx, c.centerY + dy), 51, 102, 153))
                << c.centerX << "," << c.centerY;
    }
}

TEST_F(RenderSystemTest, ASpriteScaledAThousandTimesShowsWhatTheScreenSeesOfIt) {
    // Red on the left, blue on the right, each picture one unit (72 px) wide before it is
    // scaled: the fine one's texels come out 72 px wide, the coarse one's 72000 px.
    ImagePtr fine = solidImage(1000, 1000, red, blue, true);
    ImagePtr coarse = solidImage(2, 2, red, blue, true);
    struct Probe {
        int x, y;
        int r, g, b;
    };
    struct Case {
        const char* what;
        ImagePtr image;
        float pixelsPerUnit;
        float x;  // units; 493.89 (fine) and 993.89 (coarse) put the left edge at 200 px
        float turn;
        bool flipX;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"fine, centred",
         fine,
         1000,
         0,
         0,
         false,
         {{540, 360, 255, 0, 0}, {740, 360, 0, 0, 255}, {2, 2, 255, 0, 0}, {1277, 717, 0, 0, 255}}},
        {"fine, its left edge on screen",
         fine,
         1000,
         493.89f,
         0,
         false,
         {{190, 360, 0, 0, 0}, {210, 360, 255, 0, 0}, {1270, 700, 255, 0, 0}}},
        {"fine, mirrored", fine, 1000, 0, 0, true, {{540, 360, 0, 0, 255}, {740, 360, 255, 0, 0}}},
        {"fine, a quarter turn", fine, 1000, 0, 90, false, {{640, 460, 255, 0, 0}, {640, 260, 0, 0, 255}}},
        {"fine, turned 30 degrees", fine, 1000, 0, 30, false, {{553, 410, 255, 0, 0}, {727, 310, 0, 0, 255}}},
        {"coarse, centred", coarse, 1, 0, 0, false, {{540, 360, 255, 0, 0}, {740, 360, 0, 0, 255}}},
        {"coarse, its left edge on screen", coarse, 1, 993.89f, 0, false, {{190, 360, 0, 0, 0}, {210, 360, 255, 0, 0}}},
        {"coarse, mirrored", coarse, 1, 0, 0, true, {{540, 360, 0, 0, 255}, {740, 360, 255, 0, 0}}},
        {"coarse, turned 30 degrees", coarse, 1, 0, 30, false, {{553, 410, 255, 0, 0}, {727, 310, 0, 0, 255}}},
    };
    auto& s = sprite("huge", {0, 0, 0}, nullptr);
    s.gameObject().setLocalScale({1000, 1000, 1});
    for (auto& c : cases) {
        s.sprite.image = c.image;
        s.sprite.pixelsPerUnit = c.pixelsPerUnit;
        s.flipX = c.flipX;
        s.gameObject().setPosition({c.x, 0, 0});
        s.gameObject().setLocalEulerAngles({0, 0, c.turn});
        Image img = frame();
        for (auto& p : c.probes)
            EXPECT_TRUE(near(pixelAt(img, p.x, p.y), p.r, p.g, p.b)) << c.what << " at " << p.x << "," << p.y;
    }
}

// Three cameras differ in both place and background, so the pixels tell which one was used. From x
// = 10 or x = -10 the box would lie 720 px off centre and out of view; only the second camera
// shows it in the middle, on blue.
TEST_F(RenderSystemTest, TheFirstActiveCameraDrawsTheWorld) {
    camera->gameObject().setActive(false);
    camera->gameObject().setPosition({10, 0, 0});
    GameObject& second = scene.createObject("second camera");
    auto& used = second.addComponent<Camera>();
    used.backgroundColor = {0, 0, 1, 1};
    scene.createObject("third camera").setPosition({-10, 0, 0});
    scene.findAny("third camera")->addComponent<Camera>().backgroundColor = {0, 1, 0, 1};
    sprite("box", {0, 0, 0}, solidImage(100, 100, red));

    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, 640, 360), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 10, 10), 0, 0, 255));
}

TEST_F(RenderSystemTest, MirroringByFlagAndByNegativeScaleCancelOut) {
    struct Case {
        float scaleX;
        bool flipX;
        bool redOnLeft;
    };
    // The picture is mirrored when exactly one of the two is set, a negative scale or the flag. At
    // scale 1.8 the sprite reaches about 65 px either side of the centre, so probes 30 px out fall
    // well within each half.
    const Case cases[] = {{1.8f, false, true}, {1.8f, true, false}, {-1.8f, false, false}, {-1.8f, true, true}};
    auto& s = sprite("player", {0, 0, 0}, solidImage(100, 100, red, blue, true));
    for (auto& c : cases) {
        s.gameObject().setLocalScale({c.scaleX, 1.8f, 1});
        s.flipX = c.flipX;
        Image img = frame();
        Rgba left = pixelAt(img, 640 - 30, 360), right = pixelAt(img, 640 + 30, 360);
        EXPECT_TRUE(near(left, c.redOnLeft ? 255 : 0, 0, c.redOnLeft ? 0 : 255)) << c.scaleX << " " << c.flipX;
        EXPECT_TRUE(near(right, c.redOnLeft ? 0 : 255, 0, c.redOnLeft ? 255 : 0)) << c.scaleX << " " << c.flipX;
    }
}

TEST_F(RenderSystemTest, AMirroredParentMirrorsItsChildsSprite) {
    GameObject& parent = scene.createObject("player");
    parent.setLocalScale({-1, 1, 1});
    auto& s = sprite("cloth", {0, 0, 0}, solidImage(100, 100, red, blue, true));
    // The sprite's own scale is 1 and its flag is off, so the mirroring can only come from the
    // parent's scale of -1.
    s.gameObject().setParent(&parent, false);
    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, 640 - 30, 360), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(img, 640 + 30, 360), 255, 0, 0));
}

TEST_F(RenderSystemTest, RotationTurnsCounterClockwiseInTheWorld) {
    // A bar two units wide, half a unit high: red on the left, blue on the right.
    auto& bar = sprite("bar", {0, 0, 0}, solidImage(200, 50, red, blue, true));
    // The unturned bar reaches 72 px sideways and 18 px up and down, so a probe 50 px to the left
    // hits it and one 50 px above misses. After the quarter turn the same two probes must swap
    // their results.
    Image flat = frame();
    EXPECT_TRUE(near(pixelAt(flat, 640 - 50, 360), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(flat, 640, 360 - 50), 0, 0, 0));

    bar.gameObject().setLocalEulerAngles({0, 0, 90});
    Image turned = frame();
    // The right end swings up, the left end down.
    EXPECT_TRUE(near(pixelAt(turned, 640, 360 - 50), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(turned, 640, 360 + 50), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(turned, 640 - 50, 360), 0, 0, 0));
}

// An opaque picture is copied rather than blended when it can be: the corners a turn leaves
// around it, the edges of a stretched or mirrored one, must still show what lies behind.
TEST_F(RenderSystemTest, AnOpaquePictureTurnedStretchedOrMirroredLeavesWhatIsBehindItsEdges) {
    sprite("behind", {0, 0, 0}, solidImage(400, 400, red), -1);  // 4 units of red
    auto& top = sprite("top", {0, 0, 0}, solidImage(100, 100, blue));
    struct Case {
        Vec3 euler, scale;
        bool flip;
        int x, y;    // a pixel of the top picture
        int bx, by;  // a pixel just beside it, inside the red
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, false, 640, 360, 640 + 40, 360},
        {{0, 0, 45}, {1, 1, 1}, false, 640, 360, 640 + 32, 360 - 32},  // a corner of the unturned box
        {{0, 0, 30}, {1.37f, 1.37f, 1}, true, 640, 360, 640 + 45, 360 - 45},
        {{0, 0, 0}, {1.37f, 0.5f, 1}, false, 640, 360, 640, 360 + 30},
    };
    for (auto& c : cases) {
        top.gameObject().setLocalEulerAngles(c.euler);
        top.gameObject().setLocalScale(c.scale);
        top.flipX = c.flip;
        Image img = frame();
        EXPECT_TRUE(near(pixelAt(img, c.x, c.y), 0, 0, 255)) << c.euler.z;
        EXPECT_TRUE(near(pixelAt(img, c.bx, c.by), 255, 0, 0)) << c.euler.z;
    }
}

// The level's sky is a row of strips 64 px wide at 72 px a unit, placed at positions written to
// four decimals: neighbours meet a hair apart, and at some camera positions a half pixel falls
// in between. No column of the background may show between them, nor at the edges of a strip
// that snapping makes a pixel wider or narrower.
TEST_F(RenderSystemTest, StripsLaidEdgeToEdgeLeaveNoLineBetweenThem) {
    struct Case {
        const char* what;
        float seamPx;  // where the left strip's right edge falls on screen
        float gapPx;   // how far right of it the right strip's left edge falls
    };
    const Case cases[] = {
        {"a hair apart across a half pixel", 600.4996f, 0.0008f},
        {"a hair apart, wider gap", 600.499f, 0.003f},
        {"overlapping a hair", 600.5004f, -0.0008f},
        {"meeting exactly", 600.5f, 0},
        {"meeting on a whole pixel", 600.0f, 0},
    };
    ImagePtr strip = solidImage(64, 400, white);
    auto& left = sprite("left", {0, 0, 0}, strip);
    auto& right = sprite("right", {0, 0, 0}, strip);
    left.sprite.pixelsPerUnit = right.sprite.pixelsPerUnit = 72;
    camera->orthographicSize = 5;  // 72 px a unit, the screen's centre at x = 0
    auto worldX = [](float screenPx) { return (screenPx - 640) / 72; };
    for (auto& c : cases) {
        left.gameObject().setPosition({worldX(c.seamPx - 32), 0, 0});
        right.gameObject().setPosition({worldX(c.seamPx + c.gapPx + 32), 0, 0});
        Image img = frame();
        for (int px = 560; px < 640; ++px)
            EXPECT_TRUE(near(pixelAt(img, px, 360), 255, 255, 255)) << c.what << ": column " << px;
    }
}

TEST_F(RenderSystemTest, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
    struct Case {
        int firstOrder, secondOrder;
        bool firstOnTop;
    };
    // The sprites cover each other exactly, so the centre pixel shows the upper one alone. With
    // equal orders, negative ones included, the sprite created later wins, hence green for 0, 0
    // and for -3, -3.
    const Case cases[] = {{1, 0, true}, {0, 1, false}, {0, 0, false}, {-3, -3, false}, {2, -1, true}};
    auto& first = sprite("first", {0, 0, 0}, solidImage(100, 100, red));
    auto& second = sprite("second", {0, 0, 0}, solidImage(100, 100, green));
    for (auto& c : cases) {
        first.sortingOrder = c.firstOrder;
        second.sortingOrder = c.secondOrder;
        Image img = frame();
        EXPECT_TRUE(near(pixelAt(img, 640, 360), c.firstOnTop ? 255 : 0, c.firstOnTop ? 0 : 255, 0))
            << c.firstOrder << " " << c.secondOrder;
    }
}

TEST_F(RenderSystemTest, TheColourTintsAndFades) {
    struct Case {
        Color tint;
        int r, g, b;
    };
    // On a white picture the tint comes through unchanged: 0.5 * 255 rounds to 128. Alpha 0.5
    // gives the same 128 for blue, since the other half is black background, and alpha 0 leaves
    // the background alone.
    const Case cases[] = {{{1, 1, 1, 1}, 255, 255, 255},
                          {{1, 0, 0, 1}, 255, 0, 0},
                          {{0.5f, 0.5f, 1, 1}, 128, 128, 255},
                          {{0, 0, 1, 0.5f}, 0, 0, 128},  // half over the black background
                          {{1, 1, 1, 0}, 0, 0, 0}};
    auto& s = sprite("star", {0, 0, 0}, solidImage(100, 100, white));
    for (auto& c : cases) {
        s.color = c.tint;
        Rgba p = pixelAt(frame(), 640, 360);
        EXPECT_TRUE(near(p, c.r, c.g, c.b)) << p.r << " " << p.g << " " << p.b;
    }
}

TEST_F(RenderSystemTest, HiddenSpritesAreNotDrawn) {
    auto& s = sprite("box", {0, 0, 0}, solidImage(100, 100, red));
    // The component's flag and the object's are tried one at a time, with the other left on. The
    // last frame must show red again, which proves that the black ones came from the flags and not
    // from a badly placed sprite.
    s.enabled = false;
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 0, 0, 0));
    s.enabled = true;
    s.gameObject().setActive(false);
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 0, 0, 0));
    s.gameObject().setActive(true);
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 255, 0, 0));
}

TEST_F(RenderSystemTest, AnotherPictureAtTheSameAddressIsNotTakenForTheOldOne) {
    // A picture allocated apart from its shared count frees its memory as soon as it dies, and
    // the next picture often gets the same address; the old texture must not be taken for it.
    auto separate = [](std::uint32_t c) { return ImagePtr(new Image(*solidImage(100, 100, c))); };
    auto& s = sprite("box", {0, 0, 0}, separate(red));
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 255, 0, 0));
    for (std::uint32_t c : {green, blue, red, green}) {
        s.sprite.image.reset();
        s.sprite.image = separate(c);
        Rgba p = pixelAt(frame(), 640, 360);
        EXPECT_TRUE(
            near(p, static_cast<int>(c >> 24), static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff)));
    }
}

TEST_F(RenderSystemTest, TheUiLayerIsDrawnOverTheWorldInHierarchyOrder) {
    // At 20 x 10 units the backdrop is 1440 x 720 px and covers the whole view, so red means that
    // no UI was drawn on that pixel.
    sprite("backdrop", {0, 0, 0}, solidImage(2000, 1000, red));
    GameObject& panel = scene.createObject("panel", Layer::ui);
    panel.setPosition({200, 150, 0});
    panel.setSize({100, 100});
    panel.addComponent<FilledBox>().color = {1, 1, 0, 1};
    // A child is drawn after (over) its parent, even when a later root exists.
    GameObject& later = scene.createObject("later root", Layer::ui);
    later.setPosition({230, 150, 0});
    later.setSize({20, 20});
    later.addComponent<FilledBox>().color = {0, 1, 1, 1};
    // Created last but placed under the panel, the child tells hierarchy order from creation
    // order. It spans x 195 to 235 and the later root 220 to 240, so they overlap at 230, where
    // the later root must win; at 205 only panel and child meet.
    GameObject& child = scene.createObject("child", Layer::ui, &panel);
    child.setPosition({215, 150, 0});
    child.setSize({40, 40});
    child.addComponent<FilledBox>().color = {0, 0, 1, 1};

    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, 170, 150), 255, 255, 0));
    EXPECT_TRUE(near(pixelAt(img, 230, 150), 0, 255, 255));  // the later root is over the child
    EXPECT_TRUE(near(pixelAt(img, 205, 150), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(img, 640, 600), 255, 0, 0));

    // Switching the panel off must hide its child too, while the later root, which is not below
    // it, stays.
    panel.setActive(false);
    img = frame();
    EXPECT_TRUE(near(pixelAt(img, 170, 150), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 205, 150), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 230, 150), 0, 255, 255));
}

TEST_F(RenderSystemTest, ASpriteOnAUiObjectIsDrawnAtItsPixelSize) {
    GameObject& preview = scene.createObject("preview", Layer::ui);
    preview.setPosition({300, 200, 0});
    // On the UI layer a picture pixel times the scale is a screen pixel, with neither pixels per
    // unit nor the camera involved. The probes at 35 and 17 px are just inside the half size of 40
    // x 20, those at 45 and 25 px just outside.
    preview.setLocalScale({-2, 2, 1});
    auto& s = preview.addComponent<SpriteRenderer>();
    s.sprite.image = solidImage(40, 20, red, blue, true);
    Image img = frame();
    // 80 x 40 pixels, mirrored by the negative scale.
    EXPECT_TRUE(near(pixelAt(img, 300 - 35, 200 + 17), 0, 0, 255));
    EXPECT_TRUE(near(pixelAt(img, 300 + 35, 200 - 17), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 300 + 45, 200), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 300, 200 + 25), 0, 0, 0));
}

TEST_F(RenderSystemTest, ABurstShowsAtItsObjectAndIsGoneAfterItsLifetime) {
    GameObject& o = scene.createObject("jump dust");
    o.setPosition({2, 0, 0});
    auto& fx = o.addComponent<ParticleEffect>();
    // With no speed the particles stay where they start, so one pixel 2 units (144 px) right of
    // the centre is enough to watch. The frame before play() must be black: the effect does not
    // start by itself.
    fx.speed = 0;
    fx.size = 1;
    fx.lifetime = 0.5f;
    fx.startColor = fx.endColor = {0, 1, 0, 1};
    EXPECT_TRUE(near(pixelAt(frame(), 640 + 144, 360), 0, 0, 0));

    fx.play();
    EXPECT_TRUE(fx.isPlaying());
    Rgba p = pixelAt(frame(), 640 + 144, 360);
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 30);
    // Together with the frame captured above this makes 31 frames, or 0.517 s, just past the
    // lifetime of 0.5 s.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(near(pixelAt(frame(), 640 + 144, 360), 0, 0, 0));
}

TEST_F(RenderSystemTest, ABurstPlaysOutAfterItsObjectIsDestroyed) {
    // A star plays its burst and destroys its own object (here: its parent) in the same frame.
    GameObject& star = scene.createObject("star");
    GameObject& o = scene.createObject("bumb effect", Layer::world, &star);
    o.setPosition({2, 0, 0});
    auto& fx = o.addComponent<ParticleEffect>();
    fx.speed = 0;
    fx.size = 1;
    fx.lifetime = 0.5f;
    fx.startColor = fx.endColor = {0, 1, 0, 1};
    auto* drawing = scene.system<RenderSystem>();
    fx.play();
    // The destruction comes before any frame has drawn the burst, so the render system has to take
    // it over from the effect. From here on the test asks the system and no longer touches fx.
    star.destroy();
    // 25 frames are 0.417 s, still within the lifetime, and the burst must stay visible in each of
    // them. The 6 frames further down bring the total to 0.517 s, after which the system must have
    // dropped it.
    for (int i = 0; i < 25; ++i) {
        Rgba p = pixelAt(frame(), 640 + 144, 360);
        ASSERT_GT(p.g, 200) << "frame " << i;
    }
    EXPECT_EQ(drawing->orphanedBursts(), 1);
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(drawing->orphanedBursts(), 0);
    EXPECT_TRUE(near(pixelAt(frame(), 640 + 144, 360), 0, 0, 0));
}

TEST_F(RenderSystemTest, ASwitchedOffEffectTakesItsBurstAlongForGood) {
    GameObject& o = scene.createObject("dust");
    auto& fx = o.addComponent<ParticleEffect>();
    fx.speed = 0;
    fx.size = 1;
    // The test runs only a handful of frames, far less than this one second, so a burst that
    // disappears was removed by the switch and did not simply run out.
    fx.lifetime = 1;
    fx.startColor = fx.endColor = {0, 1, 0, 1};
    fx.play();
    EXPECT_GT(pixelAt(frame(), 640, 360).g, 200);
    o.setActive(false);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 0, 0, 0));
    o.setActive(true);
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 0, 0, 0));
    // Switched off in one frame and destroyed in a later one: nothing comes back either.
    fx.play();
    frame();
    o.setActive(false);
    frame();
    o.destroy();
    EXPECT_EQ(scene.system<RenderSystem>()->orphanedBursts(), 0);
    EXPECT_TRUE(near(pixelAt(frame(), 640, 360), 0, 0, 0));
}

TEST_F(RenderSystemTest, WithoutARendererNothingIsDrawnAndNothingBreaks) {
    sprite("box", {0, 0, 0}, solidImage(100, 100, red));
    Image before = frame();
    Renderer* r = renderer();
    setRenderer(nullptr);
    // A white background would change nearly every pixel if the frame were drawn after all, so
    // equal captures show that nothing was.
    camera->backgroundColor = {1, 1, 1, 1};
    scene.frame(1 / 60.0f);
    setRenderer(r);
    Image after = sdl.backend.capture();
    EXPECT_EQ(before.rgba, after.rgba);
}

TEST(ParticleEffectTest, BurstsFlyInTheirConeFallAndLeaveTheGamesRandomNumbersAlone) {
    resetTime();
    seedRandom(7);
    // These are the numbers the game would draw after seed 7. The same seed is set again before
    // the bursts, so if an effect took even one number from the shared generator, the second list
    // would differ.
    std::vector<int> expected;
    for (int i = 0; i < 8; ++i) expected.push_back(randomRange(0, 1000));

    seedRandom(7);
    Scene scene;
    GameObject& o = scene.createObject("star burst");
    auto& fx = o.addComponent<ParticleEffect>();
    fx.count = 40;
    fx.speed = 4;
    fx.spread = 90;  // 45 degrees either side of up
    fx.gravity = 0;
    fx.lifetime = 1;
    fx.play();
    // A second play() adds to the burst in flight instead of replacing it, hence 80 particles from
    // a count of 40.
    fx.play();
    scene.frame(0.25f);
    // A copy taken at 0.25 s: the later frame moves the scene's particles on, but not these. The
    // first 40 entries serve as the reference for the twin effect.
    std::vector<Vec2> first = fx.positions();
    ASSERT_EQ(first.size(), 80u);
    // Up to 45 degrees either side of up means that x is never larger than y in size, and speed 4
    // for 0.25 s allows a distance of at most 1 unit. Gravity is 0 here, so nothing may sink below
    // the start.
    for (Vec2 p : first) {
        EXPECT_GT(p.y, 0);
        EXPECT_LE(std::fabs(p.x), p.y + 1e-4f);
        EXPECT_LE(std::hypot(p.x, p.y), 4 * 0.25f + 1e-4f);
    }
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(randomRange(0, 1000));
    EXPECT_EQ(got, expected);

    // An effect of the same name throws the same burst: runs are reproducible.
    GameObject& twin = scene.createObject("star burst");
    auto& again = twin.addComponent<ParticleEffect>();
    again.count = 40;
    again.speed = 4;
    again.spread = 90;
    again.lifetime = 1;
    again.gravity = 10;
    again.play();
    scene.frame(0.25f);
    std::vector<Vec2> fallen = again.positions();
    ASSERT_EQ(fallen.size(), 40u);
    for (std::size_t i = 0; i < fallen.size(); ++i) {
        // The same throw as the first burst, pulled down by 10 * t^2 / 2.
        EXPECT_NEAR(fallen[i].x, first[i].x, 1e-3f);
        // The fall comes to 0.5 * 10 * 0.0625 = 0.3125 units.
        EXPECT_NEAR(fallen[i].y, first[i].y - 0.5f * 10 * 0.25f * 0.25f, 1e-3f);
    }
}

}  // namespace
