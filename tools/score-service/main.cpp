// score-service: the reference service of the game's online screens (see ScoreService.h).
//
//   score-service --database sqlite:PATH | postgresql://USER@HOST:PORT/DB  (or --db FILE)
//                 [--host 127.0.0.1] [--port 8080 | 0 for a free one]
//                 [--games FILE] [--max-rows 50] [--lifetime SECONDS] [--fixed-time SECONDS]
//                 [--max-connections 4096] [--max-per-address 256] [--db-connections 8]
//                 [--header-timeout-ms 10000] [--body-timeout-ms 10000]
//                 [--idle-timeout-ms 30000] [--db-retry-ms 5000] [--log FILE]
//
// The user name and password every request but the time must carry come from QUIZ_SERVICE_USER and
// QUIZ_SERVICE_PASS (never from the command line, which other users can read); both must
// be set. The database address may come from QUIZ_SERVICE_DATABASE instead of the command
// line (a PostgreSQL password belongs there, in PGPASSWORD or in ~/.pgpass). Once
// listening it prints "score-service listening on HOST:PORT". It stops on SIGINT or
// SIGTERM, or by itself after --lifetime seconds. Exit status: 0 after a stop, 1 when it
// cannot start, 2 for bad arguments.
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "HttpServer.h"
#include "ScoreService.h"
#include "ScoreStore.h"
#include "ServiceLog.h"

namespace {

struct Options {
    std::string database;
    std::string host = "127.0.0.1";
    std::string log;
    int port = 8080;
    int dbConnections = 8;
    long lifetime = 0;  // 0: until a signal
    std::chrono::milliseconds dbRetry{5000};
    ServiceConfig config;
    ServerLimits limits;
};

bool parseLong(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}

bool parseOption(const std::string& flag, const char* value, Options& options)
{
    long n = 0;
    if (flag == "--database") {
        options.database = value;
    } else if (flag == "--db") {
        options.database = std::string("sqlite:") + value;
    } else if (flag == "--host") {
        options.host = value;
    } else if (flag == "--games") {
        options.config.gamesFile = value;
    } else if (flag == "--log") {
        options.log = value;
    } else if (flag == "--port" && parseLong(value, 0, 65535, n)) {
        options.port = static_cast<int>(n);
    } else if (flag == "--max-rows" && parseLong(value, 1, 1000, n)) {
        options.config.maxRows = static_cast<int>(n);
    } else if (flag == "--lifetime" && parseLong(value, 0, 86400 * 365L, n)) {
        options.lifetime = n;
    } else if (flag == "--fixed-time" && parseLong(value, 0, 1L << 40, n)) {
        options.config.fixedTime = n;
    } else if (flag == "--max-connections" && parseLong(value, 1, 1000000, n)) {
        options.limits.maxConnections = static_cast<int>(n);
    } else if (flag == "--max-per-address" && parseLong(value, 0, 1000000, n)) {
        options.limits.maxPerAddress = static_cast<int>(n);
    } else if (flag == "--db-connections" && parseLong(value, 1, 256, n)) {
        options.dbConnections = static_cast<int>(n);
    } else if (flag == "--db-retry-ms" && parseLong(value, 0, 600000, n)) {
        options.dbRetry = std::chrono::milliseconds(n);
    } else if (flag == "--header-timeout-ms" && parseLong(value, 1, 3600000, n)) {
        options.limits.headerTimeout = std::chrono::milliseconds(n);
    } else if (flag == "--body-timeout-ms" && parseLong(value, 1, 3600000, n)) {
        options.limits.bodyTimeout = std::chrono::milliseconds(n);
    } else if (flag == "--idle-timeout-ms" && parseLong(value, 1, 3600000, n)) {
        options.limits.idleTimeout = std::chrono::milliseconds(n);
    } else {
        return false;
    }
    return true;
}

bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "score-service: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (!parseOption(flag, value, options)) {
            // The value is not echoed: it may be a database address with a password.
            std::fprintf(stderr, "score-service: bad argument %s\n", flag.c_str());
            return false;
        }
    }
    if (options.database.empty()) {
        const char* fromEnvironment = std::getenv("QUIZ_SERVICE_DATABASE");
        if (fromEnvironment) options.database = fromEnvironment;
    }
    if (options.database.empty()) {
        std::fprintf(stderr, "score-service: --database sqlite:PATH|postgresql://... (or --db FILE) is required\n");
        return false;
    }
    return true;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Each connection is a descriptor: make room for the bound, within the hard limit.
void raiseFileLimit(int connections)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(connections) + 256;
    if (limit.rlim_cur >= wanted) return;
    const rlim_t before = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted ? wanted : limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < wanted) {
        ServiceLog::error("the file limit (" + std::to_string(limit.rlim_cur) + ", was " + std::to_string(before) +
                          ") is below --max-connections");
    }
}

// Waits for SIGINT or SIGTERM (blocked in every thread, so only this wait takes them) or
// the end of the lifetime, then stops the server.
void stopOnSignalOrTimeout(HttpServer& server, const sigset_t& signals, long lifetime)
{
    if (lifetime > 0) {
        timespec timeout{lifetime, 0};
        while (sigtimedwait(&signals, nullptr, &timeout) < 0 && errno == EINTR) {
        }
    } else {
        int received = 0;
        sigwait(&signals, &received);
    }
    server.stop();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) return 2;
    options.config.user = environment("QUIZ_SERVICE_USER");
    options.config.pass = environment("QUIZ_SERVICE_PASS");
    if (options.config.user.empty() || options.config.pass.empty()) {
        std::fprintf(stderr, "score-service: set QUIZ_SERVICE_USER and QUIZ_SERVICE_PASS\n");
        return 2;
    }
    if (!options.log.empty() && !ServiceLog::toFile(options.log)) {
        std::fprintf(stderr, "score-service: cannot open the log %s\n", options.log.c_str());
        return 1;
    }
    options.limits.maxBody = ScoreService::kMaxBody;
    raiseFileLimit(options.limits.maxConnections);

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    std::unique_ptr<ScoreStore> store =
        ScoreStore::open(options.database, options.dbConnections, options.dbRetry, error);
    if (!store) {
        std::fprintf(stderr, "score-service: cannot open the database: %s\n", error.c_str());
        ServiceLog::error("cannot open the database: " + error);
        return 1;
    }
    ScoreService service(options.config, *store);
    HttpServer server(
        options.limits, [&service](const HttpRequest& r) { return service.handle(r); }, &ScoreService::reachesStore,
        store->concurrency());
    if (!server.listen(options.host, options.port, error)) {
        std::fprintf(stderr, "score-service: cannot listen on %s: %s\n", options.host.c_str(), error.c_str());
        return 1;
    }
    std::printf("score-service listening on %s:%d\n", options.host.c_str(), server.port());
    std::fflush(stdout);
    ServiceLog::info("listening on " + options.host + ":" + std::to_string(server.port()));

    std::thread stopper(stopOnSignalOrTimeout, std::ref(server), std::cref(signals), options.lifetime);
    server.run();
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
