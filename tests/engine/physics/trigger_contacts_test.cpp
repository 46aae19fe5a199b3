// Trigger contacts in the world: their order, switched-off areas, and callbacks that change the
// scene while they are told.
#include <map>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using Lines = std::vector<std::string>;

struct TriggerTest : PhysicsTest {
    GameObject* ground = nullptr;
    void SetUp() override {
        PhysicsTest::SetUp();
        ground = &box("ground", {0, 0, 0}, {20, 1});  // top at y = 0.5
    }
    GameObject& fallingBox(Vec3 at) {
        GameObject& o = box("body", at, {1, 1});
        body(o);
        record(o);
        return o;
    }
};

TEST_F(TriggerTest, ABodyFallingThroughAnAreaEntersStaysExitsThenRestsOnTheGround) {
    GameObject& area = box("area", {0, 3, 0}, {4, 1}, true);
    record(area);
    GameObject& b = fallingBox({0, 6, 0});

    frames(180);

    EXPECT_EQ(linesOf("body"), (Lines{"body enter area", "body stay area", "body exit area"}));
    EXPECT_EQ(linesOf("area"), (Lines{"area enter body", "area stay body", "area exit body"}));
    EXPECT_GE(count("body stay area"), 5);
    EXPECT_EQ(count("body stay area"), count("area stay body"));
    // Solid against solid just collides: the ground reports nothing.
    EXPECT_EQ(linesOf("ground"), Lines{});
    for (auto& l : log) EXPECT_EQ(l.find("ground"), std::string::npos) << l;

    // At rest on the ground's top (Box2D keeps a skin of about a hundredth between boxes).
    EXPECT_NEAR(b.position().y, 1.0f, 0.03f);
    EXPECT_NEAR(b.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body(b).velocity().y, 0.0f, 1e-2f);
}

TEST_F(TriggerTest, ASwitchedOffAreaGivesNoContactAndNeverStopsABody) {
    GameObject& area = box("area", {0, 3, 0}, {4, 1}, true);
    record(area);
    collider(area).setEnabled(false);
    GameObject& b = fallingBox({0, 6, 0});

    frames(180);

    EXPECT_EQ(log, Lines{});
    EXPECT_NEAR(b.position().y, 1.0f, 0.03f);
}

struct EndCase {
    const char* how;
    void (*end)(GameObject& area);
    bool areaHearsIt;  // the area's own behaviours are told only while they run
};

struct TriggerAreaEnding : TriggerTest, testing::WithParamInterface<EndCase> {};

TEST_P(TriggerAreaEnding, WhileInsideGivesAnExit) {
    GameObject& area = box("area", {0, 2, 0}, {6, 4}, true);  // the body rests inside it
    record(area);
    GameObject& b = fallingBox({0, 1.5f, 0});
    frames(30);
    ASSERT_EQ(log.front(), "area enter body");

    log.clear();
    GetParam().end(area);
    step();
    Lines expected{"body exit area"};
    if (GetParam().areaHearsIt) expected.insert(expected.begin(), "area exit body");
    EXPECT_EQ(log, expected);

    log.clear();
    frames(30);
    EXPECT_EQ(log, Lines{});
    EXPECT_NEAR(b.position().y, 1.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerAreaEnding,
    testing::Values(EndCase{"switchedOff", [](GameObject& a) { PhysicsTest::collider(a).setEnabled(false); }, true},
                    EndCase{"deactivated", [](GameObject& a) { a.setActive(false); }, false},
                    EndCase{"destroyed", [](GameObject& a) { a.destroy(); }, false}),
    [](const testing::TestParamInfo<EndCase>& i) { return std::string(i.param.how); });

TEST_F(TriggerTest, SwitchingAnAreaBackOnAroundABodyEntersAgain) {
    GameObject& area = box("area", {0, 2, 0}, {6, 4}, true);
    GameObject& b = fallingBox({0, 1.5f, 0});
    frames(20);
    collider(area).setEnabled(false);
    frames(10);
    collider(area).setEnabled(true);
    frames(10);
    EXPECT_EQ(linesOf("body"),
              (Lines{"body enter area", "body stay area", "body exit area", "body enter area", "body stay area"}));
    EXPECT_NEAR(b.position().y, 1.0f, 0.03f);
}

TEST_F(TriggerTest, ContactsOfOneStepComeInTheOrderTheAreasWereMade) {
    // Made in the order b, a, c; all three are entered in the same step.
    box("b", {20, 0, 0}, {2, 2}, true);
    GameObject& mover = box("mover", {0, 10, 0}, {1, 1});
    body(mover).gravityScale = 0;
    record(mover);
    box("a", {20, 0.5f, 0}, {2, 2}, true);
    box("c", {20, -0.5f, 0}, {2, 2}, true);
    step();
    mover.setPosition({20, 0, 0});
    step(2);
    mover.setPosition({0, 10, 0});
    step(2);
    EXPECT_EQ(linesOf("mover"),
              (Lines{"mover enter b", "mover enter a", "mover enter c", "mover stay b", "mover stay a", "mover stay c",
                     "mover exit b", "mover exit a", "mover exit c"}));
}

TEST_F(TriggerTest, RemovingAreasFromTheMiddleKeepsTheOthersContactsAndTheirOrder) {
    GameObject& mover = box("mover", {0, 10, 0}, {1, 1});
    body(mover).gravityScale = 0;
    record(mover);
    std::map<std::string, GameObject*> area;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) area[name] = &box(name, {20, 0, 0}, {2, 2}, true);
    for (const char* name : {"far1", "far2", "far3", "far4", "far5", "far6"})
        area[name] = &box(name, {-20, 0, 0}, {2, 2}, true);
    GameObject& faller = fallingBox({-5, 8, 0});  // made last: its place in the lists moves up
    step();
    mover.setPosition({20, 0, 0});
    step(2);
    log.clear();

    area["b"]->destroy();
    frames(1);
    // Most areas at once: enough holes that the lists are squeezed before the last one goes.
    for (const char* name : {"far1", "a", "far2", "d", "far3", "e", "far4", "far5", "far6", "f"}) area[name]->destroy();
    frames(1);
    box("g", {20, 0, 0}, {2, 2}, true);
    step(2);

    Lines moverLines;
    for (auto& l : log)
        if (l.rfind("mover ", 0) == 0 && l.find("stay") == std::string::npos) moverLines.push_back(l);
    EXPECT_EQ(moverLines,
              (Lines{"mover exit b", "mover exit a", "mover exit d", "mover exit e", "mover exit f", "mover enter g"}));
    // The last step: the survivor and the newcomer, in the order they were made.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ((Lines{log.end() - 2, log.end()}), (Lines{"mover stay c", "mover stay g"}));
    // The falling body still has its pose written back after its place changed.
    float y = faller.position().y;
    step(3);
    EXPECT_LT(faller.position().y, y);
}

TEST_F(TriggerTest, DestroyingTheOtherObjectOnEnterEndsTheContactSafely) {
    GameObject& heart = box("heart", {0, 3, 0}, {4, 1}, true);
    record(heart);
    GameObject& second = box("second", {0, 3, 0}, {4, 1}, true);  // entered in the same step
    record(second);
    GameObject& b = fallingBox({0, 6, 0});
    Recorder& r = *b.getComponent<Recorder>();
    r.onEnter = [&](Collider2D& other) {
        // The first touch takes both pick-ups away, the second before it was ever entered.
        other.gameObject().destroy();
        if (&other.gameObject() == &heart) second.destroy();
    };

    frames(120);

    // The heart was told first (made first); the body's own callback then removed both.
    EXPECT_EQ(log, (Lines{"heart enter body", "body enter heart", "body exit heart"}));
    EXPECT_EQ(scene.findAny("heart"), nullptr);
    EXPECT_EQ(scene.findAny("second"), nullptr);
    EXPECT_NEAR(b.position().y, 1.0f, 0.03f);
}

TEST_F(TriggerTest, ABodyDestroyingItselfOnEnterLeavesTheAreaAnExit) {
    GameObject& area = box("area", {0, 3, 0}, {4, 1}, true);
    record(area);
    GameObject& b = fallingBox({0, 6, 0});
    b.getComponent<Recorder>()->onEnter = [&](Collider2D&) { b.destroy(); };
    frames(120);
    EXPECT_EQ(log, (Lines{"area enter body", "body enter area", "area exit body"}));
    EXPECT_EQ(scene.findAny("body"), nullptr);
}

TEST_F(TriggerTest, DestroyingAnObjectOutsidePhysicsStillTellsTheOtherSideThatFrame) {
    GameObject& area = box("area", {0, 2, 0}, {6, 4}, true);
    fallingBox({0, 1.5f, 0});
    step(3);
    log.clear();

    // A behaviour of the frame update removes the area: the body hears of it before the area
    // is gone at the end of that frame, without waiting for a step.
    struct Remover : Behaviour {
        GameObject* target = nullptr;
        void update() override {
            if (target) target->destroy();
            target = nullptr;
        }
    };
    GameObject& keeper = scene.createObject("keeper");
    keeper.addComponent<Remover>().target = &area;
    frames(1);  // its first frame: start, then the update that removes the area
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "body exit area");  // after this frame's step, if it had one
    EXPECT_EQ(count("body exit area"), 1);
    EXPECT_EQ(scene.findAny("area"), nullptr);
}

TEST_F(TriggerTest, CallbacksMayReparentAndChangeGravity) {
    // The balloon: on contact the body is put under the area and loses its gravity; the area
    // then moves away, taking the body with it.
    GameObject& balloon = box("balloon", {0, 3, 0}, {4, 1}, true);
    GameObject& b = fallingBox({0, 6, 0});
    b.getComponent<Recorder>()->onEnter = [&](Collider2D& other) {
        b.setParent(&other.gameObject());
        body(b).gravityScale = 0;
        body(b).setVelocity({0, 0});
    };
    frames(60);
    ASSERT_EQ(b.parent(), &balloon);
    Vec3 before = b.position();
    for (int i = 0; i < 30; ++i) {
        balloon.setPosition(balloon.position() + Vec3{0.1f, 0.1f, 0});
        frames(1);
    }
    EXPECT_NEAR(b.position().x, before.x + 3.0f, 1e-3f);
    EXPECT_NEAR(b.position().y, before.y + 3.0f, 1e-3f);
    EXPECT_EQ(count("body exit balloon"), 0);
}

// An area's box is kept from step to step and made again only when something that shapes it
// changed: each of those must still move the box, or a child would walk through a star. Each
// case has a band of the world of its own: a probe at the band's origin and an area 10 to the
// right, two objects down, until the change brings it over the probe.
TEST_F(TriggerTest, AnAreaFollowsEveryChangeThatShapesIt) {
    struct Case {
        const char* change;
        std::function<void(GameObject& band, GameObject& holder, GameObject& area)> apply;
    };
    const Case cases[] = {
        {"its grandparent moved", [](GameObject&, GameObject& holder, GameObject&) { holder.setLocalPosition({}); }},
        {"its parent grown",
         [](GameObject&, GameObject& holder, GameObject&) {
             holder.setLocalScale({40, 1, 1});
         }},
        {"its box grown",
         [](GameObject&, GameObject&, GameObject& area) {
             collider(area).size = {40, 1};
         }},
        {"its offset moved",
         [](GameObject&, GameObject&, GameObject& area) {
             collider(area).offset = {-10, 0};
         }},
        {"put under another parent",
         [](GameObject& band, GameObject&, GameObject& area) { area.setParent(&band, false); }},
        {"a body added above it, falling through the probe",
         [](GameObject&, GameObject& holder, GameObject&) {
             holder.setLocalPosition({0, 3, 0});
             body(holder);
         }},
    };
    std::vector<GameObject*> bands, holders, areas;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameObject& band = scene.createObject("band");
        band.setLocalPosition({0, 100.0f * static_cast<float>(i + 1), 0});  // above the ground
        GameObject& probe = box("probe " + std::to_string(i), {0, 0, 0}, {1, 1}, true, &band);
        record(probe);
        body(probe).gravityScale = 0;  // two areas without a moving body never touch
        GameObject& holder = scene.createObject("holder", Layer::world, &band);
        holder.setLocalPosition({10, 0, 0});
        GameObject& middle = scene.createObject("middle", Layer::world, &holder);
        areas.push_back(&box("area", {0, 0, 0}, {1, 1}, false, &middle));
        bands.push_back(&band);
        holders.push_back(&holder);
    }
    frames(5);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_TRUE(linesOf("probe " + std::to_string(i)).empty())
            << cases[i].change << ": " << linesOf("probe " + std::to_string(i)).front();
    for (std::size_t i = 0; i < std::size(cases); ++i) cases[i].apply(*bands[i], *holders[i], *areas[i]);
    frames(60);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(linesOf("probe " + std::to_string(i)).empty())
            << cases[i].change << ": the probe never met the area";
}

}  // namespace
}  // namespace physics_test
