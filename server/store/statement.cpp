/*
 * Runs one compiled SQLite statement again and again: reset(), a bind() per parameter, then
 * step(), with the columns read while a row is current. Errors from preparing, binding or stepping
 * go to db.fail() with the SQL text.
 */
#include "server/store/statement.h"

#include <sqlite3.h>

namespace server {

// Keeps the pointer, not a copy, so the text must outlive the statement, as a literal does.
Statement::Statement(Database& owner, const char* text) : db(owner), sql(text) {
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement, nullptr) != SQLITE_OK) db.fail(sql);
}

Statement::~Statement() { sqlite3_finalize(statement); }

Statement& Statement::reset() {
    sqlite3_reset(statement);
    // sqlite3_reset() leaves bindings in place; without this, a parameter left unbound would reuse
    // its previous value instead of NULL.
    sqlite3_clear_bindings(statement);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT: the caller's buffer may go away before step().
    if (sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        db.fail(sql);
    }
    return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) db.fail(sql);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db.fail(sql);
}

// The view points into SQLite's memory and ends with the next step() or reset(), so copy what must
// last. NULL reads as empty text.
std::string_view Statement::textColumn(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))};
}

std::int64_t Statement::intColumn(int index) const { return sqlite3_column_int64(statement, index); }

}  // namespace server
