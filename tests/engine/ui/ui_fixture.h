#pragma once
// A scene with the UI system, objects placed in screen pixels, and frames driven with pointer,
// key and text events, as the app feeds them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_system.h"

namespace uitest {

// Registered as "UiProbe": every call that reaches it is written down as "<object>.<what>".
struct UiProbe : engine::Behaviour {
    static std::vector<std::string>& calls();
    void hit();
    void gotBool(bool v);
    void gotText(const std::string& s);
};

// A draggable piece: takes press and release without any binding.
struct Piece : engine::Behaviour, engine::PointerHandler {
    std::vector<std::string> events;
    void onPointerDown(engine::Vec2 p) override;
    void onPointerUp(engine::Vec2 p) override;
};

// Object references in test actions are object names.
class NameContext : public engine::BindContext {
public:
    explicit NameContext(engine::Scene& s) : scene_(s) {}
    engine::GameObject& resolveObject(const std::string& ref) override;
    std::string resolveAsset(const std::string& path) override { return path; }

private:
    engine::Scene& scene_;
};

struct UiTest : testing::Test {
    engine::Scene scene;
    engine::UiSystem* ui = nullptr;
    NameContext ctx{scene};

    UiTest();
    ~UiTest() override;

    engine::GameObject& uiObject(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                 engine::GameObject* parent = nullptr);
    // {"target": <name>, "component": "UiProbe", "method": ...}, bound as a scene file binds it.
    engine::Action probeAction(const std::string& target, const std::string& method);

    void frame(const std::function<void(engine::Input&)>& events = {});
    void press(engine::Vec2 p);
    void moveTo(engine::Vec2 p);
    void release(engine::Vec2 p);
    // Down and up within one frame.
    void click(engine::Vec2 p);
    void type(const std::string& utf8);
    void tap(engine::Key k);
    std::vector<std::string>& calls() { return UiProbe::calls(); }
};

}  // namespace uitest
