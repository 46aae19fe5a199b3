#include "engine/app/trace_writer.h"

#include <cmath>

#include "engine/app/engine.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Float noise (0.016666666977107525) makes traces hard to read and to compare by eye; these
// steps are far finer than anything a player could tell apart.
// Dividing by the exact power of ten gives the double nearest the decimal, which prints short.
double rounded(double v, double perUnit) { return std::round(v * perUnit) / perUnit; }
}  // namespace

TraceWriter::TraceWriter(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw TraceError("cannot write the trace file \"" + path + "\"");
    logListener_ = addLogListener([this](const std::string& line) { write({{"kind", "log"}, {"text", line}}); });
    soundListener_ = addSoundListener([this](const SoundEvent& e) {
        write({{"kind", "sound"},
               {"object", e.object},
               {"clip", e.clip},
               {"action", e.play ? "play" : "stop"},
               {"loop", e.loop}});
    });
}

TraceWriter::~TraceWriter() {
    removeLogListener(logListener_);
    removeSoundListener(soundListener_);
}

void TraceWriter::sceneLoaded(const nlohmann::json& which) { write({{"kind", "scene"}, {"scene", which}}); }

void TraceWriter::watchActive(Scene& scene) {
    scene.activeListener = [this](GameObject& o, bool active) {
        write({{"kind", "active"}, {"object", o.name()}, {"active", active}});
    };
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
    out_ << full.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Each line reaches the file at once, so a run that dies still leaves what it saw.
    out_.flush();
}

}  // namespace engine
