/*
 * Passes each voice call on to the page's audio functions and keeps no state of its own. The
 * number createVoice returns is the handle for the other calls. Volumes are clamped on the way,
 * and flags travel as 1 or 0.
 */
#include "engine/backend/web/web_audio_backend.h"

#include <algorithm>
#include <stdexcept>

#include "engine/io/web/web_js.h"

namespace engine {

WebAudioBackend::WebAudioBackend() {
    // WebBackend catches this while opening the canvas, logs it and goes on with no audio backend.
    if (!bilgiyolu_audio_open()) throw std::runtime_error("the browser has no Web Audio");
}

// The page's audio context lives as long as the page; the voices go with their sources.
WebAudioBackend::~WebAudioBackend() = default;

int WebAudioBackend::createVoice() { return bilgiyolu_audio_voice(); }
void WebAudioBackend::destroyVoice(int voice) { bilgiyolu_audio_destroy(voice); }

void WebAudioBackend::play(int voice, const std::string& clipPath, bool loop, float volume) {
    // A volume of 1.5 goes out as 1.
    bilgiyolu_audio_play(voice, clipPath.c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudioBackend::stop(int voice) { bilgiyolu_audio_stop(voice); }
void WebAudioBackend::setLoop(int voice, bool loop) { bilgiyolu_audio_set_loop(voice, loop ? 1 : 0); }
void WebAudioBackend::setVolume(int voice, float volume) {
    bilgiyolu_audio_set_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}
bool WebAudioBackend::isPlaying(int voice) const { return bilgiyolu_audio_playing(voice) != 0; }

}  // namespace engine
