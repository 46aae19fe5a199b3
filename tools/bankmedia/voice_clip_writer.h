#pragma once
// Speaks texts into WAV clips with espeak-ng's Turkish voice. A clip is named by a hash of its
// words (readAloudClip), so one already made is kept and only new texts are spoken.
#include <set>
#include <string>

class VoiceClipWriter {
public:
    // Makes assetsDir/voices/<hash>.wav for every text that has no clip yet and removes the clips
    // of texts no bank has any more. Throws std::runtime_error when espeak-ng cannot be run.
    void write(const std::set<std::string>& texts, const std::string& assetsDir);

private:
    // One espeak-ng run per clip, a few at a time.
    void speak(const std::string& text, const std::string& clip);
    void waitAll();

    std::set<int> running_;
};
