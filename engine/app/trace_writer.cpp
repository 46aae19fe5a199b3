#include "engine/app/trace_writer.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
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
class SceneWatch : public SceneSystem {
public:
    SceneWatch(Scene& scene, std::function<void(Line)> write) : scene_(scene), write_(std::move(write)) { look(false); }
    void draw() override { look(true); }

private:
    // The object's id tells a new component apart from an old one at a reused address.
    using Key = std::pair<std::uint64_t, const Component*>;
    struct Text {
        bool secret = false;  // a password field: `value` is its length
        std::string value;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Picture {
        SpriteImage image;
        std::string source;
        friend bool operator==(const Picture&, const Picture&) = default;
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

    void look(bool report) {
        std::map<Key, Text> texts;
        std::map<Key, Picture> pictures;
        std::map<Key, Tint> tints;
        for (auto& o : scene_.objects()) {
            if (o->isDestroyed()) continue;
            for (auto& c : o->components()) {
                Key key{o->id(), c.get()};
                if (auto* t = dynamic_cast<const UiText*>(c.get())) {
                    see(key, *o, Text{false, t->text}, report, texts_, texts);
                } else if (auto* f = dynamic_cast<const InputField*>(c.get())) {
                    see(key, *o,
                        f->password ? Text{true, std::to_string(utf8Length(f->text()))} : Text{false, f->displayText()},
                        report, texts_, texts);
                } else if (auto* i = dynamic_cast<const UiImage*>(c.get())) {
                    see(key, *o, Picture{i->sprite.image, i->sprite.source}, report, pictures_, pictures);
                } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
                    see(key, *o, Picture{s->sprite.image, s->sprite.source}, report, pictures_, pictures);
                    see(key, *o, Tint{s->color}, report, tints_, tints);
                }
            }
        }
        texts_ = std::move(texts);
        pictures_ = std::move(pictures);
        tints_ = std::move(tints);
    }

    template <class T>
    void see(const Key& key, const GameObject& o, T now, bool report, const std::map<Key, T>& before,
             std::map<Key, T>& into) {
        auto it = before.find(key);
        bool changed = it == before.end() ? !empty(now) : !(it->second == now);
        if (report && changed) write_(line(o, now));
        into.emplace(key, std::move(now));
    }

    static bool empty(const Text& t) { return !t.secret && t.value.empty(); }
    static bool empty(const Picture& p) { return !p.image; }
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
    std::map<Key, Text> texts_;
    std::map<Key, Picture> pictures_;
    std::map<Key, Tint> tints_;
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
    scene.addSystem(std::make_unique<SceneWatch>(scene, [this](Line l) { write(std::move(l)); }));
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

}  // namespace engine
