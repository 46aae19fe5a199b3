// A contact callback that throws is one log line; the other behaviours on both sides are still
// told, and the contact goes on through stay and exit.
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct Grumpy : Behaviour {
    void onTriggerEnter(Collider2D& other) override { throw std::runtime_error("no " + other.gameObject().name()); }
    void onTriggerExit(Collider2D&) override { throw std::runtime_error("gone"); }
};
const bool registered = registerComponent<Grumpy>("Grumpy", [](auto&) {});

using ContactGuardTest = PhysicsTest;

TEST_F(ContactGuardTest, AThrowingContactCallbackIsLoggedAndEveryoneElseIsTold) {
    (void)registered;
    LogCapture logs;
    box("ground", {0, 0, 0}, {20, 1});
    GameObject& area = box("area", {0, 3, 0}, {4, 1}, true);
    area.addComponent<Grumpy>();
    record(area);
    GameObject& b = box("body", {0, 6, 0}, {1, 1});
    body(b);
    b.addComponent<Grumpy>();
    record(b);
    frames(180);
    EXPECT_EQ(linesOf("body"), (std::vector<std::string>{"body enter area", "body stay area", "body exit area"}));
    EXPECT_EQ(linesOf("area"), (std::vector<std::string>{"area enter body", "area stay body", "area exit body"}));
    EXPECT_EQ(logs.lines(),
              (std::vector<std::string>{
                  "Grumpy.onTriggerEnter on \"area\": no body", "Grumpy.onTriggerEnter on \"body\": no area",
                  "Grumpy.onTriggerExit on \"area\": gone", "Grumpy.onTriggerExit on \"body\": gone"}));
}

}  // namespace
}  // namespace physics_test
