/*
 * Reads the question banks of a content folder and turns their slips into printed lines and an
 * exit status. checkContentCommand sorts out the arguments, makes the chosen folder the first
 * asset root and calls checkContent, which goes through the banks in name order and gathers errors
 * and warnings. Once the arguments are accepted, the errors alone decide the exit status; warnings
 * are printed but leave it at 0.
 */
#include "game/exams/content_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/paths.h"
#include "game/exams/bank_media.h"
#include "game/exams/bank_picture.h"
#include "game/exams/exam_stations.h"
#include "game/exams/question_bank_reader.h"

namespace fs = std::filesystem;

namespace {

constexpr int firstLevel = 1;
constexpr int lastLevel = 8;
constexpr int statusBadContent = 2;

std::string checkedPicture(const std::string& picture) { return checkPicture(picture); }

std::string bankPath(const std::string& dir, int level) { return dir + "/level" + std::to_string(level) + ".json"; }

}  // namespace

ContentCheck checkContent(const std::string& contentDir, const std::string& builtAssets) {
    ContentCheck out;
    const std::string dir = contentDir + "/questions";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        out.errors.push_back(dir + ": missing (the question banks live there, level1.json to level8.json)");
        return out;
    }
    // A count of 0 falls back to the default, so that the banks are still held to a number of
    // questions.
    int stations = countExamStations(contentDir);
    if (stations == 0) stations = defaultExamStations;

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting keeps the findings in the same order from
    // run to run.
    std::sort(files.begin(), files.end());

    // regex_match needs the whole name to fit, so level9.json, level10.json and level1-old.json
    // are reported as wrong names rather than read.
    const std::regex bankName("level([1-8])\\.json");
    std::set<int> present;
    for (const std::string& name : files) {
        const std::string path = dir + "/" + name;
        std::smatch m;
        if (!std::regex_match(name, m, bankName)) {
            out.errors.push_back(path + ": not a bank's name (the banks are level1.json to level8.json)");
            continue;
        }
        const int fileLevel = std::stoi(m[1]);
        // Noted before the bank is read, so a bank with slips is not reported as missing as well.
        present.insert(fileLevel);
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
        // A level of 0 is not compared. Otherwise the file's name decides: a level3.json that says
        // level 4 is an error.
        if (r.bank.level != 0 && r.bank.level != fileLevel)
            out.errors.push_back(path + ": field \"level\": the bank of level " + std::to_string(fileLevel) +
                                 " says level " + std::to_string(r.bank.level));
        // The count is that of the questions written in the file, so a question with a slip of its
        // own does not also make the bank look one short. A bank that could not be read has no
        // count worth comparing.
        if (r.readable && r.writtenQuestions != stations)
            out.errors.push_back(path + ": level " + std::to_string(fileLevel) + " holds " +
                                 std::to_string(r.writtenQuestions) + " questions; the level scene has " +
                                 std::to_string(stations) + " exam stations, each asking one, so it needs exactly " +
                                 std::to_string(stations));
    }
    // A missing bank is only a warning, so a folder that holds just some of the levels can still
    // pass.
    for (int level = firstLevel; level <= lastLevel; ++level)
        if (!present.count(level))
            out.warnings.push_back("warning: " + bankPath(dir, level) + ": missing; level " + std::to_string(level) +
                                   " has no questions yet, so its exam stations ask nothing");
    return out;
}

int checkContentCommand(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    std::string builtAssets;
    // The option may stand before or after the folder. It is taken out together with its value, so
    // what stays in args is the folder alone: "content --assets built" leaves "content".
    if (auto at = std::find(args.begin(), args.end(), "--assets"); at != args.end()) {
        if (at + 1 == args.end()) {
            std::cerr << "bilgiyolu: --check-content: --assets needs the build's assets folder\n";
            return statusBadContent;
        }
        builtAssets = *(at + 1);
        args.erase(at, at + 2);
        std::error_code ec;
        if (!fs::is_directory(builtAssets, ec)) {
            std::cerr << "bilgiyolu: --check-content: --assets " << builtAssets << " is not a folder\n";
            return statusBadContent;
        }
    }
    if (args.size() > 1) {
        std::cerr << "bilgiyolu: --check-content takes at most one folder, found " << args.size() << " arguments\n";
        return statusBadContent;
    }
    // Without a folder the first asset root is checked. Slashes at the end are dropped below, as
    // "/questions" is added to the path: "content//" becomes "content", while "/" alone stays.
    std::string dir = args.empty() ? engine::assetRoots().front() : args.front();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "bilgiyolu: --check-content: " << dir << " is not a folder\n";
        return statusBadContent;
    }
    // Pictures named in the checked folder's banks are looked up there first.
    engine::assetRoots().front() = dir;
    ContentCheck c = checkContent(dir, builtAssets);
    for (const std::string& w : c.warnings) std::cerr << w << '\n';
    for (const std::string& e : c.errors) std::cerr << e << '\n';
    std::cout << dir << ": " << c.banks << " question banks, " << c.questions << " questions, " << c.errors.size()
              << (c.errors.size() == 1 ? " finding" : " findings") << ", " << c.warnings.size()
              << (c.warnings.size() == 1 ? " warning" : " warnings") << '\n';
    return c.errors.empty() ? 0 : statusBadContent;
}
