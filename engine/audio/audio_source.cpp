#include "engine/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// Every source that exists, so that a group's volume reaches those already playing.
std::vector<AudioSource*>& allSources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() { allSources().push_back(this); }

AudioSource::~AudioSource() { std::erase(allSources(), this); }

float AudioSource::heardVolume() const { return std::clamp(volume, 0.0f, 1.0f) * busVolume(bus); }

void AudioSource::busVolumeChanged(AudioBus bus) {
    // A group's previous volume is gone by now; what counts is whether each source's changed.
    for (AudioSource* s : std::vector<AudioSource*>(allSources())) {
        if (s->bus == bus) s->applyVolume(-1);
    }
}

void AudioSource::applyVolume(float heardBefore) {
    if (!hasVoice()) return;
    const float heard = heardVolume();
    audioBackend().setVolume(voice_, heard);
    if (heard != heardBefore && isPlaying()) {
        notifyVolume({attached() ? gameObject().name() : "", clip.name(), true, loop, heard});
    }
}

bool AudioSource::hasVoice() const { return epoch_ != 0 && epoch_ == audioBackendEpoch(); }

int AudioSource::voice() {
    // The app may swap backends (headless to sound card, or back): a voice only means something
    // to the backend that made it, and the old one may be gone, so it is not asked to free it.
    if (!hasVoice()) {
        epoch_ = audioBackendEpoch();
        voice_ = audioBackend().createVoice();
    }
    return voice_;
}

void AudioSource::report(bool play) const {
    notifySound({gameObject().name(), clip.name(), play, loop, heardVolume()});
}

void AudioSource::play() {
    report(true);
    if (clip) audioBackend().play(voice(), clip.path, loop, heardVolume());
}

void AudioSource::stop() {
    // Stopping a silent source is nothing a player could hear, so nothing is reported.
    if (!isPlaying()) return;
    report(false);
    audioBackend().stop(voice_);
}

bool AudioSource::isPlaying() const { return hasVoice() && audioBackend().isPlaying(voice_); }

void AudioSource::setLoop(bool on) {
    loop = on;
    if (hasVoice()) audioBackend().setLoop(voice_, on);
}

void AudioSource::setVolume(float v) {
    const float before = heardVolume();
    volume = v;
    applyVolume(before);
}

void AudioSource::onActivated() {
    if (playOnAwake) play();
}

void AudioSource::onDeactivated() {
    if (isPlaying()) audioBackend().stop(voice_);
}

void AudioSource::onDetached() {
    if (hasVoice()) audioBackend().destroyVoice(voice_);
    epoch_ = 0;
}

}  // namespace engine
