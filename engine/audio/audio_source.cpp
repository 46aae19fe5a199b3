#include "engine/audio/audio_source.h"

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"

namespace engine {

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

void AudioSource::report(bool play) const { notifySound({gameObject().name(), clip.name(), play, loop}); }

void AudioSource::play() {
    report(true);
    if (clip) audioBackend().play(voice(), clip.path, loop, volume);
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
    volume = v;
    if (hasVoice()) audioBackend().setVolume(voice_, v);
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
