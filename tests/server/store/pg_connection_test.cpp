// What the server may print of a PostgreSQL address.

#include "server/store/pg_connection.h"

#include <gtest/gtest.h>

#include "server/store/user_store.h"

using namespace server;

namespace {

TEST(PgAddress, PasswordsAreRedactedWherelibpqWouldReadThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://user:secret@db.example:5432/scores", "postgresql://user:***@db.example:5432/scores"},
        {"postgres://user:se:cr@et@host/db", "postgres://user:***@host/db"},
        {"postgresql://user@host/db?password=secret&sslmode=require",
         "postgresql://user@host/db?password=***&sslmode=require"},
        {"postgresql://host/db?sslmode=require&password=secret", "postgresql://host/db?sslmode=require&password=***"},
        {"postgresql://user@host/db", "postgresql://user@host/db"},
        {"postgresql:///db?host=/run/postgresql", "postgresql:///db?host=/run/postgresql"},
        // A password inside another parameter's value is not a parameter.
        {"postgresql://host/db?application_name=xpassword=1", "postgresql://host/db?application_name=xpassword=1"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(PgConnection::redacted(address), shown) << address;
}

TEST(PgAddress, OnlyPostgresUrlsAreDatabaseAddresses) {
    EXPECT_TRUE(UserStore::isDatabaseAddress("postgresql://host/db"));
    EXPECT_TRUE(UserStore::isDatabaseAddress("postgres://host/db"));
    for (const char* file :
         {"bilgiyolu.sqlite", "/data/postgresql/scores.sqlite", "postgresql:/x", "POSTGRESQL://h/d"}) {
        EXPECT_FALSE(UserStore::isDatabaseAddress(file)) << file;
    }
}

// libpq's own messages quote the part of an address it cannot read, which may be the password.
TEST(PgAddress, NoConnectionErrorShowsThePassword) {
    for (const char* address : {"postgresql://bilgiyolu:Bad%zzSecret@127.0.0.1:1/db",
                                "postgresql://bilgiyolu@127.0.0.1:1/db?password=Bad%zzSecret",
                                "postgresql://bilgiyolu:Plain-Secret@127.0.0.1:1/db"}) {
        try {
            PgConnection connection(address);
            ADD_FAILURE() << "connected to " << address;
        } catch (const DatabaseError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.find("Secret"), std::string::npos) << message;
            EXPECT_NE(message.find("cannot connect to postgresql://bilgiyolu"), std::string::npos) << message;
        }
    }
}

}  // namespace
