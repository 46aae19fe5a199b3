// Run-time events: listeners live as long as their owners, may change the list while it runs,
// and a throwing one is logged and skipped.
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Owners in a small scene hang listeners on one bool event, and the strings those listeners append
// to a shared list are compared with the expected order. The id from adding a listener removes
// that one alone, while removal by owner takes all of its listeners. The later cases cover
// destroyed owners, changes made during an invoke, and a throw.
struct Listener : Behaviour {};
const bool registered = registerComponent<Listener>("Listener", [](auto&) {});

struct EventTest : testing::Test {
    Scene scene;
    Event<bool> panelStatus{"panelStatus"};
    std::vector<std::string> heard;
    void SetUp() override {
        (void)registered;
        resetTime();
    }
    Listener& listener(const std::string& name) { return scene.createObject(name).addComponent<Listener>(); }
    // A listener that writes "<name>:<value>".
    int listen(Listener& owner, const std::string& name) {
        // The name is copied into the lambda, because the string made for the call is gone before
        // the first invoke.
        return panelStatus.addListener(owner,
                                       [this, name](bool open) { heard.push_back(name + (open ? ":1" : ":0")); });
    }
};

TEST_F(EventTest, ListenersHearEveryInvokeInTheOrderTheyCameUntilRemoved) {
    auto& a = listener("a");
    auto& b = listener("b");
    int first = listen(a, "a1");
    listen(b, "b");
    listen(a, "a2");
    panelStatus.invoke(true);
    // Only a1 goes; a2 has the same owner and still hears the next invoke as a2:0.
    panelStatus.removeListener(first);
    panelStatus.invoke(false);
    panelStatus.removeListeners(a);
    panelStatus.invoke(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1:1", "b:1", "a2:1", "b:0", "a2:0", "b:1"}));
    EXPECT_EQ(panelStatus.listenerCount(), 1);
}

TEST_F(EventTest, ListenersOfADestroyedOwnerAreSkippedAndDropped) {
    auto& gone = listener("gone");
    auto& kept = listener("kept");
    listen(gone, "gone");
    listen(kept, "kept");
    gone.gameObject().destroy();
    // The count falls as soon as destroy() is called, before the frame that frees the owner.
    EXPECT_EQ(panelStatus.listenerCount(), 1);
    panelStatus.invoke(true);
    scene.frame(1 / 60.f);  // the owner is freed
    panelStatus.invoke(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"kept:1", "kept:0"}));
}

TEST_F(EventTest, AListenerMayChangeTheListWhileTheEventRuns) {
    auto& a = listener("a");
    // Both ids are captured by reference, since neither is known until its addListener call has
    // returned.
    int later = 0;
    int self = 0;
    panelStatus.addListener(a, [&](bool) {
        heard.push_back("adds");
        listen(a, "added");  // first heard at the next invoke
    });
    self = panelStatus.addListener(a, [&](bool) {
        heard.push_back("once");
        panelStatus.removeListener(self);
        panelStatus.removeListener(later);  // not called any more, though it was due
    });
    later = listen(a, "later");
    panelStatus.invoke(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"adds", "once"}));
    heard.clear();
    // The first listener runs again and adds a second "added", which stays silent during this
    // invoke, so added:0 is heard once.
    panelStatus.invoke(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"adds", "added:0"}));
}

TEST_F(EventTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    LogCapture logs;
    auto& player = listener("Player");
    // Added first, so hearing after:1 proves that the invoke went on past the throw.
    panelStatus.addListener(player, [](bool) { throw std::runtime_error("no player"); });
    listen(player, "after");
    panelStatus.invoke(true);
    EXPECT_EQ(heard, std::vector<std::string>{"after:1"});
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"Listener.listener of panelStatus on \"Player\": no player"});
}

}  // namespace
