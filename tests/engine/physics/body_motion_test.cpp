// Bodies: forces, gravity scale and mass, teleports by game code, child areas, rotation.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Runs bodies through whole scene frames and compares the positions and velocities they end with
// against values worked out by hand from g and dt. Most tests use the fixture: they build boxes,
// set Rigidbody2D fields, advance with step() or frames(), then read the objects back. Two tests
// build their own scene, because they need to choose when the PhysicsWorld is added or want a new
// one for each pass. The expected values hold only while g and dt equal the engine's gravity and
// fixed step.
constexpr float g = 9.81f;
// Longer than the 1/60 s frames used here, so some frames run no fixed step; tests that count
// steps therefore call step(), not frames().
constexpr float dt = 0.02f;

struct JumpCase {
    float mass, gravityScale, force;
};

struct BodyJump : PhysicsTest, testing::WithParamInterface<JumpCase> {};

TEST_P(BodyJump, AForceOnceActsOverOneStepAndGivesTheExpectedHeight) {
    const JumpCase c = GetParam();
    GameObject& o = box("player", {0, 0, 0}, {1, 1});
    Rigidbody2D& rb = body(o);
    rb.mass = c.mass;
    rb.gravityScale = c.gravityScale;
    rb.addForce({0, c.force});

    step();
    // Case one: (1000 / 1 - 9.81 * 5.5) * 0.02 = 18.92. Gravity already acts in the step that uses
    // the force.
    const float v1 = (c.force / c.mass - g * c.gravityScale) * dt;
    EXPECT_NEAR(rb.velocity().y, v1, 1e-3f);
    // The force is gone after its step: only gravity acts from now on.
    step();
    EXPECT_NEAR(rb.velocity().y, v1 - g * c.gravityScale * dt, 1e-3f);

    float top = o.position().y;
    while (rb.velocity().y > 0) {
        step();
        top = std::max(top, o.position().y);
    }
    // Case one gives 18.92² / 107.91 = 3.32. Box2D moves a body with the velocity already updated
    // in that step, so the stepped climb ends about v1 * dt / 2 higher, here 0.19; the ten percent
    // tolerance covers that.
    const float expected = v1 * v1 / (2 * g * c.gravityScale);
    EXPECT_NEAR(top, expected, 0.1f * expected);
}

// In each case force / mass must exceed g * gravityScale, or v1 is not positive and there is no
// climb to measure: 1000 against 53.96, 500 against 9.81, 400 against 19.62.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyJump,
                         testing::Values(JumpCase{1, 5.5f, 1000}, JumpCase{2, 1, 1000}, JumpCase{0.5f, 2, 200}));

TEST_F(PhysicsTest, GravityScaleAndMassChangesTakeEffectAtTheNextStep) {
    GameObject& o = box("player", {0, 0, 0}, {1, 1});
    Rigidbody2D& rb = body(o);
    step(5);
    // The climb: no gravity, the velocity stays as it was.
    rb.gravityScale = 0;
    step();
    const float held = rb.velocity().y;
    step(5);
    EXPECT_NEAR(rb.velocity().y, held, 1e-5f);
    // Gravity back at 5.5.
    rb.gravityScale = 5.5f;
    step();
    // One step at 5.5 takes off 9.81 * 5.5 * 0.02 = 1.08.
    EXPECT_NEAR(rb.velocity().y, held - g * 5.5f * dt, 1e-4f);
    // A heavier body takes the same force with less speed.
    rb.gravityScale = 0;
    // Clears the falling speed, so what is read after the step comes from the force alone.
    rb.setVelocity({0, 0});
    rb.mass = 4;
    rb.addForce({40, 0});
    step();
    // 40 / 4 * 0.02 = 0.2; a mass of 1 would have given 0.8.
    EXPECT_NEAR(rb.velocity().x, 40 / 4.0f * dt, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-5f);
}

TEST_F(PhysicsTest, EachBodyTypeMovesItsOwnWay) {
    struct Case {
        BodyType type;
        float movedX;  // after 10 steps with velocity (1, 0) under gravity
        bool falls;
    };
    const Case cases[] = {
        {BodyType::dynamic, 10 * dt, true}, {BodyType::kinematic, 10 * dt, false}, {BodyType::staticBody, 0, false}};
    float x = 0;
    for (const Case& c : cases) {
        GameObject& o = box("body", {x, 0, 0}, {1, 1});
        Rigidbody2D& rb = body(o);
        rb.bodyType = c.type;
        rb.setVelocity({1, 0});
        // Ten units apart, the unit boxes cannot touch while they move 0.2 sideways.
        x += 10;
    }
    step(10);
    x = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Relies on objects() keeping creation order and on the fixture making no objects of its
        // own, so index i is the body of cases[i].
        const GameObject& o = *scene.objects()[i];
        EXPECT_NEAR(o.position().x, x + cases[i].movedX, 1e-4f);
        if (cases[i].falls)
            EXPECT_LT(o.position().y, -0.1f);
        else
            EXPECT_EQ(o.position().y, 0.0f);
        x += 10;
    }
}

// A plain TEST, since the fixture's SetUp would add the PhysicsWorld before any component exists.
TEST(PhysicsWorldMadeLate, TakesOverTheComponentsAlreadyThere) {
    resetTime();
    Scene scene;
    GameObject& o = scene.createObject("crate");
    o.setLocalPosition({0, 5, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>();
    scene.addSystem(std::make_unique<PhysicsWorld>(scene));
    // Half a second of falling: at a gravity scale of 1 that is a speed near 4.9 and a drop of
    // about 1.2, well past both limits below.
    for (int i = 0; i < 30; ++i) scene.frame(1 / 60.f);
    EXPECT_LT(o.position().y, 4.5f);
    EXPECT_LT(o.getComponent<Rigidbody2D>()->velocity().y, -3.0f);
}

TEST_F(PhysicsTest, ABodyMovedByGameCodeIsTeleportedKeepingItsVelocity) {
    GameObject& platform = scene.createObject("platform");
    GameObject& o = box("player", {0, 0, 0}, {1, 1}, false, &platform);
    Rigidbody2D& rb = body(o);
    rb.gravityScale = 0;
    rb.setVelocity({2, 0});
    step();
    EXPECT_NEAR(o.position().x, 2 * dt, 1e-5f);

    // Walking sets the position directly.
    o.setLocalPosition({10, 5, 0});
    step();
    // The step starts from the new place and still adds its own 2 * 0.02, giving 10.04.
    EXPECT_NEAR(o.position().x, 10 + 2 * dt, 1e-4f);
    EXPECT_NEAR(o.position().y, 5, 1e-5f);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);

    // A parent moved (by a tween, say) carries the body along.
    platform.setPosition({-3, 1, 0});
    step();
    // The body stood at 10.04, the parent takes it to 7.04 and the step adds 0.04: 7.08.
    EXPECT_NEAR(o.position().x, 10 - 3 + 2 * 2 * dt, 1e-4f);
    EXPECT_NEAR(o.position().y, 6, 1e-4f);
}

TEST_F(PhysicsTest, AChildAreaMovesWithItsParentsBodyAndReportsToBoth) {
    box("ground", {0, 0, 0}, {20, 1});
    GameObject& area = box("area", {0, 2, 0}, {4, 0.5f}, true);
    record(area);
    GameObject& parent = scene.createObject("parent");
    parent.setLocalPosition({0, 6, 0});
    body(parent);
    record(parent);
    // Has no Rigidbody2D of its own, so its box belongs to the parent's body. It starts at y = 4,
    // above the area, and comes to rest spanning 0.5 to 1.5, below the area's lower edge at 1.75,
    // which is why an exit is due.
    GameObject& feet = box("feet", {0, -2, 0}, {1, 1}, false, &parent);
    record(feet);

    frames(180);

    using Lines = std::vector<std::string>;
    EXPECT_EQ(linesOf("feet"), (Lines{"feet enter area", "feet stay area", "feet exit area"}));
    EXPECT_EQ(linesOf("parent"), (Lines{"parent enter area", "parent stay area", "parent exit area"}));
    EXPECT_EQ(linesOf("area"), (Lines{"area enter feet", "area stay feet", "area exit feet"}));
    // The child box is the parent body's shape: it stands on the ground, the parent above it.
    EXPECT_NEAR(feet.position().y, 1.0f, 0.03f);
    EXPECT_NEAR(parent.position().y, 3.0f, 0.03f);
    // The body moves the parent; the child's local offset must stay untouched.
    EXPECT_NEAR(feet.localPosition().y, -2.0f, 1e-5f);
}

TEST_F(PhysicsTest, DestroyingAChildAreaStillTellsItsParentsBody) {
    box("ground", {0, 0, 0}, {20, 1});
    GameObject& area = box("area", {0, 2, 0}, {6, 4}, true);
    record(area);
    GameObject& parent = scene.createObject("parent");
    parent.setLocalPosition({0, 2, 0});
    body(parent);
    record(parent);
    GameObject& feet = box("feet", {0, -0.5f, 0}, {1, 1}, false, &parent);
    // Lets the contact begin before the log is cleared, so only what the destruction causes is
    // compared.
    step(3);
    log.clear();
    feet.destroy();
    frames(1);
    std::vector<std::string> expected{"area exit feet", "parent exit area"};
    // Sorted because the order between the two sides is not what this test checks.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, expected);
}

TEST(PhysicsSlope, ABoxLandingOnItTurnsUnlessItsRotationIsFixed) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed rotation" : "free rotation");
        Scene s;
        resetTime();
        s.addSystem(std::make_unique<PhysicsWorld>(s));
        GameObject& slope = s.createObject("slope");
        slope.setLocalEulerAngles({0, 0, 30});
        slope.addComponent<BoxCollider2D>().size = {40, 1};
        GameObject& o = s.createObject("crate");
        o.setLocalPosition({0, 3, 0});
        o.addComponent<BoxCollider2D>();
        o.addComponent<Rigidbody2D>().fixedRotation = fixed;
        for (int i = 0; i < 45; ++i) s.frame(1 / 60.f);
        float angle = o.localEulerAngles().z;
        if (fixed) {
            EXPECT_NEAR(angle, 0, 1e-3f);
        } else {
            // Lying on the slope: its sides at 30 degrees (modulo a quarter turn).
            float m = std::fmod(std::fmod(angle, 90.0f) + 90.0f, 90.0f);
            // A square looks the same after each quarter turn, so 30, 300 and -60 all reduce to
            // 30.
            EXPECT_NEAR(m, 30.0f, 3.0f);
        }
        // Shows that the crate fell in both passes; a fixed one that never moved would also keep
        // angle 0.
        EXPECT_LT(o.position().y, 3.0f);
    }
}

}  // namespace
}  // namespace physics_test
