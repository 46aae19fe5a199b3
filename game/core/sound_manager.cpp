/*
 * Plays and stops a scene's clips by their index in soundList, which the scene data fills through
 * the registration below. Both calls go through element(), so a bad index costs a log line and no
 * sound.
 */
#include "game/core/sound_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/core/sound_preferences.h"

namespace {
// The record is registered before the component whose list is made of it; && keeps that order and
// skips the component if the record fails.
const bool registered = engine::registerRecord<SoundElements>("SoundElements",
                                                              [](auto& t) {
                                                                  t.field("soundName", &SoundElements::soundName);
                                                                  t.field("sound", &SoundElements::sound);
                                                              }) &&
                        engine::registerComponent<SoundManager>("SoundManager", [](auto& t) {
                            t.field("soundList", &SoundManager::soundList);
                            t.method("stopSound", &SoundManager::stopSound);
                        });
}  // namespace

void SoundManager::awake() { SoundPreferences::follow(); }

SoundElements* SoundManager::element(int index) {
    // A designer's list that is too short must not take the game down; say so once per call.
    if (index < 0 || index >= static_cast<int>(soundList.size()) || !soundList[static_cast<std::size_t>(index)].sound) {
        engine::log("sound " + std::to_string(index) + " is not in the sound list");
        return nullptr;
    }
    return &soundList[static_cast<std::size_t>(index)];
}

void SoundManager::playSound(int index, bool loop) {
    SoundElements* e = element(index);
    if (!e) return;
    e->sound->play();
    if (loop) e->sound->setLoop(true);
}

void SoundManager::stopSound(int index) {
    SoundElements* e = element(index);
    if (!e) return;
    e->sound->stop();
}
