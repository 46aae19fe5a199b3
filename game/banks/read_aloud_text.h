#pragma once
// What a read-aloud clip says, and the clip's file name. The build makes the clips from the banks
// (tools/bankmedia) and the panels find them from the words they show, so both sides compose the
// words here, and a clip's name comes from its words alone:
//   readAloudClip(readAloudText(question, spoken answers))  a question (a multiple choice's with
//                                                           its answers, in the order written)
//   readAloudClip(readAloudText(explanation))               the explanation after the answer
//   readAloudClip(readAloudText(choice.spoken()))           an answer, piece or target that has
//                                                           a word to say (its `say`, else its text)
//   readAloudClip(readAloudText(question)), answerOrdinal(i)  a multiple choice read in the order
//                                                           its panel dealt the answers
// A clip is named by a hash of its words: a changed text gets a new clip, an old clip never
// speaks for a new question, and the same words anywhere are one clip. How espeak-ng is told to
// say a word (pronunciation.h) leaves the name alone.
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
