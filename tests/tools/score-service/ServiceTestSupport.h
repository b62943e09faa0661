// What the service's engine, balancer and abuse tests share: a directory per test, the
// service binary's instances, posts, and reading rows straight from either database.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "harness/PostgresCluster.h"
#include "harness/ServiceInstance.h"

namespace testing_support {

namespace fs = std::filesystem;

// Gives each test a place of its own and a way to look behind the service. The directory name
// joins the process id with the suite and test names, so test programs running side by side don't
// collide; databases and logs are put inside it. Addresses that start with "sqlite:" go to the
// SQLite library and all others to libpq, so a test passes the same string to startService, column
// and execute. Failures in these helpers are reported as non-fatal test failures, and the helper
// still returns.
inline fs::path testDirectory()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        // Names of parameterised tests contain slashes, which would otherwise make nested
        // directories.
        if (c == '/') c = '_';
    }
    fs::path dir = fs::temp_directory_path() / ("score-service-" + std::to_string(::getpid()) + "-" + name);
    // Clears what an earlier run with the same process id may have left.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Removes a test's directory however the test ends.
struct DirectoryGuard {
    fs::path dir;
    ~DirectoryGuard() { fs::remove_all(dir); }
};

inline httplib::Headers credentials() { return {{"user", harness::kUser}, {"pass", harness::kPass}}; }

// The score travels as a JSON string, which lets tests send text such as "12a". The JSON library
// does the escaping, so quotes in a name arrive unchanged.
inline std::string postBody(const std::string& name, const std::string& score, const std::string& code = "g")
{
    return nlohmann::json{{"avatarLink", ""}, {"gameCode", code}, {"score", score}, {"username", name}}.dump();
}

// The log is named after `name`, so instances sharing a directory need different names. The object
// is returned even when the start failed.
inline std::unique_ptr<harness::ServiceInstance> startService(const std::string& database, const fs::path& dir,
                                                                const std::string& name,
                                                                std::vector<std::string> extra = {})
{
    auto service = std::make_unique<harness::ServiceInstance>(QUIZ_SCORE_SERVICE, database, std::move(extra),
                                                              (dir / (name + ".log")).string());
    if (!service->start()) ADD_FAILURE() << service->error();
    return service;
}

// One column of every row of `sql`, run straight on the database at `address`.
inline std::vector<std::string> column(const std::string& address, const std::string& sql)
{
    std::vector<std::string> values;
    if (address.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_open(address.substr(7).c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                // An SQL NULL becomes an empty string, as PQgetvalue also gives for PostgreSQL.
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        } else {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
        }
        // Reached after a failed prepare as well; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return values;
    }
    PGconn* conn = PQconnectdb(address.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    // A statement without rows ends as PGRES_COMMAND_OK and isn't a failure, because execute sends
    // its PostgreSQL statements through here.
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int i = 0; i < PQntuples(result); ++i) values.emplace_back(PQgetvalue(result, i, 0));
    } else if (PQresultStatus(result) != PGRES_COMMAND_OK) {
        ADD_FAILURE() << sql << ": " << PQerrorMessage(conn);
    }
    PQclear(result);
    PQfinish(conn);
    return values;
}

// Runs `sql` (statements without rows) on the database at `address`.
inline void execute(const std::string& address, const std::string& sql)
{
    if (address.rfind("sqlite:", 0) == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(address.substr(7).c_str(), &db);
        char* error = nullptr;
        // sqlite3_exec runs all statements in the string, as PQexec does for the other engine.
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
        sqlite3_free(error);
        sqlite3_close(db);
        return;
    }
    column(address, sql);
}

// Peak resident memory of process `pid` in KiB (VmHWM), or -1.
inline long peakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The label is 6 characters long; stol skips the blanks after it and stops at the unit, so
        // "VmHWM:  5120 kB" gives 5120.
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace testing_support
