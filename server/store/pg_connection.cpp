#include "server/store/pg_connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace server {

namespace {

// libpq ends its messages with a line feed; one log line each is enough.
std::string trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (auto& c : text) {
        if (c == '\n') c = ' ';
    }
    return text;
}

// Where the address holds a password: postgresql://user:password@host/... (from the first ':'
// after the scheme to the last '@' before the path), and ...?password=secret&... .
std::vector<std::pair<std::size_t, std::size_t>> passwordSpans(std::string_view address) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return spans;
    const std::size_t start = scheme + 3;
    const std::size_t pathStart = std::min(address.find_first_of("/?", start), address.size());
    const std::string_view authority = address.substr(start, pathStart - start);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::size_t colon = authority.substr(0, at).find(':');
        if (colon != std::string_view::npos) spans.emplace_back(start + colon + 1, at - colon - 1);
    }
    for (std::size_t key = address.find("password=", pathStart); key != std::string_view::npos;
         key = address.find("password=", key + 1)) {
        if (address[key - 1] != '?' && address[key - 1] != '&') continue;
        const std::size_t value = key + 9;
        spans.emplace_back(value, std::min(address.find('&', value), address.size()) - value);
    }
    return spans;
}

// libpq quotes the part of an address it cannot parse, which may be the password.
std::string withoutPasswords(std::string message, std::string_view address) {
    for (const auto& [at, length] : passwordSpans(address)) {
        const std::string password(address.substr(at, length));
        if (password.empty()) continue;
        for (std::size_t found = message.find(password); found != std::string::npos;
             found = message.find(password, found + 3)) {
            message.replace(found, password.size(), "***");
        }
    }
    return message;
}

bool succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

}  // namespace

void PgConnection::Result::clear(pg_result* result) { PQclear(result); }

int PgConnection::Result::rows() const { return PQntuples(result.get()); }

int PgConnection::Result::changed() const {
    const char* count = PQcmdTuples(result.get());
    return count != nullptr && *count != '\0' ? std::atoi(count) : 0;
}

std::string_view PgConnection::Result::text(int row, int column) const {
    return {PQgetvalue(result.get(), row, column), static_cast<std::size_t>(PQgetlength(result.get(), row, column))};
}

bool PgConnection::Result::isNull(int row, int column) const { return PQgetisnull(result.get(), row, column) != 0; }

PgConnection::PgConnection(const std::string& address) {
    // Ours first, so the address may override them; the encoding last, because names are
    // stored and compared as the UTF-8 bytes the game sends.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {"5", "bilgiyolu-server", address.c_str(), "UTF8", nullptr};
    connection = PQconnectdbParams(keywords, values, 1);
    if (connection == nullptr) throw DatabaseError("cannot connect to " + redacted(address) + ": out of memory");
    if (PQstatus(connection) != CONNECTION_OK) {
        const std::string message = withoutPasswords(trimmed(PQerrorMessage(connection)), address);
        PQfinish(connection);
        connection = nullptr;
        throw DatabaseError("cannot connect to " + redacted(address) + ": " + message);
    }
    // A reply says a change is stored: whatever the server's configuration, the commit must have
    // reached its disk first. A statement stuck behind a lock must not hold a request forever.
    try {
        exec("SET synchronous_commit TO on");
        exec("SET statement_timeout TO 10000");
    } catch (...) {
        PQfinish(connection);  // no destructor runs for a constructor that throws
        throw;
    }
}

PgConnection::~PgConnection() { PQfinish(connection); }

void PgConnection::exec(const char* sql) {
    const Result result(PQexec(connection, sql));
    if (!succeeded(result.result.get())) fail(sql);
}

void PgConnection::prepare(const char* name, const char* sql) {
    const Result result(PQprepare(connection, name, sql, 0, nullptr));
    if (!succeeded(result.result.get())) fail(sql);
}

PgConnection::Result PgConnection::run(const char* name, std::initializer_list<std::string_view> parameters) {
    // Text parameters must end in a NUL; the views given need not.
    std::vector<std::string> copies(parameters.begin(), parameters.end());
    std::vector<const char*> values;
    values.reserve(copies.size());
    for (const auto& copy : copies) values.push_back(copy.c_str());
    Result result(
        PQexecPrepared(connection, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
    if (!succeeded(result.result.get())) fail(name);
    return result;
}

bool PgConnection::usable() const {
    return PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

void PgConnection::fail(const char* what) const {
    throw DatabaseError(std::string(what) + ": " + trimmed(PQerrorMessage(connection)));
}

std::string PgConnection::redacted(std::string_view address) {
    std::string text(address);
    const auto spans = passwordSpans(address);
    // From the back, so that the earlier spans stay where they were.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) text.replace(span->first, span->second, "***");
    return text;
}

}  // namespace server
