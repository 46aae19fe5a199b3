#pragma once
// A method call bound in a scene file: what a button click, a toggle change or a pointer event
// does. {"target": "<object id>", "component": "PlayerMovement", "method": "jumpButton"} calls a
// registered method; without "component", the object's own "setActive" (with "arg") is meant.
// "arg" is the fixed argument; a one-argument method without it gets the event's value (a
// toggle's new state, an input field's text).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace engine {

struct Action {
    ObjectRef target;                // reads null once the target is destroyed
    const TypeInfo* type = nullptr;  // null for the object's own methods
    const MethodInfo* method = nullptr;
    std::string objectMethod;  // "setActive" when type is null
    Json arg;                  // null: none given

    // Does nothing once the target is gone; what the method throws is logged.
    void invoke(const Json& eventValue = nullptr) const;
};

void invokeAll(const std::vector<Action>& actions, const Json& eventValue = nullptr);

void readField(const Json& j, Action& out, BindContext& ctx);

}  // namespace engine
