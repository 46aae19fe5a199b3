#pragma once
// What the game remembers between runs: 32-bit integers and strings under text keys, kept in
// settings.json in the user's data folder. A key holds one value of one type; writing the other
// type replaces it. Every write goes to disk at once and survives a kill at any moment.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
public:
    // Opens (not creates) `folder`/settings.json. A damaged file is moved aside and the store
    // starts empty; a missing one is simply an empty store. One that is there but cannot be read
    // (no permission, a folder in its place) is never replaced: the store starts empty and keeps
    // this run's values in memory only.
    explicit SettingsStore(std::string folder);

    // Absent keys (or keys holding the other type) read as 0 and "".
    std::int32_t getInt(const std::string& key) const;
    // For keys whose "never written" is not 0 (a volume that starts full).
    std::int32_t getInt(const std::string& key, std::int32_t fallback) const;
    std::string getString(const std::string& key) const;
    // The value reads back in this run even when the disk refuses it (that is logged).
    void setInt(const std::string& key, std::int32_t value);
    void setString(const std::string& key, const std::string& value);

    const std::string& folder() const { return folder_; }
    std::string filePath() const;
    // False when the file could not be read, so nothing of this run reaches the disk.
    bool saving() const { return saving_; }

private:
    void load();
    void refuseToSave(const std::string& why);
    void setAside(const std::string& why);
    void save();
    void removeStaleTemporaries() const;

    std::string folder_;
    std::map<std::string, std::int32_t> ints_;
    std::map<std::string, std::string> strings_;
    bool saving_ = true;
};

// Told of every value the game writes, after it was stored (the trace), whichever store it went to.
using SettingValue = std::variant<std::int32_t, std::string>;
using SettingsListener = std::function<void(const std::string& key, const SettingValue& value)>;
int addSettingsListener(SettingsListener listener);
void removeSettingsListener(int id);

// $XDG_DATA_HOME/bilgiyolu, else ~/.local/share/bilgiyolu.
std::string defaultDataDir();

// The store the game uses; opened on first use in defaultDataDir() unless openSettings came first.
SettingsStore& settings();
// Replaces the store the game uses with one in `folder` (the app's --data-dir, tests).
SettingsStore& openSettings(const std::string& folder);

}  // namespace engine
