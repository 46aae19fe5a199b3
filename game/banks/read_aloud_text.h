#pragma once
// What a question's read-aloud clip says, and the clip's file name. The build makes the clips
// from the banks (tools/bankmedia) and the speaker button finds them from the texts on the panel,
// so both sides compose the words here. A clip is named by a hash of its words: a changed text
// gets a new clip, and an old clip never speaks for a new question.
#include <cstddef>
#include <string>
#include <vector>

// The question as it is said, and for a multiple choice its answers in order
// ("Elma ne renktir? Birinci cevap: Kırmızı. İkinci cevap: Mavi. ..."). Empty answers (the hidden
// fourth one below level 5) are not said. Written signs are put in words: "____" is "boşluk",
// "7 + 5 = ?" is "7 + 5 kaç eder?", "15 - 6" is "15 eksi 6".
std::string readAloudText(const std::string& question, const std::vector<std::string>& answers = {});
// What is said before answer `index` (from 0) when the answers are read one clip at a time:
// "Birinci cevap", as inside a question's own clip; empty past the last ordinal.
std::string answerOrdinal(std::size_t index);
// The clip's file name, "<16 hex digits>.wav", and where the build puts it among the assets,
// "voices/<16 hex digits>.wav".
std::string readAloudClipName(const std::string& text);
std::string readAloudClip(const std::string& text);
