/*
 * Turns one question bank into two flat lists, the pictures it names and the texts to be spoken,
 * and compares both with a folder of built assets. bankPictures and bankVoices walk the bank kind
 * by kind and give each entry the question's name, the field and the value. checkBankMedia goes
 * through both lists, derives a file name from each value and reports the ones that are not on
 * disk. No state is kept between calls.
 */
#include "game/banks/bank_media.h"

#include <filesystem>
#include <initializer_list>
#include <utility>

#include "game/banks/bank_picture.h"
#include "game/banks/read_aloud_text.h"

namespace {

// As the bank reader names a question, so a teacher finds it the same way in every finding.
std::string questionName(const char* kind, std::size_t i, const std::string& question) {
    // The name counts from 1 although i counts from 0: i = 1 gives "multipleChoice 2". The indexes
    // in field names, such as pieces[1], stay counted from 0.
    return std::string(kind) + " " + std::to_string(i + 1) + " (\"" + question + "\")";
}

// Adds one entry per non-empty picture in a list of choices. An empty one is skipped without
// renumbering the rest, so with a gap at index 1 the fields are pieces[0] and pieces[2].
void addList(std::vector<BankMediaUse>& out, const std::string& where, const char* field,
             const std::vector<BankChoice>& choices) {
    const std::vector<std::string> pictures = choicePictures(choices);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!pictures[i].empty())
            out.push_back({where, std::string(field) + "[" + std::to_string(i) + "]", pictures[i]});
}

}  // namespace

// A picture used by two questions is listed twice, because each entry has to lead back to its own
// place in the bank.
std::vector<BankMediaUse> bankPictures(const QuestionBank& bank) {
    std::vector<BankMediaUse> out;
    for (std::size_t i = 0; i < bank.multipleChoice.size(); ++i) {
        const BankMultipleChoice& q = bank.multipleChoice[i];
        if (!q.picture.empty()) out.push_back({questionName("multipleChoice", i, q.question), "picture", q.picture});
        addList(out, questionName("multipleChoice", i, q.question), "answers", q.answers);
    }
    for (std::size_t i = 0; i < bank.gapFill.size(); ++i)
        addList(out, questionName("gapFill", i, bank.gapFill[i].question), "pieces", bank.gapFill[i].pieces);
    for (std::size_t i = 0; i < bank.dragAndDrop.size(); ++i) {
        const BankDragAndDrop& q = bank.dragAndDrop[i];
        addList(out, questionName("dragAndDrop", i, q.question), "pieces", q.pieces);
        addList(out, questionName("dragAndDrop", i, q.question), "targets", q.targets);
    }
    return out;
}

// Repeated words are not merged here. A multiple choice with three answers that all speak and an
// explanation gives 1 + 3 + 1 entries through add, then the question alone and three ordinals: 9
// in all.
std::vector<BankMediaUse> bankVoices(const QuestionBank& bank) {
    using Lists = std::initializer_list<std::pair<const char*, const std::vector<BankChoice>*>>;
    std::vector<BankMediaUse> out;
    // The question, then each answer, piece and target that has a word to say, each said alone so
    // the panel can play it when the child asks, then what is said after the answer.
    auto add = [&](const char* kind, std::size_t i, const BankQuestion& q, std::string questionWords, Lists lists) {
        const std::string where = questionName(kind, i, q.question);
        out.push_back({where, "question", std::move(questionWords)});
        // A choice with nothing to say gets no entry, yet the choices after it keep their index in
        // the bank's own list.
        for (const auto& [field, choices] : lists)
            for (std::size_t c = 0; c < choices->size(); ++c)
                if (!(*choices)[c].spoken().empty())
                    out.push_back({where, std::string(field) + "[" + std::to_string(c) + "]",
                                   readAloudText((*choices)[c].spoken())});
        if (!q.explanation.empty()) out.push_back({where, "explanation", readAloudText(q.explanation)});
    };
    for (std::size_t i = 0; i < bank.multipleChoice.size(); ++i) {
        const BankMultipleChoice& q = bank.multipleChoice[i];
        add("multipleChoice", i, q, readAloudText(q.question, choiceSpoken(q.answers)), {{"answers", &q.answers}});
        // The panel deals the answers onto its buttons in an order of its own and reads them in
        // that order: the question alone, then each answer's number and its word.
        const std::string where = questionName("multipleChoice", i, q.question);
        out.push_back({where, "question", readAloudText(q.question)});
        // An ordinal depends on the position alone and not on the answer's content, so the field
        // carries no index and questions share these words.
        for (std::size_t a = 0; a < q.answers.size(); ++a)
            out.push_back({where, "answers", readAloudText(answerOrdinal(a))});
    }
    for (std::size_t i = 0; i < bank.gapFill.size(); ++i)
        add("gapFill", i, bank.gapFill[i], readAloudText(bank.gapFill[i].question),
            {{"pieces", &bank.gapFill[i].pieces}});
    for (std::size_t i = 0; i < bank.dragAndDrop.size(); ++i) {
        const BankDragAndDrop& q = bank.dragAndDrop[i];
        add("dragAndDrop", i, q, readAloudText(q.question), {{"pieces", &q.pieces}, {"targets", &q.targets}});
    }
    return out;
}

// Findings come in list order, pictures before clips, and an empty result means that each file was
// found. A missing file that several entries need is reported once for each of them, so every
// question it affects is named.
std::vector<std::string> checkBankMedia(const QuestionBank& bank, const std::string& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> findings;
    std::error_code ec;
    // With an error_code the test does not throw; a path that cannot be examined counts as
    // missing, like one that is not there.
    auto missing = [&](const std::string& file) { return !fs::is_regular_file(fs::path(assetsDir) / file, ec); };
    auto note = [&](const BankMediaUse& use, const std::string& problem) {
        findings.push_back(bank.file + ": " + use.where + ", field \"" + use.field + "\": " + problem);
    };
    for (const BankMediaUse& p : bankPictures(bank)) {
        if (!isEmojiPicture(p.value)) continue;  // a named picture is checked with the bank itself
        const std::string file = emojiPictureFile(p.value);
        if (missing(file))
            note(p, "\"" + p.value + "\" has no picture among the built assets (" + assetsDir + "/" + file +
                        " is missing: build the game again)");
    }
    for (const BankMediaUse& v : bankVoices(bank)) {
        // The file is derived from the words themselves, so a text edited since the last build may
        // ask for a clip that has not been made yet.
        const std::string file = readAloudClip(v.value);
        if (missing(file))
            note(v, "no read-aloud clip among the built assets (" + assetsDir + "/" + file +
                        " is missing: build the game again)");
    }
    return findings;
}
