// PostgresCluster: a throwaway PostgreSQL server made in a directory of its own (initdb,
// pg_ctl of the system's package), listening on 127.0.0.1 at a free port, trusted for
// the user "quiz". The server refuses to run as root, so as root the cluster belongs to an
// unprivileged system user made for it. Stopped and removed by the destructor.
#pragma once

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ChildProcess.h"

#ifndef QUIZ_POSTGRES_BIN
#define QUIZ_POSTGRES_BIN "/usr/lib/postgresql/15/bin"
#endif

namespace harness {

class PostgresCluster {
public:
    static constexpr const char* kOwner = "quiz-pgtest";

    // Makes and starts the cluster under `dir` (made, emptied first); see error().
    explicit PostgresCluster(const std::filesystem::path& dir) : dir_(dir)
    {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        log_ = (dir_ / "postgres.out").string();
        // A socket's path has room for about 100 bytes; a test's directory may be longer.
        char sockets[] = "/tmp/qpgXXXXXX";
        if (!mkdtemp(sockets)) {
            error_ = "cannot make a socket directory";
            return;
        }
        sockets_ = sockets;
        if (geteuid() == 0 && !becomeOwned()) return;
        port_ = freePort();
        if (!run({QUIZ_POSTGRES_BIN "/initdb", "-D", data(), "-A", "trust", "-U", "quiz", "-E", "UTF8", "--no-sync"})) {
            error_ = "initdb failed, see " + log_;
            return;
        }
        made_ = true;
        // The free port may be taken between its pick and the server's bind: pick again.
        for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
            if (attempt > 0) port_ = freePort();
            started_ = start();
        }
        if (!started_) error_ = "pg_ctl start failed, see " + log_;
    }
    ~PostgresCluster()
    {
        // Also when the start was reported failed: the server may be up all the same.
        if (made_) run({QUIZ_POSTGRES_BIN "/pg_ctl", "-D", data(), "-m", "immediate", "-w", "stop"});
        std::filesystem::remove_all(dir_);
        if (!sockets_.empty()) std::filesystem::remove_all(sockets_);
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    bool running() const { return started_; }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    // The address of database `name` for the service and for libpq.
    std::string address(const std::string& name = "postgres") const
    {
        return "postgresql://quiz@127.0.0.1:" + std::to_string(port_) + "/" + name;
    }

    // A fast restart: the server ends every connection, then comes back on the same port.
    bool restart()
    {
        return run(
            {QUIZ_POSTGRES_BIN "/pg_ctl", "-D", data(), "-m", "fast", "-w", "-t", "30", "restart", "-o", options()});
    }

private:
    std::string data() const { return (dir_ / "data").string(); }
    std::string options() const
    {
        return "-p " + std::to_string(port_) + " -k " + sockets_ +
               " -c listen_addresses=127.0.0.1 -c max_connections=200 -c shared_buffers=64MB";
    }
    bool start()
    {
        return run({QUIZ_POSTGRES_BIN "/pg_ctl", "-D", data(), "-o", options(), "-l", (dir_ / "server.log").string(),
                    "-w", "-t", "30", "start"});
    }

    // As root: the system user that owns the cluster, and the directory given to it.
    bool becomeOwned()
    {
        // Tests running side by side may both make it: the loser's failure is fine once
        // the user is there.
        if (!getpwnam(kOwner) &&
            !runCommand({systemTool("useradd"), "-r", "-M", "-s", "/usr/sbin/nologin", kOwner}, log_) &&
            !getpwnam(kOwner)) {
            error_ = std::string("cannot make the user ") + kOwner;
            return false;
        }
        const passwd* owner = getpwnam(kOwner);
        std::ofstream(log_).flush();
        if (!owner || chown(dir_.c_str(), owner->pw_uid, owner->pw_gid) != 0 ||
            chown(sockets_.c_str(), owner->pw_uid, owner->pw_gid) != 0 ||
            chown(log_.c_str(), owner->pw_uid, owner->pw_gid) != 0) {
            error_ = "cannot give the cluster's directory to its user";
            return false;
        }
        asOwner_ = true;
        return true;
    }

    bool run(std::vector<std::string> args)
    {
        if (asOwner_) args.insert(args.begin(), {systemTool("runuser"), "-u", kOwner, "--"});
        return runCommand(args, log_, 60000);
    }

    std::filesystem::path dir_;
    std::string log_;
    std::string sockets_;
    std::string error_;
    int port_ = -1;
    bool asOwner_ = false;
    bool made_ = false;
    bool started_ = false;
};

}  // namespace harness
