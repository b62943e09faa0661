// score-service: the reference service of the game's online screens (see ScoreService.h).
//
//   score-service --db FILE [--host 127.0.0.1] [--port 8080 | 0 for a free one]
//                 [--games FILE] [--max-rows 50] [--lifetime SECONDS] [--fixed-time SECONDS]
//
// The user name and password every request but the time must carry come from QUIZ_SERVICE_USER and
// QUIZ_SERVICE_PASS (never from the command line, which other users can read); both must
// be set. Once listening it prints "score-service listening on HOST:PORT". It stops on
// SIGINT or SIGTERM, or by itself after --lifetime seconds. Exit status: 0 after a stop,
// 1 when it cannot start, 2 for bad arguments.
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "ScoreService.h"
#include "ScoreStore.h"

namespace {

struct Options {
    std::string db;
    std::string host = "127.0.0.1";
    int port = 8080;
    long lifetime = 0;  // 0: until a signal
    ServiceConfig config;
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

bool parseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "score-service: %s needs a value\n", flag.c_str());
            return false;
        }
        const char* value = argv[++i];
        long number = 0;
        if (flag == "--db") {
            options.db = value;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--games") {
            options.config.gamesFile = value;
        } else if (flag == "--port" && parseLong(value, 0, 65535, number)) {
            options.port = static_cast<int>(number);
        } else if (flag == "--max-rows" && parseLong(value, 1, 1000, number)) {
            options.config.maxRows = static_cast<int>(number);
        } else if (flag == "--lifetime" && parseLong(value, 0, 86400 * 365L, number)) {
            options.lifetime = number;
        } else if (flag == "--fixed-time" && parseLong(value, 0, 1L << 40, number)) {
            options.config.fixedTime = number;
        } else {
            std::fprintf(stderr, "score-service: bad argument %s %s\n", flag.c_str(), value);
            return false;
        }
    }
    if (options.db.empty()) {
        std::fprintf(stderr, "score-service: --db FILE is required\n");
        return false;
    }
    return true;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Waits for SIGINT or SIGTERM (blocked in every thread, so only this wait takes them) or
// the end of the lifetime, then stops the server.
void stopOnSignalOrTimeout(httplib::Server& server, const sigset_t& signals, long lifetime)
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

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts

    ScoreStore store;
    std::string error;
    if (!store.open(options.db, error)) {
        std::fprintf(stderr, "score-service: cannot open the database: %s\n", error.c_str());
        return 1;
    }
    ScoreService service(options.config, store);
    httplib::Server& server = service.server();
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port(options.host);
    } else if (!server.bind_to_port(options.host, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "score-service: cannot listen on %s\n", options.host.c_str());
        return 1;
    }
    std::printf("score-service listening on %s:%d\n", options.host.c_str(), port);
    std::fflush(stdout);

    std::thread stopper(stopOnSignalOrTimeout, std::ref(server), std::cref(signals), options.lifetime);
    const bool served = server.listen_after_bind();
    // listen_after_bind only returns once stopped, or when it failed at once.
    if (!served) server.stop();
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
