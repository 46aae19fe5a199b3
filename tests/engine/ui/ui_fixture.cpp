/*
 * Builds a small scene with the UI system and drives it one frame at a time, so a test can feed
 * input and read back what the components were told. Probes write every call into one shared list,
 * which outlives a single test, as does the global input state. The constructor therefore clears
 * both before adding the UI system. Pointer, key and text helpers all go through the same frame
 * step, and test actions find their targets by object name.
 */
#include "ui_fixture.h"

#include "engine/core/registry.h"
#include "engine/ui/ui_types.h"

namespace uitest {

using namespace engine;

namespace {
const bool registered = registerComponent<UiProbe>("UiProbe", [](auto& t) {
    t.method("hit", &UiProbe::hit);
    t.method("gotBool", &UiProbe::gotBool);
    t.method("gotText", &UiProbe::gotText);
});

// Drops the fraction, so {12.9, 40.2} reads "12,40".
std::string pos(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }
}  // namespace

std::vector<std::string>& UiProbe::calls() {
    static std::vector<std::string> c;
    return c;
}
void UiProbe::hit() { calls().push_back(gameObject().name() + ".hit"); }
void UiProbe::gotBool(bool v) { calls().push_back(gameObject().name() + (v ? ".true" : ".false")); }
void UiProbe::gotText(const std::string& s) { calls().push_back(gameObject().name() + ".text:" + s); }

void Piece::onPointerDown(Vec2 p) { events.push_back("down " + pos(p)); }
void Piece::onPointerUp(Vec2 p) { events.push_back("up " + pos(p)); }

GameObject& NameContext::resolveObject(const std::string& ref) {
    GameObject* o = scene_.findAny(ref);
    if (!o) throw BindError("no object \"" + ref + "\"");
    return *o;
}

UiTest::UiTest() {
    // Actions name components by type, as scene files do.
    registerUiTypes();
    (void)registered;
    resetTime();
    input().clear();
    calls().clear();
    ui = &scene.addSystem(std::make_unique<UiSystem>(scene));
}

UiTest::~UiTest() { input().clear(); }

GameObject& UiTest::uiObject(const std::string& name, Vec2 center, Vec2 size, GameObject* parent) {
    GameObject& o = scene.createObject(name, Layer::ui, parent);
    o.setPosition({center.x, center.y, 0});
    o.setSize(size);
    return o;
}

Action UiTest::probeAction(const std::string& target, const std::string& method) {
    Action a;
    // Binding looks the target up by name straight away, so the object has to be created before
    // its action.
    readField(Json{{"target", target}, {"component", "UiProbe"}, {"method", method}}, a, ctx);
    return a;
}

void UiTest::frame(const std::function<void(Input&)>& events) {
    // The frame has to begin before the events arrive, so that they count as this frame's; the
    // scene steps last and sees them at once.
    input().beginFrame();
    if (events) events(input());
    scene.frame(1 / 60.f);
}

void UiTest::press(Vec2 p) {
    frame([&](Input& in) { in.pointerDown(p); });
}
void UiTest::moveTo(Vec2 p) {
    frame([&](Input& in) { in.pointerMove(p); });
}
void UiTest::release(Vec2 p) {
    frame([&](Input& in) { in.pointerUp(p); });
}
void UiTest::click(Vec2 p) {
    frame([&](Input& in) {
        in.pointerDown(p);
        in.pointerUp(p);
    });
}
void UiTest::type(const std::string& utf8) {
    frame([&](Input& in) { in.textTyped(utf8); });
}
void UiTest::tap(Key k) {
    frame([&](Input& in) {
        in.keyDown({k, 0});
        in.keyUp({k, 0});
    });
}

}  // namespace uitest
