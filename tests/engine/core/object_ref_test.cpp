// References that cannot outlive their objects, and the checked accessors that name what is
// missing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// References to scene objects and components are taken here, their objects destroyed, and the
// references read again, both at once and after the frame that frees the memory. The fixture holds
// a scene and a bind context that looks names up in it, so fields and actions read from Json reach
// the objects the tests made. Failing calls are listed as callables beside the exact message each
// must raise. The component names in Json and in those messages rely on the registration below,
// which runs before the tests.
constexpr float dt = 1.0f / 60.0f;

struct Lamp : Behaviour {
    int lit = 0;
    void light() { ++lit; }
};
struct Unlisted : Behaviour {};
struct Radio : Instance<Radio> {};

// The names given here are the ones errors print: Lamp is reported as "Lamp", while Unlisted,
// which is left out, appears under its C++ type name.
const bool registered = registerComponent<Lamp>("Lamp", [](auto& t) { t.method("light", &Lamp::light); }) &&
                        registerComponent<Radio>("Radio", [](auto&) {});

class Names : public BindContext {
public:
    explicit Names(Scene& s) : scene_(s) {}
    // findAny also returns switched-off objects, so a field can refer to one. An unknown name
    // throws instead of giving null.
    GameObject& resolveObject(const std::string& ref) override {
        if (GameObject* o = scene_.findAny(ref)) return *o;
        throw BindError("no object \"" + ref + "\"");
    }
    std::string resolveAsset(const std::string& p) override { return p; }

private:
    Scene& scene_;
};

struct RefTest : testing::Test {
    Scene scene;
    // Must stay below the scene, since members are built in order and this one keeps a reference
    // to it.
    Names names{scene};
    void SetUp() override {
        (void)registered;
        resetTime();
    }
};

TEST_F(RefTest, ReadsNullFromTheMomentItsObjectIsDestroyed) {
    auto& door = scene.createObject("door");
    Lamp& lamp = door.addComponent<Lamp>();
    ObjectRef toDoor = &door;
    Ref<Lamp> toLamp = &lamp;
    // Converting to the base type must keep the tie to the object, so this copy has to empty along
    // with the original.
    Ref<Behaviour> asBehaviour = toLamp;
    EXPECT_EQ(toDoor, &door);
    EXPECT_EQ(toLamp->lit, 0);
    door.destroy();
    EXPECT_FALSE(toDoor);
    EXPECT_EQ(toLamp.get(), nullptr);
    EXPECT_EQ(asBehaviour.get(), nullptr);
    scene.frame(dt);  // freed now; newcomers may take its place in memory
    // Twenty objects of the same name and type make it likely that the old addresses are used
    // again. A reference that went by address or name alone would then find a newcomer.
    for (int i = 0; i < 20; ++i) scene.createObject("door").addComponent<Lamp>();
    EXPECT_EQ(toDoor.get(), nullptr);
    EXPECT_EQ(toLamp.get(), nullptr);
}

TEST_F(RefTest, ReadsNullOnceItsSceneIsGone) {
    ObjectRef r;
    {
        Scene old;
        r = &old.createObject("x");
        EXPECT_TRUE(r);
    }
    EXPECT_FALSE(r);
}

TEST_F(RefTest, ReachingThroughAnEmptyReferenceRaisesANamedError) {
    auto& door = scene.createObject("door");
    Ref<Lamp> lamp = &door.addComponent<Lamp>();
    ObjectRef toDoor = &door;
    ObjectRef unset;
    Ref<Lamp> unsetLamp;
    door.destroy();
    // The first two references were never set and the others were emptied by destroy(), and each
    // state has its own message. The last case converts before reaching through, so the error
    // names Behaviour, and the knowledge that the target was destroyed has to survive the
    // conversion.
    struct Case {
        std::function<void()> reach;
        const char* message;
    } cases[] = {
        {[&] { unset->setActive(false); }, "a GameObject reference is not set"},
        {[&] { (*unsetLamp).light(); }, "a Lamp reference is not set"},
        {[&] { toDoor->setActive(false); }, "the GameObject referred to was destroyed"},
        {[&] { lamp->light(); }, "the Lamp referred to was destroyed"},
        {[&] { Ref<Behaviour>(lamp)->enabled = false; }, "the Behaviour referred to was destroyed"},
    };
    for (auto& c : cases) {
        try {
            c.reach();
            // Reached only when the call threw nothing.
            ADD_FAILURE() << c.message;
        } catch (const LookupError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(RefTest, SceneFieldsBindToObjectsAndComponents) {
    auto& door = scene.createObject("door");
    Lamp& lamp = door.addComponent<Lamp>();
    scene.createObject("bare");
    ObjectRef o;
    // Starts out set, so that reading null below is seen to clear it rather than leave it alone.
    Ref<Lamp> l = &lamp;
    readField(Json("door"), o, names);
    EXPECT_EQ(o, &door);
    readField(Json(nullptr), l, names);
    EXPECT_FALSE(l);
    readField(Json("door"), l, names);
    EXPECT_EQ(l, &lamp);

    // The three values fail at different stages: the Json type, the name lookup in Names, and the
    // component lookup on an object that does exist.
    struct Bad {
        Json value;
        const char* message;
    } cases[] = {
        {Json(3), "expected a reference (object id), found an integer"},
        {Json("nowhere"), "no object \"nowhere\""},
        {Json("bare"), "object \"bare\" has no Lamp"},
    };
    for (auto& c : cases) {
        try {
            readField(c.value, l, names);
            ADD_FAILURE() << c.message;
        } catch (const BindError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST_F(RefTest, AnActionWhoseTargetWasDestroyedAndFreedDoesNothing) {
    auto& door = scene.createObject("door");
    door.addComponent<Lamp>();
    Action a;
    readField(Json{{"target", "door"}, {"component", "Lamp"}, {"method", "light"}}, a, names);
    a.invoke();
    EXPECT_EQ(door.getComponent<Lamp>()->lit, 1);
    door.destroy();
    scene.frame(dt);
    // Same name and component as the freed door. An action that looked its target up again by name
    // would raise this lamp's count to 1.
    scene.createObject("door").addComponent<Lamp>();
    a.invoke();  // reads nothing of the freed door
    EXPECT_EQ(scene.find("door")->getComponent<Lamp>()->lit, 0);
}

TEST_F(RefTest, CheckedAccessorsNameWhatIsMissing) {
    auto& maps = scene.createObject("Maps");
    scene.createObject("a", Layer::world, &maps);
    auto& b = scene.createObject("b", Layer::world, &maps);
    EXPECT_EQ(&maps.childAt(1), &b);
    EXPECT_EQ(maps.child(3), nullptr);  // the nullable form stays
    // With two children the valid indexes are 0 and 1. No Radio is ever added, so its instance is
    // still unset when reached through.
    struct Case {
        std::function<void()> reach;
        const char* message;
    } cases[] = {
        {[&] { maps.childAt(3); }, "object \"Maps\" has no child 3 (it has 2)"},
        {[&] { maps.childAt(-1); }, "object \"Maps\" has no child -1 (it has 2)"},
        {[&] { maps.requireComponent<Lamp>(); }, "object \"Maps\" has no Lamp"},
        {[&] { maps.requireComponent<Unlisted>(); }, "object \"Maps\" has no (anonymous namespace)::Unlisted"},
        {[&] { Radio::instance->enabled = true; }, "Radio::instance is not set (there is no Radio in the scene)"},
    };
    for (auto& c : cases) {
        try {
            c.reach();
            ADD_FAILURE() << c.message;
        } catch (const LookupError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    Lamp& lamp = maps.addComponent<Lamp>();
    EXPECT_EQ(&maps.requireComponent<Lamp>(), &lamp);
}

}  // namespace
