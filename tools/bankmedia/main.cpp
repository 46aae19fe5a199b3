// bankmedia QUESTIONS ASSETS: makes what the question banks in QUESTIONS (level1.json ...) need at
// run time, among the built assets in ASSETS: a picture of every emoji the banks use
// (pictures/emoji/) and a Turkish read-aloud clip of every question (voices/). The build runs it
// whenever a bank changes.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "emoji_picture_writer.h"
#include "game/exams/bank_media.h"
#include "game/exams/bank_picture.h"
#include "game/exams/question_bank_reader.h"
#include "voice_clip_writer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bankmedia QUESTIONS ASSETS\n";
        return 2;
    }
    const fs::path questions = argv[1], assets = argv[2];
    std::set<std::string> emoji, texts;
    for (int level = 1; level <= 8; ++level) {
        const fs::path file = questions / ("level" + std::to_string(level) + ".json");
        if (!fs::exists(file)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A bank with a slip still gets what could be read: the content check reports the slip.
        BankReading r = readQuestionBank(text.str(), file.string());
        for (const BankMediaUse& p : bankPictures(r.bank))
            if (isEmojiPicture(p.value)) emoji.insert(p.value);
        for (const BankMediaUse& v : bankVoices(r.bank)) texts.insert(v.value);
    }
    try {
        const int undrawn = EmojiPictureWriter().write(emoji, assets.string());
        VoiceClipWriter().write(texts, assets.string());
        std::cout << "bankmedia: " << emoji.size() - static_cast<std::size_t>(undrawn) << " emoji pictures, "
                  << texts.size() << " read-aloud clips in " << assets.string() << '\n';
    } catch (const std::exception& e) {
        std::cerr << "bankmedia: " << e.what() << '\n';
        return 1;
    }
    std::ofstream(assets / "bankmedia.stamp") << "made from the banks in " << questions.string() << '\n';
    return 0;
}
