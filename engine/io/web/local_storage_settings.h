#pragma once
// The settings store in the browser's local storage. The store itself is the desktop's (a
// settings.json in its folder, here in the page's memory file system); its text is copied into
// local storage after every write the game makes, so a value is kept from the moment it is
// written, as the desktop's file is, and put back into the folder when the page loads again.
#include <string>

namespace engine {

class LocalStorageSettings {
public:
    static constexpr const char* storageKey = "bilgiyolu.settings";

    // Writes what local storage holds into `folder`/settings.json, before the store opens it.
    // Nothing there (a first visit, storage switched off): the store starts empty.
    static void restore(const std::string& folder);

    // Copies the game's store after each of its writes, for as long as this object lives.
    LocalStorageSettings();
    ~LocalStorageSettings();
    LocalStorageSettings(const LocalStorageSettings&) = delete;
    LocalStorageSettings& operator=(const LocalStorageSettings&) = delete;

private:
    int listener_ = 0;
};

}  // namespace engine
