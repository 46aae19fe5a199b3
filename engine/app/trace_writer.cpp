#include "engine/app/trace_writer.h"

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/app/engine.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
// Float noise (0.016666666977107525) makes traces hard to read and to compare by eye; these
// steps are far finer than anything a player could tell apart.
// Dividing by the exact power of ten gives the double nearest the decimal, which prints short.
double rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }

using Line = nlohmann::ordered_json;

// Texts and pictures as the frame shows them, compared with the last frame's. Game code sets
// labels and sprites straight through their fields, so looking is the one way to see them all.
// A level has thousands of components and is looked at every frame: what each component is
// (found by dynamic_cast) and what it showed last are kept in one table, updated in place.
class SceneWatch : public SceneSystem {
public:
    SceneWatch(Scene& scene, std::function<void(Line)> write, std::function<void()> drawn)
        : scene_(scene), write_(std::move(write)), drawn_(std::move(drawn)) {
        look(false);
    }
    void draw() override {
        look(true);
        drawn_();
    }

private:
    // The object's id tells a new component apart from an old one at a reused address.
    using Key = std::pair<std::uint64_t, const Component*>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.first) ^ (std::hash<const Component*>()(k.second) * 31);
        }
    };
    struct Text {
        bool secret = false;  // a password field: `value` is its length
        std::string value;
    };
    struct Picture {
        SpriteImage image;
        std::string source;
    };
    // A sprite drawing's colour, as a player tells it apart (the skin and hair tints of the player).
    struct Tint {
        Color color;
        friend bool operator==(const Tint& a, const Tint& b) {
            const auto close = [](float x, float y) { return rounded(x, 1000) == rounded(y, 1000); };
            return close(a.color.r, b.color.r) && close(a.color.g, b.color.g) && close(a.color.b, b.color.b) &&
                   close(a.color.a, b.color.a);
        }
    };
    enum class Kind { other, text, field, image, sprite, focus };
    // What a component showed, each part with the look that last saw it: a part the previous look
    // did not see is new, and its first non-empty value is reported.
    struct Entry {
        const std::type_info* type = nullptr;
        Kind kind = Kind::other;
        std::uint64_t seen = 0;
        Text text;
        std::uint64_t textSeen = 0;
        Picture picture;
        std::uint64_t pictureSeen = 0;
        Tint tint;
        std::uint64_t tintSeen = 0;
    };

    static Kind kindOf(const Component& c) {
        if (dynamic_cast<const UiText*>(&c)) return Kind::text;
        if (dynamic_cast<const InputField*>(&c)) return Kind::field;
        if (dynamic_cast<const UiImage*>(&c)) return Kind::image;
        if (dynamic_cast<const SpriteRenderer*>(&c)) return Kind::sprite;
        if (dynamic_cast<const KeyFocus*>(&c)) return Kind::focus;
        return Kind::other;
    }

    void look(bool report) {
        ++looks_;
        std::size_t seen = 0;
        for (auto& o : scene_.objects()) {
            if (o->isDestroyed()) continue;
            for (auto& c : o->components()) {
                Entry& e = entry(seen++, Key{o->id(), c.get()});
                e.seen = looks_;
                // Another kind of component may have come at the same address.
                const Component& component = *c;
                if (const std::type_info* type = &typeid(component); type != e.type) {
                    e.type = type;
                    e.kind = kindOf(component);
                }
                switch (e.kind) {
                    case Kind::text:
                        seeText(e, *o, false, static_cast<const UiText&>(*c).text, report);
                        break;
                    case Kind::field: {
                        const auto& f = static_cast<const InputField&>(*c);
                        if (f.password)
                            seeText(e, *o, true, std::to_string(utf8Length(f.text())), report);
                        else
                            seeText(e, *o, false, f.displayText(), report);
                        break;
                    }
                    case Kind::image:
                        seePicture(e, *o, static_cast<const UiImage&>(*c).sprite, report);
                        break;
                    case Kind::sprite: {
                        const auto& s = static_cast<const SpriteRenderer&>(*c);
                        seePicture(e, *o, s.sprite, report);
                        seeTint(e, *o, Tint{s.color}, report);
                        break;
                    }
                    case Kind::focus:
                        seeFocus(e, *o, static_cast<const KeyFocus&>(*c), report);
                        break;
                    case Kind::other:
                        break;
                }
            }
        }
        order_.resize(seen);
        if (entries_.size() > seen) std::erase_if(entries_, [&](const auto& kv) { return kv.second.seen != looks_; });
    }

    // The components come in the same order frame after frame: the n-th one is most often the
    // last look's n-th, and the table is searched only when it is not.
    Entry& entry(std::size_t n, const Key& key) {
        if (n < order_.size() && order_[n].first == key) return *order_[n].second;
        Entry& e = entries_[key];
        if (n >= order_.size()) order_.resize(n + 1);
        order_[n] = {key, &e};
        return e;
    }

    // Whether the previous look saw this part; from now on this one has.
    bool known(std::uint64_t& partSeen) const {
        const bool before = partSeen + 1 == looks_;
        partSeen = looks_;
        return before;
    }

    void seeText(Entry& e, const GameObject& o, bool secret, const std::string& value, bool report) {
        const bool wasKnown = known(e.textSeen);
        const bool changed = wasKnown ? e.text.secret != secret || e.text.value != value : secret || !value.empty();
        if (!wasKnown || changed) e.text = Text{secret, value};
        if (report && changed) write_(line(o, e.text));
    }

    // The control the keys' ring is round, by name; null when the ring is hidden.
    void seeFocus(Entry& e, const GameObject& o, const KeyFocus& keys, bool report) {
        const GameObject* over = keys.shown();
        const std::string name = over ? over->name() : "";
        const bool changed = known(e.textSeen) ? e.text.value != name : !name.empty();
        e.text = Text{false, name};
        if (!report || !changed) return;
        Line l{{"kind", "focus"}, {"object", o.name()}};
        if (name.empty())
            l["control"] = nullptr;
        else
            l["control"] = name;
        write_(std::move(l));
    }

    void seePicture(Entry& e, const GameObject& o, const Sprite& sprite, bool report) {
        const bool wasKnown = known(e.pictureSeen);
        const bool changed =
            wasKnown ? !(e.picture.image == sprite.image && e.picture.source == sprite.source) : !!sprite.image;
        if (!wasKnown || changed) e.picture = Picture{sprite.image, sprite.source};
        if (report && changed) write_(line(o, e.picture));
    }

    void seeTint(Entry& e, const GameObject& o, Tint now, bool report) {
        const bool changed = known(e.tintSeen) ? !(e.tint == now) : !empty(now);
        // Kept every frame, as before: a colour drifting slowly is compared frame to frame.
        e.tint = now;
        if (report && changed) write_(line(o, now));
    }

    // New sprite drawings in their plain colour say nothing.
    static bool empty(const Tint& t) { return t == Tint{Color{1, 1, 1, 1}}; }

    static Line line(const GameObject& o, const Text& t) {
        Line l{{"kind", "text"}, {"object", o.name()}};
        if (t.secret)
            l["length"] = std::stoi(t.value);
        else
            l["text"] = t.value;
        return l;
    }
    static Line line(const GameObject& o, const Picture& p) {
        Line l{{"kind", "image"}, {"object", o.name()}};
        if (p.image && !p.source.empty())
            l["picture"] = p.source;
        else
            l["picture"] = nullptr;
        return l;
    }

    static Line line(const GameObject& o, const Tint& t) {
        return Line{
            {"kind", "tint"},
            {"object", o.name()},
            {"color",
             {rounded(t.color.r, 1000), rounded(t.color.g, 1000), rounded(t.color.b, 1000), rounded(t.color.a, 1000)}}};
    }

    Scene& scene_;
    std::function<void(Line)> write_;
    std::function<void()> drawn_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The last look's components in order, with their entries (which stay where they are in the
    // table until they are erased, and only entries the last look did not see are).
    std::vector<std::pair<Key, Entry*>> order_;
    // From 1, so that a part no look has seen yet (0) is never taken for one the last look saw.
    std::uint64_t looks_ = 1;
};

}  // namespace

TraceWriter::TraceWriter(const std::string& path) : out_(path) {
    logListener_ = addLogListener([this](const std::string& line) { write({{"kind", "log"}, {"text", line}}); });
    // Volumes to three places: a float's last digits are noise to whoever reads the trace.
    const auto rounded = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    soundListener_ = addSoundListener([this, rounded](const SoundEvent& e) {
        Line l{{"kind", "sound"},
               {"object", e.object},
               {"clip", e.clip},
               {"action", e.play ? "play" : "stop"},
               {"loop", e.loop}};
        // Full volume, by far the most common, is left unsaid.
        if (e.play && e.volume < 1) l["volume"] = rounded(e.volume);
        write(std::move(l));
    });
    volumeListener_ = addVolumeListener([this, rounded](const SoundEvent& e) {
        write({{"kind", "sound"},
               {"object", e.object},
               {"clip", e.clip},
               {"action", "volume"},
               {"volume", rounded(e.volume)}});
    });
    settingsListener_ = addSettingsListener([this](const std::string& key, const SettingValue& value) {
        Line l{{"kind", "setting"}, {"key", key}};
        // Nothing the game stores is a password today; should one ever be, it stays out.
        if (!isSecretField(key)) std::visit([&](const auto& v) { l["value"] = v; }, value);
        write(std::move(l));
    });
    httpListener_ = addHttpListener([this](const HttpEvent& e) {
        Line l{{"kind", "http"}, {"phase", e.reply ? "reply" : "request"}, {"method", e.method}, {"path", e.path}};
        if (e.reply) {
            l["status"] = e.status;
        } else if (e.method == "POST") {
            l["fields"] = Line::array();
            for (auto& [name, value] : e.fields) l["fields"].push_back({name, value});
        }
        write(std::move(l));
    });
}

TraceWriter::~TraceWriter() {
    removeLogListener(logListener_);
    removeSoundListener(soundListener_);
    removeVolumeListener(volumeListener_);
    removeSettingsListener(settingsListener_);
    removeHttpListener(httpListener_);
}

void TraceWriter::sceneLoaded(const nlohmann::json& which) { write({{"kind", "scene"}, {"scene", which}}); }

void TraceWriter::watchActive(Scene& scene) {
    scene.activeListener = [this](GameObject& o, bool active) {
        write({{"kind", "active"}, {"object", o.name()}, {"active", active}});
    };
    scene.addSystem(std::make_unique<SceneWatch>(
        scene, [this](Line l) { write(std::move(l)); }, [this] { frameDrawn(); }));
}

void TraceWriter::positions(const Scene& scene, const std::vector<std::string>& names) {
    for (auto& name : names) {
        nlohmann::ordered_json line{{"kind", "position"}, {"object", name}};
        if (GameObject* o = scene.findAny(name)) {
            Vec3 p = o->position();
            line["x"] = rounded(p.x, 1e4);
            line["y"] = rounded(p.y, 1e4);
        } else {
            line["x"] = nullptr;
            line["y"] = nullptr;
        }
        write(std::move(line));
    }
}

void TraceWriter::write(nlohmann::ordered_json line) {
    // The run's clock, not the scene's: it goes on across scene loads and is the one the input
    // script's times are on. A load belongs to the new scene's first frame.
    const Engine* eng = Engine::current();
    std::int64_t frame = eng ? eng->traceFrame() : 0;
    double t = eng ? eng->runClock().time() : 0;
    nlohmann::ordered_json full{{"frame", frame}, {"t", rounded(t, 1e6)}};
    for (auto& [k, v] : line.items()) full[k] = v;
    // A broken byte in a log line must not end the run: it is written as U+FFFD.
    std::string text = full.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    out_.append(text);
}

void TraceWriter::flush() { out_.flush(); }

void TraceWriter::frameDrawn() { out_.flushIfDue(); }

}  // namespace engine
