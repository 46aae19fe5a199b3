/*
 * Holds what the user store needs whatever the database: picking the backend from the address,
 * finding stored names whose spelling must change, and writing the board as JSON. The helpers are
 * static and query nothing, so a caller hands them rows it has already read and acts on the result
 * itself.
 */
#include "server/store/user_store.h"

#include <nlohmann/json.hpp>

#include "server/store/pg_user_store.h"
#include "server/store/sqlite_user_store.h"
#include "server/store/user_name.h"

namespace server {

bool UserStore::isDatabaseAddress(std::string_view where) {
    // rfind from position 0 can only match at the very start, so a path with such an address
    // further in is still a file.
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<UserStore> UserStore::open(const std::string& where, const Settings& settings) {
    if (isDatabaseAddress(where)) return std::make_unique<PgUserStore>(where, settings);
    return std::make_unique<SqliteUserStore>(where, settings.boardMaxAge);
}

std::unique_ptr<UserStore> UserStore::open(const std::string& where) { return open(where, Settings{}); }

UserStore::Named UserStore::renamesOf(const Named& rows) {
    Named renames;
    for (const auto& [id, name] : rows) {
        const auto normalised = UserName::normalised(name);
        // Ill-formed UTF-8 and names of nothing but white space yield no rename and stay as
        // stored.
        if (normalised && !normalised->empty() && *normalised != name) renames.emplace_back(id, *normalised);
    }
    return renames;
}

std::string UserStore::collision(std::int64_t id) {
    // By its id: children's names stay out of the log.
    return "account " + std::to_string(id) +
           " keeps its name as it was: normalised, it is another account's (not merged; both log in as before)";
}

std::string UserStore::boardText(const Rows& rows) {
    auto list = nlohmann::ordered_json::array();
    // ordered_json keeps userName ahead of score; plain json would sort the keys. No rows give
    // "[]".
    for (const auto& [name, score] : rows) list.push_back({{"userName", name}, {"score", score}});
    // Names are checked as UTF-8 on the way in; replace() only guards a store edited by hand.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace server
