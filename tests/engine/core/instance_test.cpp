// The instance convention: the newest live behaviour of a kind is the one others reach.
#include "engine/core/instance.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

struct Manager : Instance<Manager> {};

TEST(InstanceTest, TheNewestRegistersAndOnlyTheHolderLetsGo) {
    resetTime();
    Scene scene;
    auto& first = scene.createObject("first").addComponent<Manager>();
    EXPECT_EQ(Manager::instance, &first);
    auto& second = scene.createObject("second").addComponent<Manager>();
    EXPECT_EQ(Manager::instance, &second);

    first.gameObject().destroy();  // an older one going away leaves the newer in place
    scene.frame(1 / 60.f);
    EXPECT_EQ(Manager::instance, &second);

    second.gameObject().destroy();  // unreachable at once, before the end of the frame
    EXPECT_EQ(Manager::instance, nullptr);
}

TEST(InstanceTest, AReloadedSceneTakesOverTheSlot) {
    resetTime();
    auto old = std::make_unique<Scene>();
    old->createObject("m").addComponent<Manager>();
    Scene fresh;
    auto& replacement = fresh.createObject("m").addComponent<Manager>();
    old.reset();
    EXPECT_EQ(Manager::instance, &replacement);
}

}  // namespace
