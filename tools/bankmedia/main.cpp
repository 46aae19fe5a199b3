// bankmedia QUESTIONS ASSETS: makes what the question banks in QUESTIONS (level1.json ...) need at
// run time, among the built assets in ASSETS: a picture of every emoji the banks use
// (pictures/emoji/) and a Turkish read-aloud clip of every question, explanation and spoken
// choice (voices/), one per distinct text, with the words of QUESTIONS/pronunciation.json said as
// listed. The build runs it whenever a bank or the list changes.
//
// The pictures are EmojiPictureWriter::pixels high. The web build wants each only as large as the
// game shows it, to keep the page small: --picture-pixels N for a multiple choice's picture,
// --piece-pixels N for gap-fill and drag-and-drop pieces and targets (an emoji used as both gets
// the larger).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "emoji_picture_writer.h"
#include "game/banks/bank_media.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_bank_reader.h"
#include "voice_clip_writer.h"

namespace fs = std::filesystem;

namespace {

// A size in pixels from the command line; 0 for anything that is not a sensible one.
int pixelsArgument(const std::string& text) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        return used == text.size() && n >= 16 && n <= 1024 ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int picturePixels = EmojiPictureWriter::pixels, piecePixels = EmojiPictureWriter::pixels;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--picture-pixels" || a == "--piece-pixels") && i + 1 < argc) {
            const int n = pixelsArgument(argv[++i]);
            if (n == 0) {
                std::cerr << "bankmedia: " << a << " wants a size from 16 to 1024 pixels\n";
                return 2;
            }
            (a == "--picture-pixels" ? picturePixels : piecePixels) = n;
        } else {
            paths.push_back(a);
        }
    }
    if (paths.size() != 2) {
        std::cerr << "usage: bankmedia [--picture-pixels N] [--piece-pixels N] QUESTIONS ASSETS\n";
        return 2;
    }
    const fs::path questions = paths[0], assets = paths[1];
    std::map<std::string, int> emoji;
    std::set<std::string> texts;
    for (int level = 1; level <= 8; ++level) {
        const fs::path file = questions / ("level" + std::to_string(level) + ".json");
        if (!fs::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A bank with a slip still gets what could be read: the content check reports the slip.
        BankReading r = readQuestionBank(text.str(), file.string());
        for (const BankMediaUse& p : bankPictures(r.bank)) {
            if (!isEmojiPicture(p.value)) continue;
            int& size = emoji[p.value];
            size = std::max(size, p.field == "picture" ? picturePixels : piecePixels);
        }
        for (const BankMediaUse& v : bankVoices(r.bank)) texts.insert(v.value);
    }
    std::vector<std::string> listFindings;
    const Pronunciations pronunciations = Pronunciations::nextToBanks(questions.string(), listFindings);
    // The content check reports them; the clips are made with the words that read well.
    for (const std::string& f : listFindings) std::cerr << "bankmedia: " << f << '\n';
    try {
        const int undrawn = EmojiPictureWriter().write(emoji, assets.string());
        VoiceClipWriter().write(texts, assets.string(), pronunciations);
        std::cout << "bankmedia: " << emoji.size() - static_cast<std::size_t>(undrawn) << " emoji pictures, "
                  << texts.size() << " read-aloud clips in " << assets.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "bankmedia: " << e.what() << '\n';
        return 1;
    }
    std::ofstream(assets / "bankmedia.stamp") << "made from the banks in " << questions.string() << '\n';
    return 0;
}
