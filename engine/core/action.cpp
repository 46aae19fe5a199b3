/*
 * Binds method calls described in JSON and runs them when an event fires. readField checks the
 * description against the registry and the target object at load time and throws BindError for
 * what does not fit. invoke repeats the checks that can change by then, namely whether the target
 * and component still exist and whether the event's value suits the method, and quietly does
 * nothing when they fail.
 */
#include "engine/core/action.h"

#include "engine/core/guard.h"

namespace engine {

namespace {
bool argFits(ArgKind k, const Json& v) {
    switch (k) {
        case ArgKind::none:
            return v.is_null();
        case ArgKind::boolean:
            return v.is_boolean();
        case ArgKind::integer:
            // A number written as 3.0 is not an integer here, while ArgKind::number accepts both 3
            // and 3.0.
            return v.is_number_integer();
        case ArgKind::number:
            return v.is_number();
        case ArgKind::text:
            return v.is_string();
    }
    return false;
}
}  // namespace

void Action::invoke(const Json& eventValue) const {
    GameObject* o = target.get();
    if (!o) return;
    // A fixed argument wins over the event's value, so a toggle bound with "arg": true passes true
    // whichever way it is switched.
    const Json& value = arg.is_null() ? eventValue : arg;
    if (!type) {
        if (objectMethod == "setActive" && value.is_boolean())
            guarded("GameObject", objectMethod, o, [&] { o->setActive(value.get<bool>()); });
        return;
    }
    // Looked up afresh on each call, since only the type is stored and not a pointer to the
    // component.
    Component* c = type->findOn(*o);
    if (!c || !method) return;
    // An event value of the wrong kind (a click has none) cannot reach a method that needs one.
    if (method->arg != ArgKind::none && !argFits(method->arg, value)) return;
    guarded(type->name, method->name, o, [&] { method->call(*c, value); });
}

void invokeAll(const std::vector<Action>& actions, const Json& eventValue) {
    // A handler may change the list's owner; call a copy.
    auto copy = actions;
    // Each call is guarded, so a handler that throws does not stop those after it. If one destroys
    // a later action's target, that action does nothing.
    for (auto& a : copy) a.invoke(eventValue);
}

void readField(const Json& j, Action& out, BindContext& ctx) {
    if (!j.is_object()) throw BindError("expected an action {\"target\", \"method\"}, found " + jsonKind(j));
    // Unknown keys are refused so that a misspelt "arg" is reported instead of silently ignored.
    for (auto& [k, v] : j.items())
        if (k != "target" && k != "component" && k != "method" && k != "arg")
            throw BindError("an action has no \"" + k + "\"");
    if (!j.contains("target") || !j["target"].is_string()) throw BindError("action: \"target\" must be an object id");
    if (!j.contains("method") || !j["method"].is_string()) throw BindError("action: \"method\" must be a text");
    // Starts from a blank action, so nothing of an earlier binding remains. The checks above leave
    // out untouched when they throw.
    out = Action{};
    out.target = &ctx.resolveObject(j["target"].get<std::string>());
    std::string method = j["method"].get<std::string>();
    // A missing "arg" and an explicit null mean the same: use the event's value.
    out.arg = j.contains("arg") ? j["arg"] : Json(nullptr);
    if (!j.contains("component")) {
        if (method != "setActive") throw BindError("objects only have the method \"setActive\"; name a component");
        if (!out.arg.is_null() && !out.arg.is_boolean()) throw BindError("setActive takes true or false");
        out.objectMethod = method;
        return;
    }
    if (!j["component"].is_string()) throw BindError("action: \"component\" must be a type name");
    std::string comp = j["component"].get<std::string>();
    out.type = Registry::get().byName(comp);
    if (!out.type || out.type->isRecord) throw BindError("unknown component type \"" + comp + "\"");
    if (!out.type->findOn(*out.target)) throw BindError("object \"" + out.target->name() + "\" has no " + comp);
    out.method = out.type->method(method);
    if (!out.method) throw BindError(comp + " has no method \"" + method + "\"");
    // For a method without an argument argFits accepts only null, so giving it any "arg" is an
    // error.
    if (!out.arg.is_null() && !argFits(out.method->arg, out.arg))
        throw BindError(comp + "." + method + ": \"arg\" has the wrong kind");
}

}  // namespace engine
