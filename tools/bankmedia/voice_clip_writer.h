#pragma once
// Speaks texts into WAV clips with espeak-ng's Turkish voice, each word of the pronunciation list
// given as its phonemes. A clip is named by a hash of its words (readAloudClip), so one already
// made is kept and only new texts are spoken; voices/voiced.txt keeps what espeak-ng was given
// for each clip, so a clip whose words are said otherwise since (a word added to the list) is
// spoken again under the same name.
#include <set>
#include <string>

#include "game/banks/pronunciation.h"

class VoiceClipWriter {
public:
    // Makes assetsDir/voices/<hash>.wav for every text that has no clip yet, or one said
    // otherwise, and removes the clips of texts no bank has any more. Throws std::runtime_error
    // when espeak-ng cannot be run.
    void write(const std::set<std::string>& texts, const std::string& assetsDir,
               const Pronunciations& pronunciations = {});
    static constexpr const char* voicedList = "voiced.txt";

private:
    // One espeak-ng run per clip, a few at a time.
    void speak(const std::string& text, const std::string& clip);
    void waitAll();

    std::set<int> running_;
};
