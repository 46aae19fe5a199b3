#pragma once
// The type registry: behaviours and engine components are made by type name, their designer-set
// fields bound by field name, and their methods called by name from UI actions in scene files.
//
//   namespace {
//   const bool registered = engine::registerComponent<PlayerMovement>("PlayerMovement", [](auto& t) {
//       t.field("speed", &PlayerMovement::speed);
//       t.method("jumpButton", &PlayerMovement::jumpButton);
//   });
//   }
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

// Bad content: the loader adds the file, object and field to the message.
struct BindError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a field reader may ask of the scene being loaded.
class BindContext {
public:
    virtual ~BindContext() = default;
    // The object a reference names; throws BindError for a dangling one.
    virtual GameObject& resolveObject(const std::string& ref) = 0;
    // Base folders in which asset paths are looked up (content/, generated assets).
    virtual std::string resolveAsset(const std::string& path) = 0;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* target, const Json& value, BindContext& ctx)> bind;
};

enum class ArgKind { none, boolean, integer, number, text };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::none;
    std::function<void(Component& target, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    bool isRecord = false;
    std::function<std::unique_ptr<Component>()> make;     // components only
    std::function<Component*(const GameObject&)> findOn;  // components only
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

class Registry {
public:
    static Registry& get();
    TypeInfo& add(std::type_index t, TypeInfo info);
    const TypeInfo* byName(const std::string& name) const;
    const TypeInfo* byType(std::type_index t) const;
    std::vector<std::string> componentNames() const;

private:
    std::map<std::string, TypeInfo> byName_;
    std::map<std::type_index, std::string> names_;
};

// ---- what a number may be ----

// Every number read from a scene file is finite and within its field's range; a field that names
// no range of its own keeps to ±defaultLimit, so a slip like 1e308 never reaches the physics.
//   t.field("count", &ParticleEffect::count, engine::Range::between(1, 1000));
//   t.field("mass", &Rigidbody2D::mass, engine::Range::above(0, 10000));
struct Range {
    static constexpr double defaultLimit = 1e6;
    double min = -defaultLimit;
    double max = defaultLimit;
    bool minExcluded = false;  // "above min" rather than "from min"

    static Range between(double lo, double hi) { return {lo, hi, false}; }
    static Range above(double lo, double hi) { return {lo, hi, true}; }
    bool contains(double v) const { return v <= max && (minExcluded ? v > min : v >= min); }
    // "from 0 to 1", "above 0 and at most 100"
    std::string describe() const;
};

// Throws BindError when v is outside r; `what` is "number" or "whole number" for the message.
void checkRange(double v, const Range& r, const char* what = "number");

// The numbers inside a field's value: plain ones, each coordinate of a vector, each entry of a
// list. Values without numbers have nothing to check.
inline void checkNumbers(int v, const Range& r) { checkRange(v, r, "whole number"); }
inline void checkNumbers(float v, const Range& r) { checkRange(v, r); }
void checkNumbers(const Vec2& v, const Range& r);
void checkNumbers(const Vec3& v, const Range& r);
template <class T>
void checkNumbers(const T&, const Range&) {}
template <class T>
void checkNumbers(const std::vector<T>& list, const Range& r);

template <class T>
constexpr bool holdsNumbers =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>;
template <class T>
constexpr bool holdsNumbers<std::vector<T>> = holdsNumbers<T>;

// ---- reading one JSON value into a field ----

std::string jsonKind(const Json& j);
void readField(const Json& j, bool& out, BindContext&);
void readField(const Json& j, int& out, BindContext&);
void readField(const Json& j, float& out, BindContext&);
void readField(const Json& j, std::string& out, BindContext&);
void readField(const Json& j, Vec2& out, BindContext&);
void readField(const Json& j, Vec3& out, BindContext&);
void readField(const Json& j, Quat& out, BindContext&);
void readField(const Json& j, Color& out, BindContext&);
// References to objects and components are Ref<T> / ObjectRef: they cannot outlive what they
// point to. Fields of raw pointer types do not compile.
void readField(const Json& j, ObjectRef& out, BindContext& ctx);

template <class T>
void readField(const Json& j, T& out, BindContext& ctx);

template <class T>
void readField(const Json& j, std::vector<T>& out, BindContext& ctx) {
    if (!j.is_array()) throw BindError("expected a list, found " + jsonKind(j));
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T item{};
        try {
            readField(j[i], item, ctx);
        } catch (const BindError& e) {
            throw BindError("[" + std::to_string(i) + "]: " + e.what());
        }
        out.push_back(std::move(item));
    }
}

template <class T>
void readField(const Json& j, Ref<T>& out, BindContext& ctx) {
    static_assert(std::is_base_of_v<Component, T>, "references point to objects or components");
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) throw BindError("expected a reference (object id), found " + jsonKind(j));
    GameObject& o = ctx.resolveObject(j.get<std::string>());
    T* c = o.getComponent<T>();
    if (!c) throw BindError("object \"" + o.name() + "\" has no " + typeName(typeid(T)));
    out = c;
}

template <class T>
inline constexpr bool alwaysFalse = false;

template <class T>
void readField(const Json&, T*&, BindContext&) {
    static_assert(alwaysFalse<T>,
                  "a designer reference must be engine::ObjectRef or engine::Ref<T>, not a raw pointer");
}

// Enumerations are written as their integer values.
template <class T>
requires std::is_enum_v<T>
void readField(const Json& j, T& out, BindContext& ctx) {
    int v = 0;
    readField(j, v, ctx);
    out = static_cast<T>(v);
}

template <class T>
void checkNumbers(const std::vector<T>& list, const Range& r) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            checkNumbers(list[i], r);
        } catch (const BindError& e) {
            throw BindError("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

// A list field's length, for behaviours that index their lists by fixed numbers:
//   t.field("animationSprite", &PlayerAnimation::animationSprite, engine::ListLength{24});
struct ListLength {
    std::size_t min = 0;
    std::size_t max = static_cast<std::size_t>(-1);
    template <class T>
    std::string operator()(const std::vector<T>& list) const {
        if (list.size() < min)
            return "expected at least " + std::to_string(min) + " entries, found " + std::to_string(list.size());
        if (list.size() > max)
            return "expected at most " + std::to_string(max) + " entries, found " + std::to_string(list.size());
        return "";
    }
};

// Registered plain records (lists of content entries) are JSON objects with their fields.
void bindRecord(const TypeInfo& info, void* target, const Json& j, BindContext& ctx);

template <class T>
void readField(const Json& j, T& out, BindContext& ctx) {
    const TypeInfo* info = Registry::get().byType(typeid(T));
    if (!info) throw BindError("this field's type cannot be set from a scene file");
    bindRecord(*info, &out, j, ctx);
}

// ---- registration ----

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Rules after the member check the value once it is read: a Range for its numbers, or any
    // callable that takes the value and returns what is wrong with it ("" when nothing is).
    // Members of a base class are named as the type's own.
    template <class M, class B, class... Rules>
    requires std::is_base_of_v<B, T> TypeBuilder& field(const char* name, M B::*member, Rules... rules) {
        constexpr bool ranged = (std::is_same_v<Rules, Range> || ...);
        static_assert(!ranged || holdsNumbers<M>, "a Range needs a field with numbers in it");
        info_.fields.push_back({name, [member, rules...](void* target, const Json& j, BindContext& ctx) {
                                    M& value = static_cast<T*>(target)->*member;
                                    readField(j, value, ctx);
                                    if constexpr (!ranged) checkNumbers(value, Range{});
                                    (applyRule(value, rules), ...);
                                }});
        return *this;
    }

    TypeBuilder& method(const char* name, void (T::*fn)()) {
        info_.methods.push_back({name, ArgKind::none, [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& method(const char* name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back(
            {name, argKind<Arg>(), [fn](Component& c, const Json& j) { (static_cast<T&>(c).*fn)(j.get<Arg>()); }});
        return *this;
    }

private:
    template <class M>
    static void applyRule(const M& value, const Range& r) {
        checkNumbers(value, r);
    }
    template <class M, class Rule>
    static void applyRule(const M& value, const Rule& rule) {
        std::string problem = rule(value);
        if (!problem.empty()) throw BindError(problem);
    }

    template <class Arg>
    static constexpr ArgKind argKind() {
        if constexpr (std::is_same_v<Arg, bool>)
            return ArgKind::boolean;
        else if constexpr (std::is_same_v<Arg, int>)
            return ArgKind::integer;
        else if constexpr (std::is_same_v<Arg, float>)
            return ArgKind::number;
        else {
            static_assert(std::is_same_v<Arg, std::string>,
                          "methods called from scenes take bool, int, float or string");
            return ArgKind::text;
        }
    }
    TypeInfo& info_;
};

template <class T, class F>
bool registerComponent(const char* name, F&& describe) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = name;
    info.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.findOn = [](const GameObject& o) -> Component* { return o.getComponent<T>(); };
    TypeBuilder<T> b(Registry::get().add(typeid(T), std::move(info)));
    describe(b);
    return true;
}

template <class T, class F>
bool registerRecord(const char* name, F&& describe) {
    TypeInfo info;
    info.name = name;
    info.isRecord = true;
    TypeBuilder<T> b(Registry::get().add(typeid(T), std::move(info)));
    describe(b);
    return true;
}

}  // namespace engine
