#include "engine/app/scene_file.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/app/engine_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Where in the file a mistake is; the message is built from the parts that are known.
struct Place {
    int object = -1;
    std::string objectName;
    std::string component;
    std::string field;
};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// nlohmann keeps the last of two equal keys without a word; a designer who wrote "speed" twice
// would never learn which one counts, so the parser is watched for them.
class DuplicateKeyWatch {
public:
    struct Found {
        std::string key;
        std::string path;
    };

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        using E = Json::parse_event_t;
        switch (event) {
            case E::object_start:
                enterElement();
                frames_.push_back({true, {}, {}, 0});
                break;
            case E::array_start:
                enterElement();
                frames_.push_back({false, {}, {}, 0});
                break;
            case E::object_end:
            case E::array_end:
                frames_.pop_back();
                break;
            case E::key: {
                Frame& f = frames_.back();
                std::string key = parsed.get<std::string>();
                if (!f.keys.insert({key, true}).second) throw Found{key, path()};
                f.key = key;
                break;
            }
            case E::value: enterElement(); break;
        }
        return true;
    }

private:
    struct Frame {
        bool isObject;
        std::map<std::string, bool> keys;
        std::string key;
        std::size_t next;  // arrays: index of the next element
    };

    void enterElement() {
        if (!frames_.empty() && !frames_.back().isObject) frames_.back().next++;
    }

    std::string path() const {
        std::string p;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (f.isObject) p += (p.empty() ? "" : ".") + f.key;
            else p += "[" + std::to_string(f.next - 1) + "]";
        }
        return p.empty() ? "the top level" : p;
    }

    std::vector<Frame> frames_;
};

// Line and column (in characters, from 1) of a byte offset, for messages about bad JSON.
std::pair<int, int> lineAndColumn(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

class SceneFileLoader : public BindContext {
public:
    SceneFileLoader(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    void load(const std::string& text) {
        Json root = parse(text);
        scene_.beginLoad();
        try {
            readRoot(root);
            for (std::size_t i = 0; i < entries_.size(); ++i) createObject(i);
            indexIds();
            for (std::size_t i = 0; i < entries_.size(); ++i) resolveParent(i);
            checkParentCycles();
            for (std::size_t i = 0; i < entries_.size(); ++i) applyParent(i);
            for (std::size_t i = 0; i < entries_.size(); ++i) bindComponents(i);
        } catch (...) {
            // Nothing of a broken file may run: drop what was made before anything wakes.
            scene_.unload();
            scene_.endLoad();
            throw;
        }
        scene_.endLoad();
    }

    GameObject& resolveObject(const std::string& ref) override {
        if (auto it = ids_.find(ref); it != ids_.end()) return *entries_[it->second].object;
        GameObject* found = nullptr;
        int count = 0;
        for (auto& e : entries_)
            if (e.object && e.object->name() == ref) {
                found = e.object;
                ++count;
            }
        if (count == 0) throw BindError("no object has the id or name " + quoted(ref));
        if (count > 1)
            throw BindError(quoted(ref) + " is ambiguous: " + std::to_string(count) +
                            " objects have this name and none has it as its id; give the one meant an \"id\"");
        return *found;
    }

    std::string resolveAsset(const std::string& path) override {
        if (auto found = findAsset(path)) return *found;
        throw BindError("file not found: " + quoted(path));
    }

private:
    struct Entry {
        const Json* spec = nullptr;
        GameObject* object = nullptr;
        std::string explicitId;
        int parent = -1;
        std::vector<std::pair<const Json*, Component*>> components;
    };

    [[noreturn]] void fail(const Place& at, const std::string& message) const {
        std::string where = file_;
        std::vector<std::string> parts;
        if (at.object >= 0) {
            std::string o = "object ";
            if (!at.objectName.empty()) o += quoted(at.objectName) + " ";
            o += "(#" + std::to_string(at.object) + ")";
            parts.push_back(o);
        }
        if (!at.component.empty()) parts.push_back("component " + quoted(at.component));
        if (!at.field.empty()) parts.push_back("field " + quoted(at.field));
        for (std::size_t i = 0; i < parts.size(); ++i) where += (i ? ", " : ": ") + parts[i];
        throw SceneFileError(where + ": " + message);
    }

    Place placeOf(std::size_t i, std::string component = "", std::string field = "") const {
        Place p;
        p.object = static_cast<int>(i);
        const Json& spec = *entries_[i].spec;
        if (spec.is_object() && spec.contains("name") && spec["name"].is_string())
            p.objectName = spec["name"].get<std::string>();
        p.component = std::move(component);
        p.field = std::move(field);
        return p;
    }

    Json parse(const std::string& text) const {
        try {
            return Json::parse(text, DuplicateKeyWatch{});
        } catch (const Json::parse_error& e) {
            auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
            std::string detail = e.what();
            // Keep nlohmann's description, not its own position prefix.
            if (auto at = detail.find(": ", detail.find("parse error")); at != std::string::npos)
                detail = detail.substr(at + 2);
            throw SceneFileError(file_ + ": bad JSON at line " + std::to_string(line) + ", column " +
                                 std::to_string(column) + ": " + detail);
        } catch (const DuplicateKeyWatch::Found& d) {
            throw SceneFileError(file_ + ": duplicate key " + quoted(d.key) + " in " + d.path);
        }
    }

    void readRoot(const Json& root) {
        if (!root.is_object()) fail({}, "expected an object {\"objects\": [...]}, found " + jsonKind(root));
        for (auto& [key, value] : root.items())
            if (key != "objects") fail({}, "unknown key " + quoted(key) + " (a scene file has only \"objects\")");
        if (!root.contains("objects")) fail({}, "\"objects\" is missing");
        const Json& objects = root["objects"];
        if (!objects.is_array()) fail({}, "\"objects\" must be a list, found " + jsonKind(objects));
        entries_.resize(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) entries_[i].spec = &objects[i];
    }

    static Layer readLayer(const Json& j) {
        if (j == "world") return Layer::world;
        if (j == "ui") return Layer::ui;
        throw BindError("expected \"world\" or \"ui\", found " + (j.is_string() ? quoted(j.get<std::string>()) : jsonKind(j)));
    }

    static Vec3 readScale(const Json& j) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            throw BindError("expected [x, y] or [x, y, z], found " + jsonKind(j));
        for (auto& n : j)
            if (!n.is_number()) throw BindError("expected [x, y] or [x, y, z] of numbers");
        // A flat object keeps its depth scale at 1, or it would vanish from every transform.
        return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 1.0f};
    }

    Quat readRotation(const Json& j) {
        if (j.is_array() && j.size() == 2) throw BindError("expected [z] or [x, y, z] in degrees, found two numbers");
        Quat q;
        readField(j, q, *this);
        return q;
    }

    void createObject(std::size_t i) {
        Entry& e = entries_[i];
        const Json& spec = *e.spec;
        if (!spec.is_object()) fail(placeOf(i), "expected an object, found " + jsonKind(spec));
        static const char* keys[] = {"name", "id",    "tag",   "active", "layer",     "parent",
                                     "position", "rotation", "scale", "size", "components"};
        for (auto& [key, value] : spec.items()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) fail(placeOf(i), "unknown key " + quoted(key));
        }
        if (!spec.contains("name")) fail(placeOf(i), "\"name\" is missing");
        if (!spec["name"].is_string()) fail(placeOf(i, "", "name"), "expected a text, found " + jsonKind(spec["name"]));

        Layer layer = Layer::world;
        if (spec.contains("layer")) layer = field(i, "layer", [&] { return readLayer(spec["layer"]); });
        GameObject& o = scene_.createObject(spec["name"].get<std::string>(), layer);
        e.object = &o;

        if (spec.contains("id")) e.explicitId = field(i, "id", [&] { return text(spec["id"]); });
        if (spec.contains("tag")) o.setTag(field(i, "tag", [&] { return text(spec["tag"]); }));
        if (spec.contains("position")) {
            Vec3 p = field(i, "position", [&] {
                Vec3 v;
                readField(spec["position"], v, *this);
                return v;
            });
            o.setLocalPosition(p);
        }
        if (spec.contains("rotation")) o.setLocalRotation(field(i, "rotation", [&] { return readRotation(spec["rotation"]); }));
        if (spec.contains("scale")) o.setLocalScale(field(i, "scale", [&] { return readScale(spec["scale"]); }));
        if (spec.contains("size")) {
            o.setSize(field(i, "size", [&] {
                Vec2 v;
                readField(spec["size"], v, *this);
                return v;
            }));
        }
        if (spec.contains("active")) {
            bool on = field(i, "active", [&] {
                bool b = true;
                readField(spec["active"], b, *this);
                return b;
            });
            o.setActive(on);
        }
        if (spec.contains("components")) createComponents(i);
    }

    std::string text(const Json& j) {
        std::string s;
        readField(j, s, *this);
        return s;
    }

    // Runs a reader of one key of object i, turning its BindError into a message with the place.
    template <class F>
    auto field(std::size_t i, const char* key, F&& read) -> decltype(read()) {
        try {
            return read();
        } catch (const BindError& err) {
            fail(placeOf(i, "", key), err.what());
        }
    }

    void createComponents(std::size_t i) {
        Entry& e = entries_[i];
        const Json& list = (*e.spec)["components"];
        if (!list.is_array()) fail(placeOf(i, "", "components"), "expected a list, found " + jsonKind(list));
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Json& c = list[k];
            std::string at = "components[" + std::to_string(k) + "]";
            if (!c.is_object()) fail(placeOf(i, "", at), "expected a component {\"type\": ...}, found " + jsonKind(c));
            if (!c.contains("type")) fail(placeOf(i, "", at), "\"type\" is missing");
            if (!c["type"].is_string()) fail(placeOf(i, "", at), "\"type\" must be a text, found " + jsonKind(c["type"]));
            std::string type = c["type"].get<std::string>();
            const TypeInfo* info = Registry::get().byName(type);
            if (!info || info->isRecord || !info->make) fail(placeOf(i, type), "unknown component type");
            Component& made = e.object->attach(info->make());
            e.components.push_back({&c, &made});
        }
    }

    void indexIds() {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::string& id = entries_[i].explicitId;
            if (id.empty()) continue;
            auto [it, fresh] = ids_.emplace(id, i);
            if (!fresh) {
                const Entry& first = entries_[it->second];
                fail(placeOf(i, "", "id"), "duplicate id " + quoted(id) + ", already used by object " +
                                               quoted(first.object->name()) + " (#" + std::to_string(it->second) + ")");
            }
        }
    }

    void resolveParent(std::size_t i) {
        Entry& e = entries_[i];
        const Json& spec = *e.spec;
        if (!spec.contains("parent") || spec["parent"].is_null()) return;
        GameObject& p = field(i, "parent", [&]() -> GameObject& { return resolveObject(text(spec["parent"])); });
        for (std::size_t k = 0; k < entries_.size(); ++k)
            if (entries_[k].object == &p) e.parent = static_cast<int>(k);
        if (p.layer() != e.object->layer())
            fail(placeOf(i, "", "parent"), "the parent " + quoted(p.name()) + " is on the other layer (world and ui objects do not mix)");
    }

    void checkParentCycles() {
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            std::string chain = quoted(entries_[i].object->name());
            int at = entries_[i].parent;
            for (std::size_t steps = 0; at >= 0 && steps <= n; ++steps) {
                chain += " -> " + quoted(entries_[static_cast<std::size_t>(at)].object->name());
                if (static_cast<std::size_t>(at) == i) fail(placeOf(i, "", "parent"), "parent cycle " + chain);
                at = entries_[static_cast<std::size_t>(at)].parent;
            }
        }
    }

    void applyParent(std::size_t i) {
        Entry& e = entries_[i];
        // Positions in the file are local to the parent, so the local transform is kept.
        if (e.parent >= 0) e.object->setParent(entries_[static_cast<std::size_t>(e.parent)].object, false);
    }

    void bindComponents(std::size_t i) {
        for (auto& [spec, component] : entries_[i].components) {
            const std::string type = (*spec)["type"].get<std::string>();
            const TypeInfo& info = *Registry::get().byName(type);
            for (auto& [key, value] : spec->items()) {
                if (key == "type") continue;
                bindField(i, type, info, *component, key, value);
            }
        }
    }

    void bindField(std::size_t i, const std::string& type, const TypeInfo& info, Component& c, const std::string& key,
                   const Json& value) {
        const FieldInfo* f = info.field(key);
        auto* behaviour = dynamic_cast<Behaviour*>(&c);
        if (!f && !(key == "enabled" && behaviour)) {
            std::string known;
            for (auto& fi : info.fields) known += (known.empty() ? "" : ", ") + fi.name;
            if (behaviour) known += (known.empty() ? "" : ", ") + std::string("enabled");
            fail(placeOf(i, type), "unknown field " + quoted(key) + (known.empty() ? " (it has no fields)" : " (known: " + known + ")"));
        }
        try {
            // Every behaviour has the enabled flag, whether or not its type names it.
            if (!f) readField(value, behaviour->enabled, *this);
            else f->bind(&c, value, *this);
        } catch (const BindError& err) {
            fail(placeOf(i, type, key), err.what());
        } catch (const Json::exception& err) {
            fail(placeOf(i, type, key), err.what());
        }
    }

    Scene& scene_;
    std::string file_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> ids_;
};

}  // namespace

void loadSceneText(Scene& scene, const std::string& text, const std::string& fileName) {
    registerEngineTypes();
    SceneFileLoader(scene, fileName).load(text);
}

void loadSceneFile(Scene& scene, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SceneFileError(path + ": cannot be read");
    loadSceneText(scene, text.str(), path);
}

}  // namespace engine
