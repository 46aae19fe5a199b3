#pragma once
// Files for the app's tests (in-process and end-to-end): a private folder per test that is
// removed afterwards, and whole-file reads and writes.
#include <string>
#include <vector>

namespace apptest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes `text` to a file in the folder and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

std::string readFile(const std::string& path);
std::vector<std::string> readLines(const std::string& path);

}  // namespace apptest
