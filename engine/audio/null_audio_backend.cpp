/*
 * Simulates playback against game time without any timer: play notes a start and an end, and
 * isPlaying compares the clock with that end whenever it is asked. Calls for unknown voices are
 * recorded too, but change no voice.
 */
#include "engine/audio/null_audio_backend.h"

#include <cmath>

#include "engine/audio/wav_duration.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {
// Game time is a sum of float frame times: a clip of exactly n frames must end on the n-th.
constexpr double timeSlack = 1e-6;
}  // namespace

int NullAudioBackend::createVoice() {
    voices_[nextVoice_] = Voice{};
    return nextVoice_++;
}

void NullAudioBackend::destroyVoice(int voice) { voices_.erase(voice); }

double NullAudioBackend::clipLength(const std::string& path) {
    if (auto it = lengths_.find(path); it != lengths_.end()) return it->second;
    std::optional<double> d = wavDuration(path);
    if (!d) log("cannot read the length of the sound \"" + path + "\": it counts as ended at once");
    // An unreadable file is cached with length 0, so its message is logged once per path.
    return lengths_[path] = d.value_or(0);
}

void NullAudioBackend::play(int voice, const std::string& clipPath, bool loop, float volume) {
    calls_.push_back({AudioCall::Kind::play, voice, clipPath, loop, volume});
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.startedAt = gameTime();
    v.duration = clipLength(clipPath);
    // A loop has no end until setLoop switches it off.
    v.endsAt = loop ? std::nullopt : std::optional<double>(v.startedAt + v.duration);
    v.playing = true;
}

void NullAudioBackend::stop(int voice) {
    calls_.push_back({AudioCall::Kind::stop, voice, {}, false, 1});
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.playing = false;
}

void NullAudioBackend::setLoop(int voice, bool loop) {
    calls_.push_back({AudioCall::Kind::setLoop, voice, {}, loop, 1});
    auto it = voices_.find(voice);
    // A clip that has already ended is left alone, so switching looping on does not revive it.
    if (it == voices_.end() || !isPlaying(voice)) return;
    Voice& v = it->second;
    if (loop) {
        v.endsAt.reset();
    } else if (!v.endsAt) {
        // Like a sound card: the round that is playing finishes, no new one starts.
        double rounds = v.duration > 0 ? std::floor((gameTime() - v.startedAt) / v.duration + timeSlack) + 1 : 0;
        // A 2 s loop started at 10 and switched off at 15 gives floor(2.5) + 1 = 3 rounds, so it
        // ends at 16. The slack counts a time just short of a round's end as the next round.
        v.endsAt = v.startedAt + rounds * v.duration;
    }
}

void NullAudioBackend::setVolume(int voice, float volume) {
    calls_.push_back({AudioCall::Kind::setVolume, voice, {}, false, volume});
}

bool NullAudioBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.playing) return false;
    // A 0.5 s clip started at 0 has ended at 0.4999995 already, since the slack carries the sum
    // past 0.5. A length of 0 ends at once.
    return !it->second.endsAt || gameTime() + timeSlack < *it->second.endsAt;
}

NullAudioBackend& nullAudioBackend() {
    static NullAudioBackend backend;
    return backend;
}

}  // namespace engine
