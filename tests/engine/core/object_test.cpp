// Scene objects: the hierarchy, transforms, activity, lookup and removal.
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Objects are moved, reparented, switched, renamed and destroyed in a real scene, and their poses,
// lookups and callbacks are checked after each change. Vectors are compared component by component
// within a tolerance, because poses pass through float rotation and scaling. For callbacks,
// Lifecycle components append to one log owned by the fixture, and the order of its entries is the
// result. Destroyed objects leave the scene's list only at the end of a frame, so tests that count
// objects run a frame first.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct ObjectTest : testing::Test {
    std::vector<std::string> log;  // outlives the scene, whose unloading still reports
    Scene scene;
    void SetUp() override { resetTime(); }
};

TEST_F(ObjectTest, ReparentingKeepsTheWorldPoseThroughScaledAndRotatedParents) {
    struct Case {
        Vec3 parentPos, parentEuler, parentScale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},           {{3, -2, 0}, {0, 0, 0}, {2, 2, 2}},
        {{3, -2, 1}, {0, 0, 90}, {1, 1, 1}},         {{-5, 4, 0}, {0, 0, 30}, {2, 0.5f, 1}},
        {{1, 1, 0}, {0, 0, 0}, {-1.8f, 1.8f, 1.8f}},  // mirrored
    };
    for (auto& c : cases) {
        Scene s;
        auto& parent = s.createObject("parent");
        parent.setLocalPosition(c.parentPos);
        parent.setLocalEulerAngles(c.parentEuler);
        parent.setLocalScale(c.parentScale);
        auto& child = s.createObject("child");
        child.setLocalPosition({7, 5, 0});
        child.setLocalEulerAngles({0, 0, 45});

        child.setParent(&parent);
        expectNear(child.position(), {7, 5, 0});
        expectNear(child.rotation().rotate({1, 0, 0}), Quat::fromEuler({0, 0, 45}).rotate({1, 0, 0}));

        // Moving the parent carries the child along.
        parent.setPosition(parent.position() + Vec3{1, 0, 0});
        expectNear(child.position(), {8, 5, 0});

        child.setParent(nullptr);
        expectNear(child.position(), {8, 5, 0});
        EXPECT_EQ(s.objects().size(), 2u);
    }
}

TEST_F(ObjectTest, AMirroredParentMirrorsItsChildren) {
    auto& parent = scene.createObject("player");
    parent.setLocalScale({-1.8f, 1.8f, 1.8f});
    auto& hand = scene.createObject("hand", Layer::world, &parent);
    hand.setLocalPosition({1, 1, 0});
    expectNear(hand.position(), {-1.8f, 1.8f, 0});
    // The hand has no scale of its own, so it shows the parent's, with the negative sign kept.
    expectNear(hand.lossyScale(), {-1.8f, 1.8f, 1.8f});
}

TEST_F(ObjectTest, ReparentingWithoutKeepingTheWorldKeepsTheLocalPose) {
    auto& parent = scene.createObject("p");
    parent.setLocalPosition({10, 0, 0});
    auto& child = scene.createObject("c");
    child.setLocalPosition({1, 2, 0});
    // Passing false leaves the local numbers alone, so the object jumps in the world from (1, 2,
    // 0) to (11, 2, 0).
    child.setParent(&parent, false);
    expectNear(child.localPosition(), {1, 2, 0});
    expectNear(child.position(), {11, 2, 0});
}

TEST_F(ObjectTest, EulerAnglesReadBackAsTheSameRotation) {
    auto& o = scene.createObject("o");
    o.setLocalEulerAngles({0, 0, 90});
    Quat q = o.localRotation();
    // A quaternion holds half the angle: for 90 degrees about z, w is cos 45° and z is sin 45°,
    // both the square root of 0.5.
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-5f);
    expectNear(o.localEulerAngles(), {0, 0, 90});
    expectNear(q.rotate({1, 0, 0}), {0, 1, 0});
}

TEST_F(ObjectTest, ChildrenAreReachedByIndexInTheOrderTheyJoined) {
    auto& root = scene.createObject("root");
    auto& a = scene.createObject("a", Layer::world, &root);
    auto& b = scene.createObject("b", Layer::world, &root);
    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.child(0), &a);
    EXPECT_EQ(root.child(1), &b);
    EXPECT_EQ(root.child(2), nullptr);
    // Leaving closes the gap, so the later child moves from index 1 to 0. Indexes are not lasting
    // handles.
    a.setParent(nullptr);
    EXPECT_EQ(root.child(0), &b);
}

TEST_F(ObjectTest, FindGivesTheFirstActiveObjectOfThatExactName) {
    auto& hidden = scene.createObject("Player");
    hidden.setActive(false);
    auto& shown = scene.createObject("Player");
    scene.createObject("player");
    EXPECT_EQ(scene.find("Player"), &shown);
    EXPECT_EQ(scene.find("PLAYER"), nullptr);
    shown.setActive(false);
    EXPECT_EQ(scene.find("Player"), nullptr);
    // findAny ignores activity and takes the earlier of the two, although both are switched off by
    // now.
    EXPECT_EQ(scene.findAny("Player"), &hidden);
    // Renamed while switched off: the lookup has to follow the new name once the object is on
    // again.
    shown.setName("Renamed");
    shown.setActive(true);
    EXPECT_EQ(scene.find("Renamed"), &shown);
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto& root = scene.createObject("root");
    auto& mid = scene.createObject("mid", Layer::world, &root);
    auto& leaf = scene.createObject("leaf", Layer::world, &mid);
    root.setActive(false);
    // The own flag is untouched by the ancestor, which is why the leaf comes back by itself when
    // the root is switched on.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

struct Lifecycle : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string id;
    // Outside a load, addComponent wakes the behaviour before addLifecycle has set the log, so the
    // pointer can be null here. The other callbacks come later and need no check.
    void awake() override {
        if (log) log->push_back(id + " awake");
    }
    void start() override { log->push_back(id + " start"); }
    void update() override { log->push_back(id + " update"); }
    void onDestroy() override { log->push_back(id + " destroy"); }
};

// A Lifecycle on the object, reporting under the object's name.
Lifecycle& addLifecycle(GameObject& object, std::vector<std::string>& log) {
    auto& behaviour = object.addComponent<Lifecycle>();
    behaviour.log = &log;
    behaviour.id = object.name();
    return behaviour;
}

TEST_F(ObjectTest, CallbacksComeInOrderAndStopAtDestroy) {
    // Between beginLoad and endLoad waking is held back, which gives addLifecycle time to set the
    // log, so the awake entries are recorded.
    scene.beginLoad();
    auto& a = addLifecycle(scene.createObject("a"), log);
    addLifecycle(scene.createObject("b"), log);
    auto& sleeping = scene.createObject("c");
    sleeping.setActive(false);
    addLifecycle(sleeping, log);
    scene.endLoad();
    EXPECT_EQ(log, (std::vector<std::string>{"a awake", "b awake"}));

    // All starts come before the first update, instead of each behaviour starting and updating in
    // turn.
    scene.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"a awake", "b awake", "a start", "b start", "a update", "b update"}));

    log.clear();
    sleeping.setActive(true);  // wakes when first switched on
    a.gameObject().destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"c awake", "a destroy"}));
    EXPECT_EQ(scene.find("a"), nullptr);
    // The late waker gets its start in this frame, ahead of the updates of both remaining objects.
    scene.frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"c awake", "a destroy", "c start", "b update", "c update"}));
    EXPECT_EQ(scene.objects().size(), 2u);  // removed at the end of the frame
}

TEST_F(ObjectTest, ADisabledBehaviourGetsNoUpdate) {
    auto& a = addLifecycle(scene.createObject("a"), log);
    a.enabled = false;
    scene.frame(1 / 60.f);
    // Neither start nor update has run. No awake entry shows either, because the behaviour woke
    // before its log was set.
    EXPECT_TRUE(log.empty());
    a.enabled = true;
    scene.frame(1 / 60.f);
    // The start was only postponed: it comes in the first frame in which the behaviour is enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update"}));
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildren) {
    auto& root = scene.createObject("root");
    scene.createObject("kid", Layer::world, &root);
    scene.createObject("other");
    root.destroy();
    scene.frame(1 / 60.f);
    ASSERT_EQ(scene.objects().size(), 1u);
    EXPECT_EQ(scene.objects()[0]->name(), "other");
}

TEST_F(ObjectTest, TheActiveListenerHearsOwnFlagChangesAfterLoadOnly) {
    std::vector<std::pair<std::string, bool>> heard;
    scene.activeListener = [&](GameObject& o, bool on) { heard.emplace_back(o.name(), on); };
    scene.beginLoad();
    auto& panel = scene.createObject("panel");
    panel.setActive(false);
    scene.endLoad();
    panel.setActive(true);
    // Changes nothing, so it is not reported. The switch-off during loading was silent too, which
    // leaves a single entry.
    panel.setActive(true);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, bool>>{{"panel", true}}));
}

}  // namespace
