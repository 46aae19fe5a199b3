// bilgiyolu-server: registration, login, score upload and the score board for the game.

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>
#include <thread>

#include "server/app/server_options.h"
#include "server/auth/hash_pool.h"
#include "server/auth/login_throttle.h"
#include "server/auth/password_hasher.h"
#include "server/auth/score_token.h"
#include "server/core/access_log.h"
#include "server/http/http_router.h"
#include "server/http/http_server.h"
#include "server/http/tls_context.h"
#include "server/http/trusted_proxies.h"
#include "server/service/score_service.h"
#include "server/service/web_root.h"
#include "server/store/pg_connection.h"
#include "server/store/user_name.h"
#include "server/store/user_store.h"

namespace server {
namespace {

// Logins are let in while the hashes ahead of them should end within --login-wait; one that
// has nonetheless waited this much longer is dropped (503). With the default wait that is 13.5 s,
// inside the 15 s the game waits for a reply: a later answer would reach nobody.
constexpr std::chrono::milliseconds hashWaitSlack{1000};
// Each waiting login holds a connection and a request thread, however fast hashes are.
constexpr std::size_t maxWaitingLogins = 512;

// One hash timed at start, so that the first burst is admitted by this machine's speed.
std::chrono::steady_clock::duration timeOneHash() {
    const auto start = std::chrono::steady_clock::now();
    PasswordHasher::hash("calibration");
    return std::chrono::steady_clock::now() - start;
}

int serve(const ServerOptions& options, AccessLog& log) {
    const std::string database = options.database.string();
    std::error_code ignored;
    if (!UserStore::isDatabaseAddress(database)) {
        std::filesystem::create_directories(options.database.parent_path(), ignored);
    }
    std::filesystem::create_directories(options.tokenSecret.parent_path(), ignored);
    const ScoreToken tokens =
        ScoreToken::fromFile(options.tokenSecret, std::chrono::hours(24) * options.tokenMaxAgeDays);
    // Which file, never what it holds: every server of one store must name the same one.
    log.note("score tokens signed with the secret in " + std::filesystem::absolute(options.tokenSecret).string());
    const auto proxies = TrustedProxies::parse(options.trustedProxies);
    UserStore::Settings settings;
    settings.connections = options.dbConnections;
    settings.boardMaxAge = std::chrono::milliseconds(options.boardMaxAgeMs);
    const auto store = UserStore::open(database, settings);
    const auto renaming = store->normaliseNames();
    if (renaming.renamed > 0)
        log.note(std::to_string(renaming.renamed) + " stored names given their normalised spelling");
    for (const std::string& collision : renaming.collisions) log.note(collision);
    LoginThrottle::Limits lockout;
    lockout.perName = options.lockoutPerName;
    lockout.perAddress = options.lockoutPerAddress;
    lockout.window = std::chrono::seconds(options.lockoutWindowSeconds);
    LoginThrottle logins(lockout, *store, LoginThrottle::Clock::now,
                         [&log](const std::string& text) { log.note(text); });
    const std::chrono::milliseconds loginWait(options.loginWaitMs);
    HashPool hashPool(options.hashWorkers, AdmissionBound(loginWait, maxWaitingLogins, timeOneHash()),
                      loginWait + hashWaitSlack);

    std::unique_ptr<TlsContext> tls;
    if (!options.tlsCertificate.empty()) tls = std::make_unique<TlsContext>(options.tlsCertificate, options.tlsKey);
    HttpRouter router;
    ScoreService service(*store, hashPool, options.boardSize,
                         {tokens, logins, options.acceptUntokenedScores, &*proxies});
    service.install(router);
    // For load balancers: 200 while the store answers, so a server whose database is gone is
    // taken out of rotation; 503 "draining" once it has been told to stop, while it still serves.
    std::atomic<bool> draining{false};
    router.get("/health", [&store, &draining](const HttpRequest&, HttpResponse& res) {
        res.setHeader("Cache-Control", "no-store");
        if (draining) {
            res.setContent("draining", "text/plain; charset=utf-8");
            res.status = 503;
            return;
        }
        if (store->answers()) return res.setContent("ok", "text/plain; charset=utf-8");
        res.status = 503;
    });
    // Every GET path the endpoints do not take.
    std::unique_ptr<WebRoot> webRoot;
    if (!options.webRoot.empty()) {
        webRoot = std::make_unique<WebRoot>(options.webRoot);
        webRoot->install(router);
    }
    ConnectionLimits limits;
    limits.threads = options.httpThreads;
    limits.maxThreads = options.httpThreads + maxWaitingLogins;
    limits.maxConnections = HttpServer::raiseFileLimit(options.maxConnections);
    if (limits.maxConnections < options.maxConnections) {
        log.note("the open-file limit allows " + std::to_string(limits.maxConnections) + " connections at once");
    }
    HttpServer server(limits, router, log, tls.get());

    const int port = server.bindTo(options.host, options.port);
    if (port < 0) {
        std::cerr << "bilgiyolu-server: cannot listen on " << options.host << ":" << options.port << "\n";
        return EXIT_FAILURE;
    }
    const std::string address =
        (options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host) + ":" +
        std::to_string(port);
    // Tests and scripts that ask for port 0 read the real one from this line.
    std::cout << "listening on " << address << (tls ? " (https)" : "") << std::endl;
    log.note("listening on " + address +
             (UserStore::isDatabaseAddress(database) ? ", store PostgreSQL at " + PgConnection::redacted(database)
                                                     : ", store SQLite"));

    // SIGUSR1 is how the listener tells the main thread that it ended by itself.
    std::atomic<bool> listenerEnded{false};
    server.start();
    std::thread listener([&server, &listenerEnded] {
        server.wait();
        listenerEnded = true;
        kill(getpid(), SIGUSR1);
    });
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    int received = 0;
    sigwait(&signals, &received);
    if (received != SIGUSR1) {
        const char* name = received == SIGINT ? "SIGINT" : "SIGTERM";
        if (options.drainSeconds > 0) {
            // The balancer's next health checks see 503 and move the traffic; what still comes
            // is served. A second signal ends the wait.
            draining = true;
            log.note(std::string(name) + ": draining for " + std::to_string(options.drainSeconds) + " s");
            const timespec wait{options.drainSeconds, 0};
            if (sigtimedwait(&signals, nullptr, &wait) == SIGUSR1) received = SIGUSR1;
        }
        log.note(std::string(name) + ": stopping");
        server.shutdown();
    }
    listener.join();
    log.note("stopped");
    return received == SIGUSR1 ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace server

int main(int argc, char** argv) {
    std::string error;
    const auto options =
        server::ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc), std::getenv, error);
    if (!options) {
        std::cerr << "bilgiyolu-server: " << error << "\n"
                  << server::ServerOptions::usage() << "bilgiyolu-server --help lists the flags and their defaults\n";
        return 2;
    }
    if (options->help) {
        std::cout << server::ServerOptions::helpText(std::getenv);
        return EXIT_SUCCESS;
    }
    if (!server::PasswordHasher::initialise()) {
        std::cerr << "bilgiyolu-server: libsodium did not initialise\n";
        return EXIT_FAILURE;
    }
    if (!server::UserName::initialise()) {
        std::cerr << "bilgiyolu-server: ICU cannot normalise names (its data is missing)\n";
        return EXIT_FAILURE;
    }
    // Blocked before any thread starts, so every thread inherits the mask and only sigwait()
    // sees these signals. A peer that hangs up must not kill the process with SIGPIPE.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    try {
        server::AccessLog log(stderr);
        return server::serve(*options, log);
    } catch (const std::system_error& e) {
        // Out of threads or of memory for their stacks: a message and an exit code a service
        // manager can act on, not an abort with a core dump.
        if (e.code() == std::errc::resource_unavailable_try_again || e.code() == std::errc::not_enough_memory) {
            std::cerr << "bilgiyolu-server: cannot start its threads (" << e.what()
                      << "): raise the limit on processes or memory, or lower --http-threads and --hash-workers\n";
        } else {
            std::cerr << "bilgiyolu-server: " << e.what() << "\n";
        }
        return EXIT_FAILURE;
    } catch (const std::exception& e) {
        std::cerr << "bilgiyolu-server: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
}
