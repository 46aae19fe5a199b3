#pragma once
// A scene with a PhysicsWorld, a few builders, and a behaviour that writes down every contact.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

using namespace engine;

// Writes "<own object> <enter|stay|exit> <other object>" for every contact it is told of.
class Recorder : public Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    std::function<void(Collider2D&)> onEnter;

    void onTriggerEnter(Collider2D& other) override {
        note("enter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider2D& other) override { note("stay", other); }
    void onTriggerExit(Collider2D& other) override { note("exit", other); }

private:
    void note(const char* kind, Collider2D& other) {
        out->push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    }
};

// Counts the fixed steps, so that a test can advance exactly one.
class StepCounter : public SceneSystem {
public:
    int steps = 0;
    void fixedStep(float) override { ++steps; }
};

struct PhysicsTest : testing::Test {
    std::vector<std::string> log;  // outlives the scene, whose unloading may still report
    Scene scene;
    StepCounter* counter = nullptr;

    void SetUp() override {
        resetTime();
        scene.addSystem(std::make_unique<PhysicsWorld>(scene));
        counter = &scene.addSystem(std::make_unique<StepCounter>());
    }

    GameObject& box(const std::string& name, Vec3 position, Vec2 size, bool trigger = false,
                    GameObject* parent = nullptr, Layer layer = Layer::world) {
        GameObject& o = scene.createObject(name, layer, parent);
        o.setLocalPosition(position);
        auto& c = o.addComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }
    static BoxCollider2D& collider(GameObject& o) { return *o.getComponent<BoxCollider2D>(); }
    static Rigidbody2D& body(GameObject& o) {
        auto* rb = o.getComponent<Rigidbody2D>();
        return rb ? *rb : o.addComponent<Rigidbody2D>();
    }
    Recorder& record(GameObject& o) {
        auto& r = o.addComponent<Recorder>();
        r.out = &log;
        return r;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1 / 60.f);
    }
    // Frames of 1/60 s until the next fixed step has run (never more than one a frame).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            int before = counter->steps;
            while (counter->steps == before) scene.frame(1 / 60.f);
        }
    }

    // The log lines that begin with this object's name, runs of the same line kept once.
    std::vector<std::string> linesOf(const std::string& name) const {
        std::vector<std::string> out;
        for (auto& l : log)
            if (l.rfind(name + " ", 0) == 0 && (out.empty() || out.back() != l)) out.push_back(l);
        return out;
    }
    int count(const std::string& line) const {
        int n = 0;
        for (auto& l : log) n += l == line;
        return n;
    }
};

}  // namespace physics_test
