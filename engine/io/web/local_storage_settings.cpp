/*
 * Carries settings.json across page loads: the text in local storage is written out as the file,
 * and a listener copies the whole file back after a setting is written. The store reads its file
 * only when constructed, so restoring must come first.
 */
#include "engine/io/web/local_storage_settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "engine/io/web/web_js.h"

namespace engine {

void LocalStorageSettings::restore(const std::string& folder) {
    char* text = bilgiyolu_storage_get(storageKey);
    if (!text) return;
    std::string json(text);
    std::free(text);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A damaged text is the store's to set aside, as it does with a damaged file.
    std::ofstream out(folder + "/settings.json", std::ios::binary | std::ios::trunc);
    out << json;
}

LocalStorageSettings::LocalStorageSettings() {
    listener_ = addSettingsListener([](const std::string&, const SettingValue&) {
        // setInt and setString save before they notify, so the file is read after that save.
        std::ifstream in(settings().filePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // If the file did not open, the storage call is skipped and the earlier copy stays.
        if (!in || !bilgiyolu_storage_set(storageKey, text.str().c_str()))
            log("the settings could not be kept in the browser's local storage");
    });
}

LocalStorageSettings::~LocalStorageSettings() { removeSettingsListener(listener_); }

}  // namespace engine
