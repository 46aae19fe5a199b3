// A paused scene stands still: a falling body, its trigger contacts, routines, tweens, picture
// animations and frame updates all wait, and resuming goes on from exactly the same state, so a
// paused run is an unpaused one with the paused frames put in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_animation.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

constexpr float dt = 1.0f / 60.0f;

struct Ticker : Behaviour {
    int updates = 0, ticks = 0, contacts = 0, starts = 0;
    bool duringPause = false;
    void awake() override { startRoutine(tick()); }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void onTriggerEnter(Collider2D&) override { ++contacts; }
    void onTriggerStay(Collider2D&) override { ++contacts; }
    void onTriggerExit(Collider2D&) override { ++contacts; }
    bool runsWhilePaused() const override { return duringPause; }
    Routine tick() {
        for (;;) {
            co_await wait(0.1f);
            ++ticks;
        }
    }
};

// What a frame leaves behind.
struct Snapshot {
    float ballY = 0, markerX = 0;
    int updates = 0, ticks = 0, contacts = 0;
    std::size_t picture = 0;
    double time = 0;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "{ball y " << s.ballY << ", marker x " << s.markerX << ", updates " << s.updates << ", ticks " << s.ticks
        << ", contacts " << s.contacts << ", picture " << s.picture << ", t " << s.time << "}";
}

// A ball falls through a trigger area while a marker slides and a flag flutters. `pauseAfter`:
// the frame after which the pause is asked for (-1: before the first), `pausedFor` frames long.
struct Play {
    Scene scene;
    Ticker* world = nullptr;
    Ticker* panel = nullptr;  // runs while paused, like a pause panel
    GameObject* ball = nullptr;
    GameObject* marker = nullptr;
    SpriteAnimation* flag = nullptr;

    Play() {
        resetTime();
        scene.addSystem(std::make_unique<PhysicsWorld>(scene));
        GameObject& area = scene.createObject("Area");
        area.setLocalPosition({0, 0, 0});
        auto& trigger = area.addComponent<BoxCollider2D>();
        trigger.size = {4, 1};
        trigger.isTrigger = true;
        world = &area.addComponent<Ticker>();
        ball = &scene.createObject("Ball");
        ball->setLocalPosition({0, 4, 0});
        ball->addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
        ball->addComponent<Rigidbody2D>();
        marker = &scene.createObject("Marker");
        tweenMove(*marker, {10, 0, 0}, 2.0f);
        GameObject& flagObject = scene.createObject("Flag");
        flagObject.addComponent<SpriteRenderer>();
        flag = &flagObject.addComponent<SpriteAnimation>();
        flag->frames.resize(4);
        flag->framesPerSecond = 7;
        panel = &scene.createObject("Panel").addComponent<Ticker>();
        panel->duringPause = true;
    }

    Snapshot snap() const {
        return {ball->position().y, marker->position().x, world->updates,      world->ticks,
                world->contacts,    flag->shownFrame(),   scene.clock().time()};
    }

    std::vector<Snapshot> run(int frames, int pauseAfter, int pausedFor) {
        std::vector<Snapshot> out;
        if (pauseAfter < 0) scene.setPaused(true);
        for (int f = 0; f < frames; ++f) {
            scene.frame(dt);
            out.push_back(snap());
            if (f == pauseAfter) scene.setPaused(true);
            if (f == pauseAfter + pausedFor) scene.setPaused(false);
        }
        return out;
    }
};

TEST(PauseTest, APausedRunIsTheUnpausedOneWithThePausedFramesPutIn) {
    constexpr int frames = 150;
    std::vector<Snapshot> plain;
    {
        Play p;
        plain = p.run(frames, frames, 0);
        // The ball went through the area in that time: contacts are part of what must freeze.
        ASSERT_GT(plain[frames - 1].contacts, 2);
        ASSERT_LT(plain[frames - 1].ballY, -1.0f);
    }
    struct Case {
        int pauseAfter, pausedFor;
    };
    // While falling, in the middle of the area's contacts, mid-tween, and before the first frame.
    const Case cases[] = {{20, 1}, {40, 300}, {52, 17}, {-1, 5}};
    for (const Case& c : cases) {
        Play p;
        std::vector<Snapshot> paused = p.run(frames + c.pausedFor, c.pauseAfter, c.pausedFor);
        const int firstPaused = c.pauseAfter + 1;
        for (int f = 0; f < firstPaused; ++f) ASSERT_EQ(paused[f], plain[f]) << "before the pause, frame " << f;
        for (int f = firstPaused; f < firstPaused + c.pausedFor; ++f) {
            const Snapshot still = c.pauseAfter < 0 ? Snapshot{4, 0, 0, 0, 0, 0, 0} : plain[c.pauseAfter];
            ASSERT_EQ(paused[f], still) << "paused after " << c.pauseAfter << ", frame " << f;
        }
        for (int f = firstPaused + c.pausedFor; f < frames + c.pausedFor; ++f)
            ASSERT_EQ(paused[f], plain[f - c.pausedFor]) << "paused after " << c.pauseAfter << ", frame " << f;
        // The pause panel's behaviour was never stopped.
        EXPECT_EQ(p.panel->updates, frames + c.pausedFor) << c.pauseAfter;
    }
}

TEST(PauseTest, ABehaviourMadeWhilePausedWaitsForItsFirstFrameUnlessItRunsWhilePaused) {
    Play p;
    p.run(3, 2, 100);
    ASSERT_TRUE(p.scene.paused() || p.scene.pauseRequested());
    auto& late = p.scene.createObject("Late").addComponent<Ticker>();
    auto& lateSwitch = p.scene.createObject("LateSwitch").addComponent<Ticker>();
    lateSwitch.duringPause = true;
    for (int i = 0; i < 5; ++i) p.scene.frame(dt);
    EXPECT_EQ(late.starts, 0);
    EXPECT_EQ(late.updates, 0);
    EXPECT_EQ(late.ticks, 0);  // its routine made its first step only
    EXPECT_EQ(lateSwitch.starts, 1);
    EXPECT_EQ(lateSwitch.updates, 5);
    p.scene.setPaused(false);
    p.scene.frame(dt);
    EXPECT_EQ(late.starts, 1);
    EXPECT_EQ(late.updates, 1);
}

// An answer from the web service that comes while the pause panel is up is taken at once by
// what runs while paused, and by the rest only when the scene runs again.
TEST(PauseTest, OnlyWhatRunsWhilePausedTakesWhatItWaitsForDuringThePause) {
    struct Waiter : Behaviour {
        bool duringPause = false, *answered = nullptr;
        int taken = 0;
        bool runsWhilePaused() const override { return duringPause; }
        void start() override { startRoutine(take()); }
        Routine take() {
            co_await waitUntil([this] { return *answered; });
            ++taken;
        }
    };
    Play p;
    bool answered = false;
    auto& upload = p.scene.createObject("Upload").addComponent<Waiter>();
    upload.duringPause = true;
    upload.answered = &answered;
    auto& other = p.scene.createObject("Other").addComponent<Waiter>();
    other.answered = &answered;
    p.run(3, 2, 100);
    ASSERT_TRUE(p.scene.paused() || p.scene.pauseRequested());
    answered = true;
    const int ticks = p.panel->ticks;
    for (int i = 0; i < 3; ++i) p.scene.frame(dt);
    EXPECT_EQ(upload.taken, 1);
    EXPECT_EQ(other.taken, 0);
    EXPECT_EQ(p.panel->ticks, ticks);  // a wait for time still waits: the clock stands still
    p.scene.setPaused(false);
    p.scene.frame(dt);
    EXPECT_EQ(other.taken, 1);
}

TEST(PauseTest, AnObjectDestroyedWhilePausedGoesWhenTheSceneRunsAgain) {
    Play p;
    p.run(40, 39, 1000);
    const int contacts = p.world->contacts;
    p.ball->destroy();
    for (int i = 0; i < 10; ++i) p.scene.frame(dt);
    // Its exit from the area is a contact too, and waits like every other.
    EXPECT_EQ(p.world->contacts, contacts);
    auto balls = [&] {
        int n = 0;
        for (auto& o : p.scene.objects()) n += o->name() == "Ball";
        return n;
    };
    EXPECT_EQ(balls(), 1);
    p.scene.setPaused(false);
    p.scene.frame(dt);
    EXPECT_EQ(balls(), 0);
}

}  // namespace
