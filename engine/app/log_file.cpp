#include "engine/app/log_file.h"

#include "engine/core/log.h"

namespace engine {

LogFile::LogFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
    if (!out_) throw LogFileError("cannot write the log file \"" + path + "\"");
    listener_ = addLogListener([this](const std::string& line) {
        // Flushed line by line: the end of a log matters most when the run dies.
        out_ << line << '\n' << std::flush;
    });
}

LogFile::~LogFile() { removeLogListener(listener_); }

}  // namespace engine
