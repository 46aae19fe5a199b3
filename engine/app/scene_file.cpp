#include "engine/app/scene_file.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/app/engine_types.h"
#include "engine/app/tiled_error.h"
#include "engine/app/tiled_map.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_file_json.h"
#include "engine/render/tile_layer.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

// Sane bounds for the transform keys of an object. Box2D keeps floats: far beyond these, or
// with a scale of 0 that no parent can be inverted through, its world breaks down.
constexpr float positionLimit = 100000;  // units (pixels on the UI layer), relative to the parent
constexpr float worldLimit = 1000000;    // the same after every parent's transform
constexpr float scaleMin = 0.001f;
constexpr float scaleMax = 1000;
constexpr float sizeMax = 10000;  // pixels of a UI rectangle, some eight screens wide
// Every frame walks an object's parents to find where it is: a deeper chain is a slip, never a
// design, and would make each frame (and the load) slow.
constexpr int maxDepth = 64;
// Prefabs may hold prefabs; this is far past any sensible nesting, and stops a runaway one.
constexpr int maxPrefabNesting = 16;
// Prefabs multiply objects; a scene beyond this many would only exhaust memory. The real level
// makes a few thousand; a chapter drawn with a hundred thousand stars still loads.
constexpr std::size_t maxObjects = 1000000;
// The real content has about one component per object, and no object has more than five.
constexpr std::size_t maxComponents = 4000000;
// Every list field (an animation's frames, a behaviour's sprites) is copied into each object made
// from the prefab: the longest real one has 24 items.
constexpr std::size_t maxListItems = 1000;

std::string quote(const std::string& s) { return "\"" + s + "\""; }

// An empty file is no read error here: `in` does not go bad, and the parser gets an empty text.
Json readTextFile(const std::string& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError(shownName + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SceneFileError(shownName + ": cannot be read");
    return parseSceneJson(text.str(), shownName);
}

// Checked against the merged description of an object. The instance list lacks "layer" and
// "components", so a made object has these two from the prefab alone.
const char* const objectKeys[] = {"name",     "id",       "tag",   "active", "layer",      "parent",
                                  "position", "rotation", "scale", "size",   "components", "map"};
// An object made from a prefab: its own keys override the prefab root's.
const char* const instanceKeys[] = {"name",     "id",    "tag",  "active", "parent",   "position",
                                    "rotation", "scale", "size", "prefab", "override", "map"};

// What object properties pointing at other objects of a map are written as while the map's
// objects are unfolded: a text no designer types, told apart from ids and names.
constexpr char mapRefMark = '\x1f';

template <std::size_t N>
bool oneOf(const std::string& key, const char* const (&keys)[N]) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Objects that references can name: a scene's, or one prefab copy's (ids local to the copy).
struct Scope {
    int outer = -1;
    std::unordered_map<std::string, std::size_t> ids;
    struct Named {
        std::size_t first;
        int count;
    };
    std::unordered_map<std::string, Named> names;
};

// Where an object's description comes from: the scene file, and for objects made from a prefab
// the prefab file (and the next one, for prefabs inside prefabs).
struct Hop {
    const std::string* file;
    int object;
    std::string name;
    // A piece of a Tiled map: "map <file>: object 17 (...)" as it is shown.
    std::string label = {};
};

class SceneFileLoader : public BindContext {
public:
    SceneFileLoader(Scene& scene, std::string file) : scene_(scene) { file_ = intern(std::move(file)); }

    void load(const std::string& text) {
        Json root = parseSceneJson(text, *file_);
        scene_.beginLoad();
        try {
            scopes_.emplace_back();
            expandList(objectList(root, {{file_, -1, ""}}), file_, {}, 0, nullptr);
            for (std::size_t i = 0; i < entries_.size(); ++i) createObject(i);
            for (std::size_t i = 0; i < entries_.size(); ++i) resolveParent(i);
            checkParentChains();
            for (std::size_t i = 0; i < entries_.size(); ++i) applyParent(i);
            for (std::size_t i = 0; i < entries_.size(); ++i) checkWorldPlace(i);
            for (std::size_t i = 0; i < entries_.size(); ++i) bindComponents(i);
            for (std::size_t i = 0; i < entries_.size(); ++i) checkGlyphs(i);
        } catch (...) {
            // Nothing of a broken file may run: drop what was made before anything wakes.
            scene_.unload();
            scene_.endLoad();
            throw;
        }
        scene_.endLoad();
    }

    // An entry's object is null until the creation pass reaches it, so this may be called only
    // after that pass; binding fields last ensures it.
    GameObject& resolveObject(const std::string& ref) override { return *entries_[resolveIndex(ref)].object; }

    std::string resolveAsset(const std::string& path) override {
        if (auto found = findAsset(path)) return *found;
        throw BindError("file not found: " + quote(path));
    }

private:
    struct Entry {
        const Json* desc = nullptr;
        std::unique_ptr<Json> merged;  // a prefab's root with the made object's keys over it
        std::vector<Hop> where;
        int scope = 0;  // where the object's own references are looked up
        int outer = 0;  // where the made object's overrides are (the scene, or the enclosing prefab)
        std::set<std::string> overriddenKeys;
        std::set<std::pair<std::size_t, std::string>> overriddenFields;  // (component, field)
        GameObject* object = nullptr;
        int parent = -1;
        int mapHost = -1;                // a piece of a map: the object that named the map is its parent
        std::shared_ptr<TileGrid> grid;  // a tile layer of a map
        std::vector<std::pair<const Json*, Component*>> components;

        const Json& data() const { return merged ? *merged : *desc; }
        bool overridden(const std::string& key) const { return overriddenKeys.count(key) > 0; }
    };

    // A std::set never moves its elements, so the pointer stays good while the loader lives, and
    // equal names share one text.
    const std::string* intern(std::string s) { return &*files_.insert(std::move(s)).first; }

    // ---- messages ----

    [[noreturn]] void fail(const std::vector<Hop>& where, const std::string& component, const std::string& field,
                           const std::string& message) const {
        throw SceneFileError(place(where, component, field) + ": " + message);
    }

    std::string place(const std::vector<Hop>& where, const std::string& component, const std::string& field) const {
        std::string text = *where.front().file;
        std::vector<std::string> parts;
        for (std::size_t h = 0; h < where.size(); ++h) {
            if (!where[h].label.empty()) {
                parts.push_back(where[h].label);
                continue;
            }
            if (h > 0) parts.push_back("prefab " + quote(*where[h].file));
            if (where[h].object < 0) continue;
            std::string o = "object ";
            if (!where[h].name.empty()) o += quote(where[h].name) + " ";
            parts.push_back(o + "(#" + std::to_string(where[h].object) + ")");
        }
        if (!component.empty()) parts.push_back("component " + quote(component));
        if (!field.empty()) parts.push_back("field " + quote(field));
        for (std::size_t p = 0; p < parts.size(); ++p) text += (p ? ", " : ": ") + parts[p];
        return text;
    }

    // A mistake in an object's key or field: a value the made object overrides is the scene's
    // (or enclosing prefab's) mistake, any other is the prefab file's.
    [[noreturn]] void fail(std::size_t i, const std::string& component, const std::string& field, bool fromInstance,
                           const std::string& message) const {
        fail(whereOf(i, fromInstance), component, field, message);
    }
    std::vector<Hop> whereOf(std::size_t i, bool fromInstance) const {
        std::vector<Hop> where = entries_[i].where;
        if (fromInstance && where.size() > 1) where.pop_back();
        return where;
    }
    [[noreturn]] void failKey(std::size_t i, const std::string& key, const std::string& message) const {
        fail(i, "", key, entries_[i].overridden(key), message);
    }

    static std::string nameIn(const Json& desc) {
        if (desc.is_object() && desc.contains("name") && desc["name"].is_string())
            return desc["name"].get<std::string>();
        return "";
    }

    // ---- the objects list, prefabs unfolded in place ----

    const Json& objectList(const Json& root, const std::vector<Hop>& where) const {
        if (!root.is_object()) fail(where, "", "", "expected an object {\"objects\": [...]}, found " + jsonKind(root));
        for (auto& [key, value] : root.items())
            if (key != "objects")
                fail(where, "", "", "unknown key " + quote(key) + " (a file of objects has only \"objects\")");
        if (!root.contains("objects")) fail(where, "", "", "\"objects\" is missing");
        const Json& objects = root["objects"];
        if (!objects.is_array()) fail(where, "", "", "\"objects\" must be a list, found " + jsonKind(objects));
        return objects;
    }

    // `made` is the object a prefab's list is unfolded for (its first object becomes that one).
    void expandList(const Json& objects, const std::string* file, const std::vector<Hop>& prefix, int scope,
                    const Json* made) {
        // Appends entries in file order, depth first: an object made from a prefab is replaced by
        // the prefab's objects, and a map's pieces follow the object naming the map.
        for (std::size_t k = 0; k < objects.size(); ++k) {
            const Json& desc = objects[k];
            std::vector<Hop> where = prefix;
            where.push_back({file, static_cast<int>(k), nameIn(desc)});
            if (!desc.is_object()) fail(where, "", "", "expected an object, found " + jsonKind(desc));
            bool isRoot = made && k == 0;
            if (isRoot && desc.contains("prefab"))
                fail(where, "", "prefab", "a prefab's first object cannot itself be made from a prefab");
            if (isRoot && desc.contains("parent"))
                fail(where, "", "parent", "a prefab's first object takes its parent from the object made from it");
            if (made && !isRoot && (!desc.contains("parent") || desc["parent"].is_null()))
                fail(where, "", "", "every object of a prefab but the first needs a \"parent\" inside the prefab");
            if (desc.contains("prefab")) {
                // The object gets no entry of its own: the prefab's first object becomes it, and
                // the nested call registers its name and id.
                expandMade(desc, where, scope);
                continue;
            }
            if (!desc.contains("name")) fail(where, "", "", "\"name\" is missing");
            if (!desc["name"].is_string()) fail(where, "", "name", "expected a text, found " + jsonKind(desc["name"]));
            if (entries_.size() >= maxObjects)
                fail(where, "", "", "the scene would have more than " + std::to_string(maxObjects) + " objects");
            Entry& e = entries_.emplace_back();
            e.desc = &desc;
            e.where = std::move(where);
            e.scope = e.outer = scope;
            std::size_t at = entries_.size() - 1;
            if (isRoot) {
                // The copy's scope is for what the prefab wrote, its outer scope for what the made
                // object wrote. With scene scope 0 and copy 1, the root gets scope 1 and outer 0.
                e.outer = scopes_[static_cast<std::size_t>(scope)].outer;
                applyMade(at, *made, prefix);
                // The made object is known outside the copy by its own name and id.
                addName(e.outer, e.data()["name"].get<std::string>(), at);
                if (made->contains("id")) addId(e.outer, *made, at, prefix);
            }
            // Inside the copy the root keeps the name the prefab gave it: if "Enemy" is made as
            // "Boss", the other objects of the prefab still find it as "Enemy", and the scene
            // finds it as "Boss".
            addName(scope, desc["name"].get<std::string>(), at);
            if (desc.contains("id")) addId(scope, desc, at, entries_[at].where);
            if (entries_[at].data().contains("map")) expandMap(at);
        }
    }

    // ---- Tiled maps: their layers and objects become children of the object naming them ----

    void expandMap(std::size_t host) {
        const Json& ref = entries_[host].data()["map"];
        bool fromMade = entries_[host].overridden("map");
        if (!ref.is_string())
            fail(host, "", "map", fromMade, "expected a map file (\"chapters/chapter1.tmj\"), found " + jsonKind(ref));
        std::string shown = ref.get<std::string>();
        auto path = findAsset(shown);
        if (!path) fail(host, "", "map", fromMade, "file not found: " + quote(shown));
        for (const std::string& open : openMaps_)
            if (open == *path) fail(host, "", "map", fromMade, "the map " + quote(shown) + " holds itself");
        std::vector<Hop> hostWhere = entries_[host].where;
        int scope = entries_[host].outer;  // the map's objects belong where the host was written
        std::string mark = std::string(1, mapRefMark) + std::to_string(mapCount_++) + ":";
        std::vector<TiledPiece> pieces;
        try {
            pieces = readTiledMap(*path, [&](int id) { return mark + std::to_string(id); });
        } catch (const TiledError& err) {
            std::vector<Hop> w = hostWhere;
            w.push_back({file_, -1, "", mapLabel(*path, err.where)});
            fail(w, "", "", err.what());
        }
        openMaps_.push_back(*path);
        for (TiledPiece& piece : pieces) {
            std::vector<Hop> where = hostWhere;
            where.push_back({file_, -1, "", mapLabel(*path, piece.where)});
            const Json& desc = mapDescs_.emplace_back(std::move(piece.desc));
            std::size_t at = entries_.size();
            if (desc.contains("prefab")) {
                expandMade(desc, where, scope);
            } else {
                if (entries_.size() >= maxObjects)
                    fail(where, "", "", "the scene would have more than " + std::to_string(maxObjects) + " objects");
                Entry& e = entries_.emplace_back();
                e.desc = &desc;
                e.where = where;
                e.scope = e.outer = scope;
                e.grid = std::move(piece.grid);
                addName(scope, desc["name"].get<std::string>(), at);
            }
            entries_[at].mapHost = static_cast<int>(host);
            if (piece.tiledId > 0) mapRefs_[mark + std::to_string(piece.tiledId)] = at;
        }
        openMaps_.pop_back();
    }

    static std::string mapLabel(const std::string& path, const std::string& piece) {
        return "map " + path + (piece.empty() ? "" : ": " + piece);
    }

    void addName(int scope, const std::string& name, std::size_t at) {
        // An existing name keeps its first index and only the count rises. Two objects named
        // "Coin" are thus no mistake by themselves; a reference to "Coin" is, unless an id settles
        // it.
        auto [it, fresh] = scopes_[static_cast<std::size_t>(scope)].names.try_emplace(name, Scope::Named{at, 0});
        it->second.count++;
    }

    void addId(int scope, const Json& desc, std::size_t at, const std::vector<Hop>& where) {
        const Json& id = desc["id"];
        if (!id.is_string()) fail(where, "", "id", "expected a text, found " + jsonKind(id));
        std::string text = id.get<std::string>();
        auto [it, fresh] = scopes_[static_cast<std::size_t>(scope)].ids.emplace(text, at);
        if (!fresh) {
            const Hop& first = entries_[it->second].where.back();
            fail(where, "", "id",
                 "duplicate id " + quote(text) + ", already used by object " +
                     quote(entries_[it->second].data()["name"].get<std::string>()) + " (#" +
                     std::to_string(first.object) + ")");
        }
    }

    // An object made from a prefab: the prefab's objects, in their order, in a scope of their own.
    void expandMade(const Json& desc, const std::vector<Hop>& where, int scope) {
        for (auto& [key, value] : desc.items())
            if (!oneOf(key, instanceKeys))
                fail(where, "", "",
                     "unknown key " + quote(key) +
                         (key == "components"
                              ? " (an object made from a prefab changes its components with \"override\")"
                              : ""));
        if (desc.contains("name") && !desc["name"].is_string())
            fail(where, "", "name", "expected a text, found " + jsonKind(desc["name"]));
        const Json& ref = desc["prefab"];
        if (!ref.is_string()) fail(where, "", "prefab", "expected a file name, found " + jsonKind(ref));
        std::string shown = ref.get<std::string>();
        auto path = findAsset(shown);
        if (!path) fail(where, "", "prefab", "file not found: " + quote(shown));
        for (auto& open : opening_)
            if (open.path == *path) {
                std::string chain;
                for (auto& o : opening_) chain += quote(*o.shown) + " -> ";
                fail(where, "", "prefab", "the prefab " + quote(shown) + " includes itself: " + chain + quote(shown));
            }
        if (opening_.size() >= static_cast<std::size_t>(maxPrefabNesting))
            fail(where, "", "prefab", "prefabs nested more than " + std::to_string(maxPrefabNesting) + " deep");
        const Json* doc = nullptr;
        try {
            doc = &prefab(*path, shown);
        } catch (const SceneFileError& err) {
            fail(where, "", "prefab", err.what());
        }
        const std::string* file = intern(shown);
        std::vector<Hop> inFile = where;
        inFile.push_back({file, -1, ""});
        const Json& objects = objectList(*doc, inFile);
        if (objects.empty()) fail(inFile, "", "", "a prefab holds at least one object");
        int copy = static_cast<int>(scopes_.size());
        scopes_.push_back(Scope{scope, {}, {}});
        opening_.push_back({*path, file});
        expandList(objects, file, where, copy, &desc);
        opening_.pop_back();
    }

    // Each prefab file is read and parsed once, however many objects are made from it. The shared
    // document is not changed: overrides go into a copy of the root.
    const Json& prefab(const std::string& path, const std::string& shown) {
        auto it = prefabs_.find(path);
        if (it == prefabs_.end()) it = prefabs_.emplace(path, std::make_unique<Json>(readTextFile(path, shown))).first;
        return *it->second;
    }

    // The made object's keys over the prefab root's, and its overrides over the root's fields.
    void applyMade(std::size_t at, const Json& made, const std::vector<Hop>& madeWhere) {
        Entry& e = entries_[at];
        e.merged = std::make_unique<Json>(*e.desc);
        Json& root = *e.merged;
        for (auto& [key, value] : made.items()) {
            if (key == "prefab" || key == "override" || key == "id") continue;
            root[key] = value;
            e.overriddenKeys.insert(key);
        }
        if (!made.contains("override")) return;
        const Json& over = made["override"];
        if (!over.is_object())
            fail(madeWhere, "", "override",
                 "expected {\"ComponentType\": {\"field\": value, ...}, ...}, found " + jsonKind(over));
        for (auto& [key, fields] : over.items()) {
            auto [type, nth] = componentKey(key, madeWhere);
            std::size_t k = componentOf(root, type, nth, madeWhere, key);
            if (!fields.is_object())
                fail(madeWhere, key, "override", "expected {\"field\": value, ...}, found " + jsonKind(fields));
            for (auto& [field, value] : fields.items()) {
                if (field == "type") fail(madeWhere, key, "override", "the type of a component cannot be overridden");
                root["components"][k][field] = value;
                e.overriddenFields.insert({k, field});
            }
        }
    }

    // "Type" is the first component of that type, "Type#1" the second.
    std::pair<std::string, int> componentKey(const std::string& key, const std::vector<Hop>& where) const {
        auto hash = key.find('#');
        if (hash == std::string::npos) return {key, 0};
        std::string digits = key.substr(hash + 1);
        bool ok = !digits.empty() && digits.size() < 4 && digits.find_first_not_of("0123456789") == std::string::npos;
        if (!ok)
            fail(where, key, "override", "expected \"Type\" or \"Type#n\" (n counts that type's components from 0)");
        return {key.substr(0, hash), std::stoi(digits)};
    }

    std::size_t componentOf(const Json& root, const std::string& type, int nth, const std::vector<Hop>& where,
                            const std::string& key) const {
        if (root.contains("components") && root["components"].is_array()) {
            const Json& list = root["components"];
            // `seen` rises only for components of the wanted type, because && stops before it
            // otherwise. With the types A, B, A and nth 1, k = 0 leaves seen at 1, k = 1 is passed
            // over and k = 2 is returned.
            int seen = 0;
            for (std::size_t k = 0; k < list.size(); ++k)
                if (list[k].is_object() && list[k].value("type", Json()) == type && seen++ == nth) return k;
        }
        fail(where, key, "override", "the prefab's first object has no such component");
    }

    // ---- objects ----

    static Layer readLayer(const Json& j) {
        if (j == "world") return Layer::world;
        if (j == "ui") return Layer::ui;
        throw BindError("expected \"world\" or \"ui\", found " +
                        (j.is_string() ? quote(j.get<std::string>()) : jsonKind(j)));
    }

    Vec3 readPosition(const Json& j) {
        Vec3 v;
        readField(j, v, *this);
        checkNumbers(v, Range::between(-positionLimit, positionLimit));
        return v;
    }

    static Vec3 readScale(const Json& j) {
        if (!j.is_array() || j.size() < 2 || j.size() > 3)
            throw BindError("expected [x, y] or [x, y, z], found " + jsonKind(j));
        for (auto& n : j)
            if (!n.is_number()) throw BindError("expected [x, y] or [x, y, z] of numbers");
        // A flat object keeps its depth scale at 1, or it would vanish from every transform.
        Vec3 s{j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 1.0f};
        // Testing for the good range and negating it also refuses NaN, which would slip through a
        // test for values outside the bounds.
        for (float c : {s.x, s.y, s.z}) {
            // 0 cannot be undone by a child (its place could not be worked out); negative mirrors.
            if (!(std::abs(c) >= scaleMin && std::abs(c) <= scaleMax))
                throw BindError("expected each scale from 0.001 to 1000 (negative to mirror), found " + j.dump());
        }
        return s;
    }

    Vec2 readSize(const Json& j) {
        Vec2 v;
        readField(j, v, *this);
        checkNumbers(v, Range::above(0, sizeMax));
        return v;
    }

    Quat readRotation(const Json& j) {
        if (j.is_array() && j.size() == 2) throw BindError("expected [z] or [x, y, z] in degrees, found two numbers");
        Quat q;
        readField(j, q, *this);
        return q;
    }

    std::string text(const Json& j) {
        std::string s;
        readField(j, s, *this);
        return s;
    }

    // Runs a reader of one key of object i, turning its BindError into a message with the place.
    template <class F>
    auto key(std::size_t i, const char* name, F&& read) -> decltype(read()) {
        Entry& e = entries_[i];
        // References in the key are looked up from where it was written: a made object's "parent"
        // is a name in the scene or enclosing prefab, not in its own copy. resolveIndex reads
        // this, so it must be set before `read` runs.
        currentScope_ = e.overridden(name) ? e.outer : e.scope;
        try {
            return read();
        } catch (const BindError& err) {
            failKey(i, name, err.what());
        }
    }

    void createObject(std::size_t i) {
        Entry& e = entries_[i];
        const Json& desc = e.data();
        for (auto& [k, value] : desc.items())
            if (!oneOf(k, objectKeys)) failKey(i, "", "unknown key " + quote(k));

        Layer layer = Layer::world;
        if (desc.contains("layer")) layer = key(i, "layer", [&] { return readLayer(desc["layer"]); });
        GameObject& o = scene_.createObject(desc["name"].get<std::string>(), layer);
        e.object = &o;

        if (desc.contains("tag")) o.setTag(key(i, "tag", [&] { return text(desc["tag"]); }));
        if (desc.contains("position"))
            o.setLocalPosition(key(i, "position", [&] { return readPosition(desc["position"]); }));
        if (desc.contains("rotation"))
            o.setLocalRotation(key(i, "rotation", [&] { return readRotation(desc["rotation"]); }));
        if (desc.contains("scale")) o.setLocalScale(key(i, "scale", [&] { return readScale(desc["scale"]); }));
        if (desc.contains("size")) o.setSize(key(i, "size", [&] { return readSize(desc["size"]); }));
        if (desc.contains("active")) {
            bool on = key(i, "active", [&] {
                bool b = true;
                readField(desc["active"], b, *this);
                return b;
            });
            o.setActive(on);
        }
        if (desc.contains("components")) createComponents(i);
        if (e.grid) {
            auto* layer = o.getComponent<TileLayer>();
            if (layer) layer->setGrid(std::move(*e.grid));
            e.grid.reset();
        }
    }

    void createComponents(std::size_t i) {
        Entry& e = entries_[i];
        const Json& list = e.data()["components"];
        if (!list.is_array()) failKey(i, "components", "expected a list, found " + jsonKind(list));
        componentCount_ += list.size();
        if (componentCount_ > maxComponents)
            failKey(i, "components", "the scene would have more than " + std::to_string(maxComponents) + " components");
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Json& c = list[k];
            std::string at = "components[" + std::to_string(k) + "]";
            if (!c.is_object()) fail(i, "", at, false, "expected a component {\"type\": ...}, found " + jsonKind(c));
            if (!c.contains("type")) fail(i, "", at, false, "\"type\" is missing");
            if (!c["type"].is_string()) fail(i, "", at, false, "\"type\" must be a text, found " + jsonKind(c["type"]));
            std::string type = c["type"].get<std::string>();
            const TypeInfo* info = Registry::get().byName(type);
            if (!info || info->isRecord || !info->make) fail(i, type, "", false, "unknown component type");
            Component& made = e.object->attach(info->make());
            e.components.push_back({&c, &made});
        }
    }

    // ---- references and parents ----

    std::size_t resolveIndex(const std::string& ref) const {
        // Map references skip the scopes, as their number already tells which use of a map is
        // meant. Without a match the ordinary search goes on.
        if (!ref.empty() && ref[0] == mapRefMark) {
            if (auto it = mapRefs_.find(ref); it != mapRefs_.end()) return it->second;
        }
        // Goes outwards, and within a scope ids win over names. A name in the prefab's copy hides
        // an id of the same text in the scene, and a name used twice in the nearer scope throws
        // instead of looking further out.
        for (int s = currentScope_; s >= 0; s = scopes_[static_cast<std::size_t>(s)].outer) {
            const Scope& scope = scopes_[static_cast<std::size_t>(s)];
            if (auto it = scope.ids.find(ref); it != scope.ids.end()) return it->second;
            if (auto it = scope.names.find(ref); it != scope.names.end()) {
                if (it->second.count > 1)
                    throw BindError(quote(ref) + " is ambiguous: " + std::to_string(it->second.count) +
                                    " objects have this name and none has it as its id; give the one meant an \"id\"");
                return it->second.first;
            }
        }
        throw BindError("no object has the id or name " + quote(ref));
    }

    void resolveParent(std::size_t i) {
        Entry& e = entries_[i];
        const Json& desc = e.data();
        if (e.mapHost >= 0) {
            e.parent = e.mapHost;
            if (entries_[static_cast<std::size_t>(e.mapHost)].object->layer() != e.object->layer())
                fail(i, "", "", false, "a map belongs on a world object, not a UI object");
            return;
        }
        if (!desc.contains("parent") || desc["parent"].is_null()) return;
        std::size_t p = key(i, "parent", [&] { return resolveIndex(text(desc["parent"])); });
        e.parent = static_cast<int>(p);
        GameObject& parent = *entries_[p].object;
        if (parent.layer() != e.object->layer())
            failKey(i, "parent",
                    "the parent " + quote(parent.name()) + " is on the other layer (world and ui objects do not mix)");
    }

    // Cycles and depth in one walk: each object is visited once, whatever the shape of the tree.
    void checkParentChains() {
        constexpr int unknown = -1, walking = -2;
        std::vector<int> depth(entries_.size(), unknown);
        std::vector<std::size_t> path;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            path.clear();
            int at = static_cast<int>(i);
            while (at >= 0 && depth[static_cast<std::size_t>(at)] == unknown) {
                depth[static_cast<std::size_t>(at)] = walking;
                path.push_back(static_cast<std::size_t>(at));
                at = entries_[static_cast<std::size_t>(at)].parent;
            }
            if (at >= 0 && depth[static_cast<std::size_t>(at)] == walking)
                failCycle(path, static_cast<std::size_t>(at));
            int d = at < 0 ? 0 : depth[static_cast<std::size_t>(at)] + 1;
            for (auto it = path.rbegin(); it != path.rend(); ++it) depth[*it] = d++;
        }
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (depth[i] > maxDepth)
                failKey(i, "parent", "more than " + std::to_string(maxDepth) + " parents above this object");
    }

    [[noreturn]] void failCycle(const std::vector<std::size_t>& path, std::size_t entered) const {
        // Named from its first object in the file, the same whichever object the walk began at.
        std::size_t start = entered;
        for (auto it = std::find(path.begin(), path.end(), entered); it != path.end(); ++it)
            start = std::min(start, *it);
        std::string chain = quote(entries_[start].object->name());
        std::size_t at = start;
        do {
            at = static_cast<std::size_t>(entries_[at].parent);
            chain += " -> " + quote(entries_[at].object->name());
        } while (at != start);
        failKey(start, "parent", "parent cycle " + chain);
    }

    void applyParent(std::size_t i) {
        Entry& e = entries_[i];
        // Positions in the file are local to the parent, so the local transform is kept.
        if (e.parent >= 0) e.object->setParent(entries_[static_cast<std::size_t>(e.parent)].object, false);
    }

    // Each key may be sane while the parents' scales and positions multiply past what the world
    // can hold.
    void checkWorldPlace(std::size_t i) {
        GameObject& o = *entries_[i].object;
        Vec3 p = o.position();
        for (float c : {p.x, p.y, p.z})
            if (!(std::abs(c) <= worldLimit))
                failKey(i, "position",
                        "with its parents' positions and scales, the object is beyond " +
                            std::to_string(static_cast<int>(worldLimit)) + " units from the centre");
        Vec3 s = o.lossyScale();
        for (float c : {s.x, s.y, s.z})
            if (!(std::abs(c) >= 1e-6f && std::abs(c) <= 1e6f))
                failKey(i, "scale", "with its parents' scales, the object's scale is beyond 0.000001 to 1000000");
    }

    // ---- fields ----

    void bindComponents(std::size_t i) {
        Entry& e = entries_[i];
        for (std::size_t k = 0; k < e.components.size(); ++k) {
            auto [desc, component] = e.components[k];
            const std::string type = (*desc)["type"].get<std::string>();
            // The lookup cannot come back empty: createComponents has already refused unknown
            // types.
            const TypeInfo& info = *Registry::get().byName(type);
            for (auto& [field, value] : desc->items()) {
                if (field == "type") continue;
                bool fromMade = e.overriddenFields.count({k, field}) > 0;
                // An overridden field speaks in the names of the file that overrode it; the
                // component's other fields use the prefab's own.
                currentScope_ = fromMade ? e.outer : e.scope;
                bindField(i, fromMade, type, info, *component, field, value);
            }
        }
    }

    void bindField(std::size_t i, bool fromMade, const std::string& type, const TypeInfo& info, Component& c,
                   const std::string& field, const Json& value) {
        const FieldInfo* f = info.field(field);
        auto* behaviour = dynamic_cast<Behaviour*>(&c);
        if (!f && !(field == "enabled" && behaviour)) {
            std::string known;
            for (auto& fi : info.fields) known += (known.empty() ? "" : ", ") + fi.name;
            if (behaviour) known += (known.empty() ? "" : ", ") + std::string("enabled");
            fail(i, type, "", fromMade,
                 "unknown field " + quote(field) + (known.empty() ? " (it has no fields)" : " (known: " + known + ")"));
        }
        checkSize(i, fromMade, type, field, value);
        try {
            // Every behaviour has the enabled flag, whether or not its type names it.
            if (!f)
                readField(value, behaviour->enabled, *this);
            else
                f->bind(&c, value, *this);
        } catch (const BindError& err) {
            fail(i, type, field, fromMade, err.what());
        } catch (const Json::exception& err) {
            fail(i, type, field, fromMade, err.what());
        }
    }

    // Checked before binding: a prefab's 100,000 frames would be copied into each object made from it.
    void checkSize(std::size_t i, bool fromMade, const std::string& type, const std::string& field,
                   const Json& value) const {
        if (value.is_array() && value.size() > maxListItems)
            fail(i, type, field, fromMade,
                 "a list of " + std::to_string(value.size()) + " items; a field holds at most " +
                     std::to_string(maxListItems));
        if (value.is_string() && value.get_ref<const std::string&>().size() > UiText::maxTextBytes)
            fail(i, type, field, fromMade,
                 "a text of " + std::to_string(value.get_ref<const std::string&>().size()) +
                     " bytes; a field holds at most " + std::to_string(UiText::maxTextBytes));
    }

    // A label whose characters the font lacks shows empty boxes: worth a line, not a refused scene,
    // since the rest of it reads.
    void checkGlyphs(std::size_t i) const {
        const Entry& e = entries_[i];
        for (std::size_t k = 0; k < e.components.size(); ++k) {
            auto* label = dynamic_cast<const UiText*>(e.components[k].second);
            if (!label) continue;
            std::u32string missing = missingGlyphs(label->text);
            if (missing.empty()) continue;
            std::string chars;
            for (char32_t c : missing) chars += (chars.empty() ? "" : ", ") + describeCharacter(c);
            bool fromMade = e.overriddenFields.count({k, "text"}) > 0;
            log(place(whereOf(i, fromMade), "UiText", "text") + ": the font has no " + chars +
                "; it is drawn as an empty box");
        }
    }

    struct Opening {
        std::string path;
        const std::string* shown;
    };

    Scene& scene_;
    std::set<std::string> files_;  // names of the scene file and the prefab files, for messages
    const std::string* file_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<Scope> scopes_;
    int currentScope_ = 0;
    std::vector<Opening> opening_;  // prefabs being unfolded, outermost first
    std::unordered_map<std::string, std::unique_ptr<Json>> prefabs_;
    std::deque<Json> mapDescs_;  // the scene-file objects the maps' pieces became; never moved
    std::unordered_map<std::string, std::size_t> mapRefs_;
    std::vector<std::string> openMaps_;
    int mapCount_ = 0;
    std::size_t componentCount_ = 0;
};

}  // namespace

// Types are registered before the loader runs, as it looks components up in the Registry. The
// loader is a temporary: its documents and entries are gone when this returns.
void loadSceneText(Scene& scene, const std::string& text, const std::string& fileName) {
    registerEngineTypes();
    SceneFileLoader(scene, fileName).load(text);
}

// The file is read in full before the scene is touched, so one that cannot be read leaves the
// scene as it was.
void loadSceneFile(Scene& scene, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneFileError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SceneFileError(path + ": cannot be read");
    loadSceneText(scene, text.str(), path);
}

}  // namespace engine
