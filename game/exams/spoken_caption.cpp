/*
 * Times a caption against the clip being read. say() sets the words and starts a countdown from
 * the clip's length; each update() runs it down, clears the words once it ends, and has show()
 * switch the plate. Where no length can be found, the countdown stays negative and the audio
 * source's own playing decides.
 */
#include "game/exams/spoken_caption.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/audio/audio_source.h"
#include "engine/audio/wav_duration.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/ui/ui_text.h"

namespace {
const bool registered = engine::registerComponent<SpokenCaption>("SpokenCaption", [](auto& t) {
    t.field("voice", &SpokenCaption::voice);
    t.field("plate", &SpokenCaption::plate);
    t.field("text", &SpokenCaption::text);
    t.field("panels", &SpokenCaption::panels);
});

// The web page packs an empty stand-in under each clip's name and lists the sound's length in
// its manifest; the desktop has the clip itself.
float clipSeconds(const engine::AudioClip& clip) {
    if (std::optional<double> length = engine::wavDuration(clip.path)) return static_cast<float>(*length);
    // Read once, on the first clip that needs it. Parsing is told not to throw, so a broken
    // manifest becomes a non-object and the length comes out as -1.
    static const nlohmann::json manifest = [] {
        std::optional<std::string> path = engine::findAsset("media.json");
        if (!path) return nlohmann::json::object();
        std::ifstream in(*path);
        return nlohmann::json::parse(in, nullptr, false);
    }();
    if (!manifest.is_object() || !manifest.contains("clips")) return -1;
    const nlohmann::json& entry = manifest["clips"].value(clip.path, nlohmann::json::object());
    return entry.is_object() && entry.contains("seconds") ? entry["seconds"].get<float>() : -1.0f;
}
}  // namespace

void SpokenCaption::awake() {
    // Claims to be shown so that show(false) passes its no-change test and really switches the
    // plate off.
    shown_ = true;
    show(false);
}

void SpokenCaption::say(const std::string& words, const engine::AudioClip& clip) {
    if (text) text->text = words;
    left_ = clipSeconds(clip);
}

void SpokenCaption::update() {
    bool heard = false;
    if (left_ >= 0) {
        // Stops at 0, since a negative value would mean an unknown length. The countdown runs on
        // even while a panel covers the caption.
        left_ = std::max(0.0f, left_ - engine::frameTime());
        heard = left_ > 0;
    } else {
        heard = voice && voice->isPlaying();
    }
    if (!heard && text) text->text.clear();
    const bool covered = std::any_of(panels.begin(), panels.end(),
                                     [](const engine::ObjectRef& p) { return p && p->activeInHierarchy(); });
    show(heard && !covered && text && !text->text.empty());
}

void SpokenCaption::show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    if (plate) plate->setActive(on);
}
