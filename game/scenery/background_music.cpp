#include "game/scenery/background_music.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/core/level_events.h"
#include "game/core/panel_status_event.h"
#include "game/core/sound_preferences.h"

namespace {
const bool registered = engine::registerComponent<BackgroundMusic>("BackgroundMusic", [](auto& t) {
    t.field("music", &BackgroundMusic::music);
    t.field("duckVolume", &BackgroundMusic::duckVolume, engine::Range::between(0, 1));
    t.method("duck", &BackgroundMusic::duck);
});
}  // namespace

void BackgroundMusic::awake() {
    SoundPreferences::follow();
    if (music) ownVolume_ = music->volume;
}

void BackgroundMusic::start() {
    if (!music) {
        engine::log("BackgroundMusic on " + gameObject().name() + " has no music");
        return;
    }
    music->loop = true;
    music->play();
}

void BackgroundMusic::update() {
    if (!listening_) listening_ = listenToPanelStatus(*this, [this](bool open) { duck(open); });
}

void BackgroundMusic::onDestroy() {
    if (music) music->stop();
}

void BackgroundMusic::duck(bool examOpen) {
    if (music) music->setVolume(examOpen ? ownVolume_ * duckVolume : ownVolume_);
}
