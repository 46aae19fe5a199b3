#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "server/store/database.h"

struct pg_conn;
struct pg_result;

namespace server {

// One libpq connection to PostgreSQL. Not shared between threads: PgPool lends each to one
// request at a time.
class PgConnection {
public:
    class Result {
    public:
        explicit Result(pg_result* result) : result(result, &clear) {}
        int rows() const;
        // Rows an INSERT or UPDATE changed.
        int changed() const;
        std::string_view text(int row, int column) const;
        bool isNull(int row, int column) const;

    private:
        friend class PgConnection;
        static void clear(pg_result* result);
        std::unique_ptr<pg_result, void (*)(pg_result*)> result;
    };

    // Connects and sets the session up so that every commit is durable before it is answered.
    // Throws DatabaseError; its message never holds the address's password.
    explicit PgConnection(const std::string& address);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // For statements without parameters only: anything from outside goes through run().
    void exec(const char* sql);
    // A statement prepared once per connection; every value from outside is a parameter, never
    // part of the SQL text.
    void prepare(const char* name, const char* sql);
    Result run(const char* name, std::initializer_list<std::string_view> parameters);
    // False once the connection to the server is lost (or left inside a transaction); PgPool
    // then drops it.
    bool usable() const;

    // The address with its password, if any, replaced by "***", for messages.
    static std::string redacted(std::string_view address);

private:
    [[noreturn]] void fail(const char* what) const;

    pg_conn* connection = nullptr;
};

}  // namespace server
