/*
 * Checks a folder of question banks and collects what is wrong as messages instead of stopping at
 * the first. checkBanks passes each well-named file to the reader, gathers its findings and adds
 * its own on names, levels, question counts and absent banks. A bank read without findings also
 * gets a balance row, which judgeBalance examines and balanceTable can print as a Markdown table.
 * Messages follow the sorted file names, with absent levels last.
 */
#include "game/banks/bank_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/banks/bank_media.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_bank_reader.h"

namespace fs = std::filesystem;

namespace {

// The name pattern and the message texts in checkBanks spell out the same range, so a change here
// must be made there too.
constexpr int firstLevel = 1;
constexpr int lastLevel = 8;

std::string checkedPicture(const std::string& picture) { return checkPicture(picture); }

std::string bankPath(const std::string& dir, int level) { return dir + "/level" + std::to_string(level) + ".json"; }

LevelBalance balanceOf(const QuestionBank& bank, int level) {
    LevelBalance b;
    b.level = level;
    b.multipleChoice = static_cast<int>(bank.multipleChoice.size());
    b.gapFill = static_cast<int>(bank.gapFill.size());
    b.dragAndDrop = static_cast<int>(bank.dragAndDrop.size());
    b.answerButtons = answersAtLevel(level);
    // Keeps each picture once, in order of first use; an empty name means the piece or question
    // has none.
    auto use = [&](const std::string& p) {
        if (!p.empty() && std::find(b.pictures.begin(), b.pictures.end(), p) == b.pictures.end())
            b.pictures.push_back(p);
    };
    for (const auto& q : bank.multipleChoice) {
        // The bank counts answers from 0 and the table counts buttons from 1: "right": 2 is button
        // 3. judgeBalance takes the 1 off again to quote the file's own number.
        b.rightButtons.push_back(q.right + 1);
        use(q.picture);
    }
    for (const auto& q : bank.gapFill)
        for (const auto& p : q.pieces) use(p.picture);
    for (const auto& q : bank.dragAndDrop) {
        for (const auto& p : q.pieces) use(p.picture);
        for (const auto& p : q.targets) use(p.picture);
    }
    return b;
}

// A level must ask in all three ways, and a child who always taps the same button must not
// score: both are findings, as a slip in the bank would be.
void judgeBalance(const LevelBalance& b, const std::string& path, std::vector<std::string>& errors) {
    const std::pair<const char*, int> kinds[] = {
        {"multipleChoice", b.multipleChoice}, {"gapFill", b.gapFill}, {"dragAndDrop", b.dragAndDrop}};
    for (const auto& [kind, count] : kinds)
        if (count == 0)
            errors.push_back(path + ": field \"" + kind +
                             "\": no questions of this kind; every level asks all three kinds");
    // One question alone would always look one-sided, so at least two are needed; the size test
    // also keeps front() off an empty list. {2, 2, 2} is reported as button 2, "right": 1, while
    // {2, 2, 3} passes.
    if (b.rightButtons.size() >= 2 &&
        std::all_of(b.rightButtons.begin(), b.rightButtons.end(), [&](int r) { return r == b.rightButtons.front(); }))
        errors.push_back(path + ": field \"multipleChoice\": every right answer is on button " +
                         std::to_string(b.rightButtons.front()) +
                         " (\"right\": " + std::to_string(b.rightButtons.front() - 1) +
                         "); put some on other buttons, or a child who always taps it scores every time");
}

}  // namespace

BankCheck checkBanks(const std::string& contentDir, int stations, const std::string& builtAssets) {
    BankCheck out;
    const std::string dir = contentDir + "/questions";
    std::error_code ec;
    // With an error code the test does not throw. Returning here gives one message for the folder
    // instead of one for each level.
    if (!fs::is_directory(dir, ec)) {
        out.errors.push_back(dir + ": missing (the question banks live there, level1.json to level8.json)");
        return out;
    }

    std::vector<std::string> files;
    // Subfolders and files with other extensions are passed over without a message.
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().filename().string());
    // A directory is listed in no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());

    const std::regex bankName("level([1-8])\\.json");
    std::set<int> present;
    for (const std::string& name : files) {
        const std::string path = dir + "/" + name;
        std::smatch m;
        // The pattern must match the whole name, so level9.json and level10.json are both reported
        // and not read. A match leaves a single digit for stoi, which cannot fail on it.
        if (!std::regex_match(name, m, bankName)) {
            out.errors.push_back(path + ": not a bank's name (the banks are level1.json to level8.json)");
            continue;
        }
        const int fileLevel = std::stoi(m[1]);
        // Noted before reading, so a bank that is there but broken is not also reported as
        // missing.
        present.insert(fileLevel);
        // Binary mode hands the reader the file's bytes with line ends untouched. A file that
        // cannot be opened gives an empty text, which the reader then judges.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        BankReading r = readQuestionBank(text.str(), path, &checkedPicture);
        ++out.banks;
        out.questions += r.writtenQuestions;
        out.errors.insert(out.errors.end(), r.findings.begin(), r.findings.end());
        // Only a bank read without a slip: its questions are then numbered as in the file.
        if (!builtAssets.empty() && r.findings.empty()) {
            std::vector<std::string> media = checkBankMedia(r.bank, builtAssets);
            out.errors.insert(out.errors.end(), media.begin(), media.end());
        }
        // The file name decides the level: a level3.json that says 4 is an error, and its balance
        // row would still be for level 3. A level of 0 is not compared.
        if (r.bank.level != 0 && r.bank.level != fileLevel)
            out.errors.push_back(path + ": field \"level\": the bank of level " + std::to_string(fileLevel) +
                                 " says level " + std::to_string(r.bank.level));
        // A bank with findings gets no row, since counts taken from a faulty reading could
        // mislead.
        if (r.readable && r.findings.empty()) {
            out.balance.push_back(balanceOf(r.bank, fileLevel));
            judgeBalance(out.balance.back(), path, out.errors);
        }
        // A bank may hold more questions than its level has stations: each game deals a share of
        // them, so a child who plays the level again meets other questions. Fewer leave stations
        // with nothing to ask.
        if (r.readable && stations > 0 && r.writtenQuestions < stations)
            out.errors.push_back(path + ": level " + std::to_string(fileLevel) + " holds " +
                                 std::to_string(r.writtenQuestions) + " questions; the level scene has " +
                                 std::to_string(stations) + " exam stations, each asking one, so it needs at least " +
                                 std::to_string(stations));
    }
    // Every level ships its bank, so one gone is a mistake: its exam stations would ask nothing.
    for (int level = firstLevel; level <= lastLevel; ++level)
        if (!present.count(level))
            out.errors.push_back(bankPath(dir, level) + ": missing; level " + std::to_string(level) +
                                 " would have no questions, so its exam stations would ask nothing");
    std::sort(out.balance.begin(), out.balance.end(),
              [](const LevelBalance& a, const LevelBalance& b) { return a.level < b.level; });
    return out;
}

std::string balanceTable(const std::vector<LevelBalance>& levels) {
    std::ostringstream t;
    t << "| level | multipleChoice | gapFill | dragAndDrop | right answer's button, per question (times on each) | "
         "pictures |\n";
    t << "|---|---|---|---|---|---|\n";
    for (const LevelBalance& b : levels) {
        // The cells must keep the order and number of the header's columns.
        t << "| " << b.level << " | " << b.multipleChoice << " | " << b.gapFill << " | " << b.dragAndDrop << " | ";
        // Right buttons 1, 3, 1 on a level with three buttons print as "1 3 1 (1: 2 2: 0 3: 1)".
        // Counting up to answerButtons shows a button that is never right as 0 instead of leaving
        // it out.
        for (int r : b.rightButtons) t << r << ' ';
        t << '(';
        for (int button = 1; button <= b.answerButtons; ++button)
            t << (button > 1 ? " " : "") << button << ": "
              << std::count(b.rightButtons.begin(), b.rightButtons.end(), button);
        t << ") | " << b.pictures.size() << ':';
        for (const std::string& p : b.pictures) t << ' ' << p;
        t << " |\n";
    }
    return t.str();
}
