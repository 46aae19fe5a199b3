/*
 * Turns four stored settings into the volumes of two audio groups, a switch and a level for each.
 * A listener reruns the whole calculation when one of the four is written.
 */
#include "game/core/sound_preferences.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_bus.h"
#include "engine/io/settings_store.h"
#include "game/core/preferences.h"

namespace SoundPreferences {

float groupVolume(int on, int volume) {
    // With the switch on, 50 gives 0.5 and 150 is clamped to give 1; with it off the result is 0
    // whatever the volume.
    return on == 0 ? 0.0f : static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
}

void apply() {
    const engine::SettingsStore& s = engine::settings();
    engine::setBusVolume(engine::AudioBus::effects,
                         groupVolume(s.getInt(Preferences::effectsOn, Preferences::effectsOnDefault),
                                     s.getInt(Preferences::effectsVolume, Preferences::effectsVolumeDefault)));
    engine::setBusVolume(engine::AudioBus::music,
                         groupVolume(s.getInt(Preferences::musicOn, Preferences::musicOnDefault),
                                     s.getInt(Preferences::musicVolume, Preferences::musicVolumeDefault)));
}

void follow() {
    // One listener for the whole run: scenes come and go, the settings stay the player's.
    static const int listener = engine::addSettingsListener([](const std::string& key, const engine::SettingValue&) {
        if (key == Preferences::effectsOn || key == Preferences::effectsVolume || key == Preferences::musicOn ||
            key == Preferences::musicVolume)
            apply();
    });
    (void)listener;
    // Runs on each call, while the static above is set up on the first call only, so waking
    // another scene adds no second listener.
    apply();
}

}  // namespace SoundPreferences
