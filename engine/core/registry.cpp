/*
 * Keeps type descriptions under their registered names and fills C++ fields from JSON. Lookup by
 * C++ type goes through the name, so add fills both tables together. Binding starts in bindRecord,
 * which hands each JSON value to its field's bind function; that calls a readField overload, and a
 * nested record leads back to bindRecord. A value of the wrong shape stops the read with a
 * BindError, and the callers on the way out put the field names in front of its message.
 */
#include "engine/core/registry.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace engine {

// The result points into the fields vector, so adding another field may invalidate it. With
// duplicate names the first one wins.
const FieldInfo* TypeInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::get() {
    // Built on the first call, so static initialisers in other source files can register types in
    // whatever order they run.
    static Registry r;
    return r;
}

TypeInfo& Registry::add(std::type_index t, TypeInfo info) {
    std::string name = info.name;
    names_[t] = name;
    // Map entries keep their address when others are added, so TypeBuilder can go on filling the
    // returned reference. Adding a name again replaces its whole entry.
    auto& slot = byName_[name];
    slot = std::move(info);
    return slot;
}

const TypeInfo* Registry::byName(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::byType(std::type_index t) const {
    auto it = names_.find(t);
    return it == names_.end() ? nullptr : byName(it->second);
}

std::vector<std::string> Registry::componentNames() const {
    std::vector<std::string> out;
    for (auto& [n, info] : byName_)
        if (!info.isRecord) out.push_back(n);
    return out;
}

std::string jsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a true/false value";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

namespace {
std::string shortNumber(double v) {
    // Whole numbers printed in full have at most 15 digits and a sign, so they fit. 1e308 takes
    // the short form and reads 1e+308.
    char buf[32];
    // Whole numbers in full (a count of 2147483647 should read as written); others as a float holds them.
    if (v == std::floor(v) && std::abs(v) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.7g", v);
    return buf;
}
}  // namespace

std::string Range::describe() const {
    if (minExcluded) return "above " + shortNumber(min) + " and at most " + shortNumber(max);
    return "from " + shortNumber(min) + " to " + shortNumber(max);
}

void checkRange(double v, const Range& r, const char* what) {
    // NaN fails both comparisons in contains, so it is refused too. For 0 in between(1, 1000) the
    // message ends "from 1 to 1000, found 0".
    if (!r.contains(v))
        throw BindError(std::string("expected a ") + what + " " + r.describe() + ", found " + shortNumber(v));
}

void checkNumbers(const Vec2& v, const Range& r) {
    checkRange(v.x, r);
    checkRange(v.y, r);
}

void checkNumbers(const Vec3& v, const Range& r) {
    checkRange(v.x, r);
    checkRange(v.y, r);
    checkRange(v.z, r);
}

void readField(const Json& j, bool& out, BindContext&) {
    if (!j.is_boolean()) throw BindError("expected true or false, found " + jsonKind(j));
    out = j.get<bool>();
}

namespace {
// A double that a float cannot hold (1e308) would turn into infinity on the way in.
float finiteFloat(const Json& j) {
    double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > FLT_MAX)
        throw BindError("expected a finite number, found " + shortNumber(v));
    return static_cast<float>(v);
}
}  // namespace

void readField(const Json& j, int& out, BindContext&) {
    if (!j.is_number_integer()) throw BindError("expected an integer, found " + jsonKind(j));
    // Read wider than int, so that 3000000000 reaches the range check before any narrowing.
    auto v = j.get<long long>();
    if (v < INT_MIN || v > INT_MAX) throw BindError("integer out of range");
    out = static_cast<int>(v);
}

void readField(const Json& j, float& out, BindContext&) {
    if (!j.is_number()) throw BindError("expected a number, found " + jsonKind(j));
    out = finiteFloat(j);
}

void readField(const Json& j, std::string& out, BindContext&) {
    if (!j.is_string()) throw BindError("expected a text, found " + jsonKind(j));
    out = j.get<std::string>();
}

namespace {
// The size limits let callers index the first minN entries unchecked; entries beyond those need a
// size test.
std::vector<float> numbers(const Json& j, std::size_t minN, std::size_t maxN, const char* what) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN)
        throw BindError(std::string("expected ") + what + ", found " + jsonKind(j));
    std::vector<float> v;
    for (auto& e : j) {
        if (!e.is_number()) throw BindError(std::string("expected ") + what + " of numbers");
        v.push_back(finiteFloat(e));
    }
    return v;
}
}  // namespace

void readField(const Json& j, Vec2& out, BindContext&) {
    auto v = numbers(j, 2, 2, "[x, y]");
    out = {v[0], v[1]};
}

void readField(const Json& j, Vec3& out, BindContext&) {
    auto v = numbers(j, 2, 3, "[x, y, z]");
    // Two entries are enough: [3, 4] gives (3, 4, 0).
    out = {v[0], v[1], v.size() > 2 ? v[2] : 0.0f};
}

void readField(const Json& j, Quat& out, BindContext&) {
    // Designers write rotations as Euler angles in degrees.
    auto v = numbers(j, 1, 3, "Euler angles [x, y, z] in degrees");
    // A single number turns about z: [90] becomes (0, 0, 90), while [10, 20] becomes (10, 20, 0).
    if (v.size() == 1)
        out = Quat::fromEuler({0, 0, v[0]});
    else
        out = Quat::fromEuler({v[0], v[1], v.size() > 2 ? v[2] : 0.0f});
}

void readField(const Json& j, Color& out, BindContext&) {
    if (j.is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = j.get<std::string>();
        // Reads the two digits at i and i + 1 as one byte scaled to 0..1: "80" is 8 * 16 + 0 =
        // 128, about 0.502.
        auto hex = [&](std::size_t i) -> float {
            auto d = [&](char c) -> int {
                if (c >= '0' && c <= '9') return c - '0';
                if (c >= 'a' && c <= 'f') return c - 'a' + 10;
                if (c >= 'A' && c <= 'F') return c - 'A' + 10;
                throw BindError("bad colour \"" + s + "\"");
            };
            return static_cast<float>(d(s[i]) * 16 + d(s[i + 1])) / 255.0f;
        };
        // The length must be settled before s[0] and hex index the string. "#ff8000" gives about
        // (1, 0.502, 0) with alpha 1.
        if (s.size() != 7 && s.size() != 9) throw BindError("bad colour \"" + s + "\", expected #rrggbb or #rrggbbaa");
        if (s[0] != '#') throw BindError("bad colour \"" + s + "\"");
        out = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
        return;
    }
    auto v = numbers(j, 3, 4, "a colour [r, g, b, a] from 0 to 1 or \"#rrggbb\"");
    // Checked here because checkNumbers does nothing for a Color.
    for (float c : v)
        if (c < 0 || c > 1) throw BindError("expected a colour [r, g, b, a] from 0 to 1, found " + shortNumber(c));
    out = {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}

void readField(const Json& j, ObjectRef& out, BindContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) throw BindError("expected a reference (object id), found " + jsonKind(j));
    out = &ctx.resolveObject(j.get<std::string>());
}

void bindRecord(const TypeInfo& info, void* target, const Json& j, BindContext& ctx) {
    if (!j.is_object()) throw BindError("expected " + info.name + " (an object), found " + jsonKind(j));
    // Fields without a key keep the value they had. Those bound before a failing key stay changed.
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = info.field(key);
        if (!f) throw BindError(info.name + " has no field \"" + key + "\"");
        try {
            f->bind(target, value, ctx);
        } catch (const BindError& e) {
            // Each level adds its own part, giving for example "items: [2]: speed: expected a
            // number, found a text".
            throw BindError(key + ": " + e.what());
        }
    }
}

}  // namespace engine
