#include "engine/io/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/posix_files.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* fileName = "settings.json";
// A writer's temporary carries its process id, so that two running copies of the game never
// write into the same temporary, and a leftover of a killed one can be told from a live one.
constexpr const char* tempPrefix = "settings.json.tmp-";

std::string errnoText(int err) { return std::strerror(err); }

// The reason the text is not a settings file, or nothing when it is one.
std::optional<std::string> checkShape(const json& doc) {
    if (!doc.is_object()) return "not a JSON object";
    for (auto& [member, table] : doc.items()) {
        if (member != "ints" && member != "strings") return "unexpected member \"" + member + "\"";
        if (!table.is_object()) return "\"" + member + "\" is not an object";
        for (auto& [key, value] : table.items()) {
            if (member == "strings") {
                if (!value.is_string()) return "string \"" + key + "\" is not a text";
                continue;
            }
            if (!value.is_number_integer()) return "int \"" + key + "\" is not an integer";
            // The parser stores non-negative integers as unsigned, and those are compared as
            // unsigned: 18446744073709551615 read as signed would become -1 and pass. 2147483647
            // fits, 2147483648 does not, and -2147483648 is the lowest value accepted.
            bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<std::int32_t>::max()}
                            : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (!fits) return "int \"" + key + "\" is out of the 32-bit range";
        }
    }
    // The setters keep a key in one map only, so a key found under both types cannot be loaded
    // without guessing which value counts.
    if (doc.contains("ints") && doc.contains("strings")) {
        for (auto& [key, value] : doc["ints"].items()) {
            if (doc["strings"].contains(key)) return "key \"" + key + "\" is both an int and a string";
        }
    }
    return std::nullopt;
}

std::map<int, SettingsListener>& listeners() {
    static std::map<int, SettingsListener> all;
    return all;
}

void notify(const std::string& key, const SettingValue& value) {
    // Iterating over a copy lets a listener add or remove listeners during the call without
    // invalidating the loop. One removed meanwhile still receives this value, and one added waits
    // for the next.
    auto copy = listeners();
    for (auto& [id, l] : copy) l(key, value);
}

bool processGone(const std::string& pidText) {
    char* end = nullptr;
    long pid = std::strtol(pidText.c_str(), &end, 10);
    if (pidText.empty() || *end != '\0' || pid <= 0) return true;  // not one of ours: a leftover
    // A temporary with our own id is a leftover too: this runs while a store is being opened, and
    // save creates and renames its temporary within a single call.
    if (pid == static_cast<long>(::getpid())) return true;
    // Signal 0 delivers nothing and only checks that the process exists. Only ESRCH means it is
    // gone; EPERM means it runs under another user, so its file stays.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

SettingsStore::SettingsStore(std::string folder) : folder_(std::move(folder)) {
    removeStaleTemporaries();
    load();
}

std::string SettingsStore::filePath() const { return (fs::path(folder_) / fileName).string(); }

std::int32_t SettingsStore::getInt(const std::string& key) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::int32_t SettingsStore::getInt(const std::string& key, std::int32_t fallback) const {
    auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

std::string SettingsStore::getString(const std::string& key) const {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::string() : it->second;
}

void SettingsStore::setInt(const std::string& key, std::int32_t value) {
    // Dropping the key from the other map keeps it to one type. If it stayed in both, save would
    // write a file that checkShape refuses at the next start.
    strings_.erase(key);
    ints_[key] = value;
    // Saving comes before notifying, so a listener that reads the store or the file finds the new
    // value. Listeners are told even when the save failed, since the map already holds it.
    save();
    notify(key, value);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    ints_.erase(key);
    strings_[key] = value;
    save();
    notify(key, value);
}

int addSettingsListener(SettingsListener listener) {
    static int next = 0;
    // Ids start at 1 and are not reused after a removal, so a stale id cannot remove a newer
    // listener.
    listeners()[++next] = std::move(listener);
    return next;
}

void removeSettingsListener(int id) { listeners().erase(id); }

void SettingsStore::load() {
    const std::string path = filePath();
    // Not blocking: a pipe in the file's place must not hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // a first run (or no folder to save in)
        return refuseToSave(errnoText(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuseToSave("it is not a file");
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            int err = errno;
            ::close(fd);
            return refuseToSave(errnoText(err));
        }
        text.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return setAside("not valid JSON");
    if (auto why = checkShape(doc)) return setAside(*why);
    if (doc.contains("ints")) {
        for (auto& [key, value] : doc["ints"].items()) {
            ints_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        }
    }
    if (doc.contains("strings")) {
        for (auto& [key, value] : doc["strings"].items()) strings_[key] = value.get<std::string>();
    }
}

void SettingsStore::refuseToSave(const std::string& why) {
    // The file may hold a child's level, score and name that a fixed permission brings back;
    // the first write of this run must not replace it with an empty store.
    saving_ = false;
    log("settings file " + filePath() + " could not be read (" + why +
        "); the game runs without saving, and the file is left as it is");
}

void SettingsStore::setAside(const std::string& why) {
    const std::string path = filePath();
    std::error_code ec;
    std::string aside;
    for (int n = 1;; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        // exists follows links and reports a dangling one as absent, hence the second test. With
        // .damaged-1 taken, the file becomes .damaged-2, so earlier damaged copies are not
        // overwritten.
        if (!fs::exists(aside, ec) && !fs::is_symlink(aside, ec)) break;
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("settings file " + path + " is damaged (" + why + ") and could not be moved aside: " + errnoText(errno) +
            "; starting empty");
        return;
    }
    log("settings file " + path + " is damaged (" + why + "); moved to " + aside + ", starting empty");
}

void SettingsStore::removeStaleTemporaries() const {
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    if (ec) return;
    for (const auto& entry : it) {
        std::string name = entry.path().filename().string();
        if (name.rfind(tempPrefix, 0) != 0) continue;
        if (processGone(name.substr(std::strlen(tempPrefix)))) fs::remove(entry.path(), ec);
    }
}

void SettingsStore::save() {
    if (!saving_) return;  // said once, when the file could not be read
    json doc = {{"ints", json::object()}, {"strings", json::object()}};
    for (auto& [key, value] : ints_) doc["ints"][key] = value;
    for (auto& [key, value] : strings_) doc["strings"][key] = value;
    // Text typed by the user is not guaranteed to be UTF-8; a bad byte must not cost the save.
    std::string text = doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    const std::string path = filePath();
    const std::string temp = (fs::path(folder_) / (tempPrefix + std::to_string(::getpid()))).string();
    auto fail = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        log("settings not saved to " + path + ": " + what + ": " + errnoText(err));
    };

    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return fail("cannot create the folder", ec.value());

    // Old value or new value, never half of one: the new text is complete and on disk before
    // the rename puts it in place of the old file in one step.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail("cannot create " + temp, errno);
    if (!posix::writeAll(fd, text.data(), text.size()) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot write " + temp, err);
    }
    if (::close(fd) != 0) return fail("cannot write " + temp, errno);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file", errno);
    if (!posix::syncFolder(folder_)) {
        log("settings saved to " + path + " but the folder could not be synced: " + errnoText(errno));
    }
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "bilgiyolu").string();
    return (fs::path(posix::homeDir()) / ".local" / "share" / "bilgiyolu").string();
}

namespace {
std::unique_ptr<SettingsStore>& globalStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& settings() {
    auto& store = globalStore();
    if (!store) store = std::make_unique<SettingsStore>(defaultDataDir());
    return *store;
}

SettingsStore& openSettings(const std::string& folder) {
    auto& store = globalStore();
    // The new store is built before the old one is destroyed. References obtained earlier from
    // settings() or openSettings() dangle afterwards, while listeners stay registered because they
    // live outside the store.
    store = std::make_unique<SettingsStore>(folder);
    return *store;
}

}  // namespace engine
