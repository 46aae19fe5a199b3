#include "server/pg_connection.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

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
        const std::string message = trimmed(PQerrorMessage(connection));
        PQfinish(connection);
        connection = nullptr;
        throw DatabaseError("cannot connect to " + redacted(address) + ": " + message);
    }
    // A reply says a change is stored: whatever the server's configuration, the commit must have
    // reached its disk first. A statement stuck behind a lock must not hold a request forever.
    exec("SET synchronous_commit TO on");
    exec("SET statement_timeout TO 10000");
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
    // postgresql://user:password@host/... : the password runs from the first ':' after the
    // scheme to the last '@' before the path.
    const std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return std::string(address);
    const std::size_t start = scheme + 3;
    const std::size_t pathStart = address.find_first_of("/?", start);
    const std::string_view authority =
        address.substr(start, pathStart == std::string_view::npos ? pathStart : pathStart - start);
    std::string text(address);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const std::size_t colon = authority.substr(0, at).find(':');
        if (colon != std::string_view::npos) text.replace(start + colon + 1, at - colon - 1, "***");
    }
    // A password may also come as a parameter: ...?password=secret&...
    for (std::size_t key = text.find("password=", start); key != std::string::npos;
         key = text.find("password=", key + 1)) {
        if (key > 0 && text[key - 1] != '?' && text[key - 1] != '&') continue;
        const std::size_t value = key + 9;
        const std::size_t end = text.find('&', value);
        text.replace(value, (end == std::string::npos ? text.size() : end) - value, "***");
    }
    return text;
}
