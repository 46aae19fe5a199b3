// A scroll view over a list taller than itself: clamping, clipping of drawing and of clicks,
// dragging, the wheel and the arrow keys, and a text list that grows.
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "fake_renderer.h"
#include "render/render_fixture.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A board of 400 x 200 pixels (y from 200 to 400) over a list of ten rows of 100 pixels.
struct ScrollTest : uitest::UiTest {
    uitest::FakeDrawing drawing;
    ScrollView* view = nullptr;
    GameObject* list = nullptr;

    ScrollTest() {
        auto& board = uiObject("Board", {640, 300}, {400, 200});
        board.addComponent<UiImage>().color = {0, 0, 0, 1};
        view = &board.addComponent<ScrollView>();
        list = &uiObject("List", {640, 700}, {400, 1000}, &board);
        for (int i = 0; i < 10; ++i) {
            auto& row = uiObject("Row" + std::to_string(i), {640, 250.0f + 100 * i}, {380, 90}, list);
            row.addComponent<UiImage>().color = {i / 10.0f, 1, 0, 1};
            row.addComponent<uitest::UiProbe>();
            row.addComponent<Button>().onClick.push_back(probeAction(row.name(), "hit"));
        }
    }
    float listTop() const { return list->position().y - 500; }
    // The rows whose picture shows inside its clip, by their colour.
    std::set<int> visibleRows() {
        drawing.draw(scene);
        std::set<int> rows;
        for (auto& c : drawing.renderer.visibleCalls()) {
            if (c.filled && c.color.g == 1 && c.color.b == 0) rows.insert(static_cast<int>(c.color.r * 10 + 0.5f));
        }
        return rows;
    }
    void wheel(Vec2 at, float notches) {
        frame([&](Input& in) {
            in.pointerMove(at);
            in.wheel(notches);
        });
    }
};

TEST_F(ScrollTest, ScrollingIsClampedAtTheTopAndTheBottom) {
    frame();
    EXPECT_EQ(view->maxScroll(), 800);
    struct Case {
        float wanted, got;
    };
    const Case cases[] = {{150, 150}, {-50, 0}, {800, 800}, {5000, 800}, {0, 0}};
    for (auto& c : cases) {
        view->scrollTo(c.wanted);
        EXPECT_EQ(view->scrollPosition(), c.got) << c.wanted;
        EXPECT_EQ(listTop(), 200 - c.got) << c.wanted;
    }
    // Content shorter than the view does not scroll at all.
    list->setSize({400, 150});
    list->setPosition({640, 275, 0});
    view->scrollTo(40);
    EXPECT_EQ(view->scrollPosition(), 0);
    EXPECT_EQ(view->maxScroll(), 0);
}

TEST_F(ScrollTest, OnlyWhatIsInsideTheViewIsDrawn) {
    frame();
    EXPECT_EQ(visibleRows(), (std::set<int>{0, 1}));
    view->scrollTo(150);
    EXPECT_EQ(visibleRows(), (std::set<int>{1, 2, 3}));
    view->scrollTo(800);
    EXPECT_EQ(visibleRows(), (std::set<int>{8, 9}));
    // The board itself is not clipped, and the clip is the board's rectangle.
    for (auto& c : drawing.renderer.calls) {
        if (c.color == Color{0, 0, 0, 1}) {
            EXPECT_FALSE(c.clip);
        } else {
            ASSERT_TRUE(c.clip);
            EXPECT_EQ(*c.clip, (Rect{440, 200, 400, 200}));
        }
    }
}

TEST_F(ScrollTest, AButtonScrolledOutOfSightCannotBeClicked) {
    frame();
    // Row 2 lies at 405..495, under the board: drawn nowhere, so not clickable either.
    click({640, 450});
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(ui->hitTest({640, 450}), nullptr);
    view->scrollTo(100);
    click({640, 350});
    EXPECT_EQ(calls(), (std::vector<std::string>{"Row2.hit"}));
    // Scrolled up past the top edge, row 0 is gone too: a press there is no press on the list.
    calls().clear();
    click({640, 170});
    EXPECT_TRUE(calls().empty());
}

TEST_F(ScrollTest, DraggingMovesTheListWithTheFinger) {
    frame();
    press({640, 380});
    moveTo({640, 330});
    moveTo({640, 280});
    EXPECT_EQ(view->scrollPosition(), 100);
    EXPECT_EQ(listTop(), 100);
    moveTo({640, 330});
    EXPECT_EQ(view->scrollPosition(), 50);
    // Far past the end of the list: clamped, and back the other way it follows at once.
    moveTo({640, -2000});
    EXPECT_EQ(view->scrollPosition(), 800);
    moveTo({640, -1950});
    EXPECT_EQ(view->scrollPosition(), 750);
    release({640, -1950});
    moveTo({640, 300});
    EXPECT_EQ(view->scrollPosition(), 750);
}

TEST_F(ScrollTest, ADragThatStartsAndEndsOnAButtonDoesNotClickIt) {
    // The content follows the finger, so the finger stays over the row it pressed throughout.
    auto& outside = uiObject("Outside", {200, 600}, {200, 100});
    outside.addComponent<uitest::UiProbe>();
    outside.addComponent<Button>().onClick.push_back(probeAction("Outside", "hit"));
    frame();
    struct Case {
        const char* what;
        Vec2 from;
        std::vector<Vec2> path;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"a finger's wobble still clicks", {640, 340}, {{644, 346}, {638, 332}}, {"Row1.hit"}},
        {"a drag scrolls and clicks nothing", {640, 340}, {{640, 320}, {640, 300}}, {}},
        {"nor when it comes back to where it began", {640, 340}, {{640, 300}, {640, 340}}, {}},
        {"a drag within one frame", {640, 385}, {}, {}},
        {"outside a scroll view, a slide over a button is a press of it", {200, 600}, {{250, 620}}, {"Outside.hit"}},
    };
    for (auto& c : cases) {
        view->scrollTo(0);
        calls().clear();
        press(c.from);
        for (Vec2 p : c.path) moveTo(p);
        release(c.path.empty() ? c.from - Vec2{0, 40} : c.path.back());
        EXPECT_EQ(calls(), c.clicks) << c.what;
    }
}

TEST_F(ScrollTest, TheWheelAndTheArrowKeysScrollWhileTheViewIsHoveredOrFocused) {
    frame();
    wheel({640, 300}, -1);
    EXPECT_EQ(view->scrollPosition(), 60);
    wheel({640, 300}, 2.5f);
    EXPECT_EQ(view->scrollPosition(), 0);
    wheel({100, 100}, -1);
    EXPECT_EQ(view->scrollPosition(), 0);

    tap(Key::down);  // neither hovered nor focused
    EXPECT_EQ(view->scrollPosition(), 0);
    click({640, 300});
    moveTo({100, 100});
    tap(Key::down);
    tap(Key::down);
    tap(Key::up);
    EXPECT_EQ(view->scrollPosition(), 60);
    click({100, 100});  // a press elsewhere takes the keys away
    tap(Key::down);
    EXPECT_EQ(view->scrollPosition(), 60);
}

TEST_F(ScrollTest, AListTextGrowsDownwardsAndBecomesScrollable) {
    auto& board = uiObject("Scores", {640, 300}, {400, 200});
    auto& scores = board.addComponent<ScrollView>();
    auto& label = uiObject("ScoreText", {640, 250}, {400, 100}, &board);
    auto& text = label.addComponent<UiText>();
    text.wrap = true;
    text.text = "1 . a*******i  120";
    frame();
    EXPECT_EQ(scores.maxScroll(), 0);
    EXPECT_EQ(label.size().y, 100);
    // The fake font: 10 pixels a character, 24 a line, wrapped at 400: 13 lines.
    text.text = std::string(500, 'x');
    frame();
    EXPECT_EQ(label.size().y, 13 * 24);
    EXPECT_EQ(label.position().y - label.size().y / 2, 200);
    EXPECT_EQ(scores.maxScroll(), 13 * 24 - 200);
    scores.scrollTo(1000);
    EXPECT_EQ(label.position().y - label.size().y / 2, 200 - (13 * 24 - 200));
    // Shorter again: back to the designed height, and scrolled back within reach.
    text.text = "kısa";
    frame();
    EXPECT_EQ(label.size().y, 100);
    EXPECT_EQ(scores.scrollPosition(), 0);
    EXPECT_EQ(label.position().y, 250);
}

TEST_F(ScrollTest, ContentOutsideTheViewIsNotMovedAndTheLogSaysSo) {
    LogCapture logged;
    auto& other = uiObject("Elsewhere", {640, 600}, {400, 1000});
    auto& board = uiObject("Board2", {640, 300}, {400, 200});
    auto made = std::make_unique<ScrollView>();
    made->content = &other;  // set before it wakes, as a scene file does
    auto& stray = static_cast<ScrollView&>(board.attach(std::move(made)));
    frame();
    stray.scrollTo(100);
    EXPECT_EQ(stray.maxScroll(), 0);
    EXPECT_EQ(other.position().y, 600);
    EXPECT_EQ(logged.count("ScrollView \"Board2\": its content \"Elsewhere\" is not under it, so it is neither "
                           "scrolled nor clipped"),
              1);
}

TEST(ScrollViewPixels, TheOffscreenRendererClipsToTheView) {
    render_test::HeadlessBackend sdl;
    Scene scene;
    scene.addSystem(std::make_unique<RenderSystem>(scene));
    GameObject& board = scene.createObject("Board", Layer::ui);
    board.setPosition({640, 300, 0});
    board.setSize({400, 200});
    board.addComponent<ScrollView>();
    GameObject& list = scene.createObject("List", Layer::ui, &board);
    list.setPosition({640, 300, 0});
    list.setSize({600, 1000});
    list.addComponent<UiImage>().color = {1, 0, 0, 1};
    scene.frame(1 / 60.0f);
    Image img = sdl.backend.capture();
    using render_test::near;
    using render_test::pixelAt;
    EXPECT_TRUE(near(pixelAt(img, 640, 300), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 445, 205), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 835, 395), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 640, 195), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 640, 405), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 435, 300), 0, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 845, 300), 0, 0, 0));
}

}  // namespace
