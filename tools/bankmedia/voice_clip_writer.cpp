#include "voice_clip_writer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include "game/banks/read_aloud_text.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t atOnce = 3;
// A little slower than espeak's 175 words a minute: the listeners are young children.
constexpr const char* wordsPerMinute = "140";

// What espeak-ng was given for each clip, by the clip's file name: one "name<TAB>words" a line
// (the words are a bank's text, which holds no tab or line break that matters: both are spaces).
std::map<std::string, std::string> readVoiced(const fs::path& file) {
    std::map<std::string, std::string> voiced;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        if (const auto tab = line.find('\t'); tab != std::string::npos)
            voiced[line.substr(0, tab)] = line.substr(tab + 1);
    return voiced;
}

std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

void VoiceClipWriter::write(const std::set<std::string>& texts, const std::string& assetsDir,
                            const Pronunciations& pronunciations) {
    const fs::path folder = fs::path(assetsDir) / "voices";
    fs::create_directories(folder);
    const fs::path voicedFile = folder / voicedList;
    const std::map<std::string, std::string> before = readVoiced(voicedFile);
    std::map<std::string, std::string> now;
    std::set<fs::path> wanted{voicedFile};
    // Spoken into a temporary name and renamed once espeak-ng is done, so a broken run never
    // leaves a clip that looks made.
    std::map<fs::path, fs::path> pending;
    for (const std::string& text : texts) {
        const fs::path clip = fs::path(assetsDir) / readAloudClip(text);
        const std::string name = clip.filename().string();
        const std::string voiced = oneLine(pronunciations.voiced(text));
        now[name] = voiced;
        wanted.insert(clip);
        // A clip made before the list was kept was given its words as they are.
        const auto was = before.find(name);
        if (fs::exists(clip) && (was == before.end() ? oneLine(text) : was->second) == voiced) continue;
        const fs::path part = fs::path(clip).replace_extension(".part.wav");
        std::ofstream(fs::path(clip).replace_extension(".txt"), std::ios::binary) << voiced;
        pending[part] = clip;
        if (running_.size() >= atOnce) waitAll();
        speak(fs::path(clip).replace_extension(".txt").string(), part.string());
    }
    waitAll();
    for (const auto& [part, clip] : pending) {
        fs::remove(fs::path(clip).replace_extension(".txt"));
        if (!fs::exists(part) || fs::file_size(part) == 0)
            throw std::runtime_error("espeak-ng made no clip for " + clip.string());
        fs::rename(part, clip);
    }
    {
        std::ofstream list(voicedFile, std::ios::binary | std::ios::trunc);
        for (const auto& [name, voiced] : now) list << name << '\t' << voiced << '\n';
        if (!list) throw std::runtime_error("cannot write " + voicedFile.string());
    }
    for (const auto& entry : fs::directory_iterator(folder))
        if (!wanted.count(entry.path())) fs::remove(entry.path());
}

void VoiceClipWriter::speak(const std::string& textFile, const std::string& clip) {
    // The words go in a file, not on the command line: a teacher's text is never an option or
    // anything a shell would read.
    std::vector<std::string> args{"espeak-ng", "-b", "1", "-v", "tr", "-s", wordsPerMinute, "-w", clip, "-f", textFile};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot run espeak-ng (install it with tools/setup.sh)");
    running_.insert(pid);
}

void VoiceClipWriter::waitAll() {
    bool failed = false;
    for (int pid : running_) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
    }
    running_.clear();
    if (failed) throw std::runtime_error("espeak-ng failed (is it installed? tools/setup.sh installs it)");
}
