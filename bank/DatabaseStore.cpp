#include "bank/DatabaseStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "bank/BaseEntity.h"
#include "bank/Columns.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FileWriter.h"
#include "framework/ui/Format.h"

namespace {

bool canOpenForReading(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}

constexpr char kDatabaseHeader[] = "SQLite format 3";  // 16 bytes with its NUL

// Text of a small file, trailing blanks and line ends dropped; empty when unreadable.
std::string readStamp(const std::string& path)
{
    if (path.empty()) return std::string();
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (data.isNull()) return std::string();
    std::string text(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// Whether the file at path is a whole SQLite database: its header, then SQLite's own check
// of every page. `problem` says what is wrong otherwise. Read only: nothing is created.
bool isWholeDatabase(const std::string& path, std::string& problem)
{
    char header[sizeof kDatabaseHeader] = {};
    FILE* file = std::fopen(path.c_str(), "rb");
    const size_t got = file ? std::fread(header, 1, sizeof header, file) : 0;
    if (file) std::fclose(file);
    if (got != sizeof header || std::memcmp(header, kDatabaseHeader, sizeof header) != 0) {
        problem = "not a SQLite database";
        return false;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool whole = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK) {
        const int step = sqlite3_step(statement);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        whole = step == SQLITE_ROW && text && std::strcmp(text, "ok") == 0;
        if (!whole) problem = step == SQLITE_ROW && text ? text : sqlite3_errmsg(db);
    } else {
        problem = db ? sqlite3_errmsg(db) : "cannot be opened";
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return whole;
}

// Copies the asset `name` to `path`, unscrambled when a key is registered. The bytes go
// to a side file first and are renamed into place, so an interrupted copy never leaves a
// truncated database behind. A missing asset, or one that does not unscramble to a SQLite
// database (a wrong key, a damaged file), is refused: nothing is written, so the next
// launch tries again instead of opening an empty bank for good.
bool copyAsset(const std::string& name, const std::string& path)
{
    auto* files = engine::FileUtils::getInstance();
    engine::Data asset = files->getDataFromFile(name);
    if (asset.isNull() || asset.getSize() == 0) {
        engine::log("cannot copy database %s: the asset is missing or empty", name.c_str());
        return false;
    }
    if (files->hasKey()) {
        engine::FileUtils::unscramble(asset.getBytes(), asset.getSize(), files->getKey());
    }
    if (asset.getSize() < sizeof kDatabaseHeader ||
        std::memcmp(asset.getBytes(), kDatabaseHeader, sizeof kDatabaseHeader) != 0) {
        engine::log("cannot copy database %s: the asset is not a SQLite database (wrong key or damaged)",
                    name.c_str());
        return false;
    }
    const std::string partial = path + ".part";
    if (!engine::FileWriter::write(partial, asset.getBytes(), asset.getSize())) {
        engine::log("cannot write database %s: %s", path.c_str(), std::strerror(errno));
        std::remove(partial.c_str());
        return false;
    }
    // A header alone does not make a bank: an asset cut short would be copied and then fail
    // on every query of every launch.
    std::string problem;
    if (!isWholeDatabase(partial, problem)) {
        engine::log("cannot copy database %s: the asset is damaged (%s)", name.c_str(), problem.c_str());
        engine::log("question bank %s failed: %s", name.c_str(), problem.c_str());  // as a query on it says
        std::remove(partial.c_str());
        return false;
    }
    if (!engine::FileWriter::rename(partial, path)) {
        engine::log("cannot write database %s: %s", path.c_str(), std::strerror(errno));
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

// A script is run only when it is text: a database file (plain or scrambled, whose first
// bytes stay readable) or anything holding a NUL byte is not a script.
bool isTextScript(const engine::Data& data)
{
    const size_t headerPrefix = 10;  // the bytes scrambling leaves as they are
    const auto* bytes = data.getBytes();
    const size_t size = data.getSize();
    if (size >= headerPrefix && std::memcmp(bytes, kDatabaseHeader, headerPrefix) == 0) return false;
    return std::memchr(bytes, '\0', size) == nullptr;
}

bool bindTexts(sqlite3_stmt* statement, const std::vector<std::string>& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        if (sqlite3_bind_text(statement, static_cast<int>(i + 1), params[i].data(),
                              static_cast<int>(params[i].size()), SQLITE_TRANSIENT) != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// One record from the current row: every column's text under its name, the first column
// of a name winning.
void fillRecord(BaseEntity* record, sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(statement, i);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        const int bytes = sqlite3_column_bytes(statement, i);
        record->insertValue(name ? name : "", text ? std::string(text, bytes) : std::string());
    }
}

// A stamp as a log shows it: the build writes a short line of text; anything else is
// described, not dumped.
std::string printable(const std::string& stamp)
{
    const bool text = stamp.size() <= 128 && std::all_of(stamp.begin(), stamp.end(), [](char ch) {
        return std::isprint(static_cast<unsigned char>(ch)) != 0;
    });
    return text ? stamp : vorn::format("%zu bytes, not a line of text", stamp.size());
}

}  // namespace

std::string DatabaseStore::getDatabasePath() const
{
    std::string path = engine::FileUtils::getInstance()->getWritablePath();
    if (path.empty() || path.back() != '/') path += '/';
    return path + databaseName;
}

bool DatabaseStore::connectDB()
{
    closeDB();
    const std::string path = getDatabasePath();
    if (!copyChecked_) {
        copyChecked_ = true;
        refreshOutdatedCopy(path);
        replaceDamagedCopy(path);
    }
    if (!canOpenForReading(path)) {
        // A copy that failed (a full disk, say) said why once; trying again at every query
        // would only repeat it. The next launch tries again.
        if (copyFailed_) return false;
        if (!copyAsset(databaseName, path)) {
            copyFailed_ = true;
            return false;
        }
        writeCopyStamp(path);
    }
    // Never create the file here: an empty database would hide the asset from every later
    // launch.
    const int result = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        engine::log("OPENING WRONG, %d, MSG:%s", result, path.c_str());
        closeDB();  // sqlite hands out a handle even when opening fails
        return false;
    }
    return true;
}

std::string DatabaseStore::shippedStamp() const
{
    const std::string stampName = databaseName + kStampSuffix;
    return readStamp(engine::FileUtils::getInstance()->fullPathForFilename(stampName));
}

void DatabaseStore::writeCopyStamp(const std::string& path) const
{
    const std::string stamp = shippedStamp();
    const std::string stampName = databaseName + kStampSuffix;
    if (stamp.empty()) {
        // An asset shipped without a stamp: nothing to compare later, so a changed bank
        // would never be copied again.
        engine::log("question bank %s copied without a stamp: %s is missing or empty", databaseName.c_str(),
                    stampName.c_str());
        return;
    }
    engine::log("question bank %s copied, %s: %s", databaseName.c_str(), stampName.c_str(), printable(stamp).c_str());
    // Replaced whole, after the copy is in place: an interrupted launch leaves the old stamp
    // (or none) beside the new copy, and the next launch copies again; never a new stamp
    // beside an old copy, which would keep the old bank for good.
    const std::string stampPath = path + kStampSuffix;
    if (!engine::FileWriter::replace(stampPath, stamp.data(), stamp.size())) {
        engine::log("cannot write %s: %s", stampPath.c_str(), std::strerror(errno));
    }
}

void DatabaseStore::refreshOutdatedCopy(const std::string& path)
{
    if (!canOpenForReading(path)) return;  // no copy yet: the first-run copy follows
    const std::string shipped = shippedStamp();
    if (shipped.empty()) return;
    const std::string copied = readStamp(path + kStampSuffix);
    if (copied == shipped) return;
    // The copy holds nothing of the player's, so replacing it loses nothing; a failed copy
    // keeps the old bank.
    engine::log("question bank %s changed (shipped %s, copied %s): copying it again",
                databaseName.c_str(), shipped.c_str(), copied.empty() ? "none" : copied.c_str());
    if (copyAsset(databaseName, path)) writeCopyStamp(path);
}

void DatabaseStore::replaceDamagedCopy(const std::string& path)
{
    if (!canOpenForReading(path)) return;  // no copy yet: the first-run copy follows
    std::string problem;
    if (isWholeDatabase(path, problem)) return;
    // Left as it is, a damaged copy fails every launch although the asset is sound; it holds
    // nothing of the player's. A failed copy leaves it, and the queries say what is wrong.
    engine::log("question bank %s is damaged (%s): copying it again", databaseName.c_str(), problem.c_str());
    if (copyAsset(databaseName, path)) writeCopyStamp(path);
}

void DatabaseStore::closeDB()
{
    if (!connection) return;
    // Every statement is finalised before this, so the close cannot be refused as busy.
    if (sqlite3_close(connection) != SQLITE_OK) {
        engine::log("closing %s: %s", databaseName.c_str(), sqlite3_errmsg(connection));
        sqlite3_close_v2(connection);
    }
    connection = nullptr;
}

std::vector<BaseEntity*> DatabaseStore::queryRecords(const std::string& sql,
                                                     const std::vector<std::string>& params)
{
    std::vector<BaseEntity*> records;
    if (!connectDB()) return records;

    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()),
                                            &statement, nullptr);
    if (prepared != SQLITE_OK || !bindTexts(statement, params)) {
        engine::log("not SQLLITE_OK");
        // Which file failed, and why: a damaged bank otherwise reads as a plain empty one.
        engine::log("question bank %s failed: %s", databaseName.c_str(), sqlite3_errmsg(connection));
    } else if (statement) {  // null for a text holding no statement
        int step = SQLITE_OK;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            BaseEntity* record = makeRecord();
            if (!record) continue;
            fillRecord(record, statement);
            records.push_back(record);
        }
        if (step != SQLITE_DONE) {
            engine::log("query stopped, %d, MSG:%s", step, sqlite3_errmsg(connection));
            engine::log("question bank %s failed: %s", databaseName.c_str(), sqlite3_errmsg(connection));
        }
    }
    sqlite3_reset(statement);
    sqlite3_finalize(statement);
    closeDB();
    return records;
}

bool DatabaseStore::checkTable()
{
    static const char kQuery[] = "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1";
    const std::vector<BaseEntity*> rows = queryRecords(kQuery, {tableName});
    if (rows.empty()) return false;
    engine::log("check table %s", tableName.c_str());
    return std::strtol(rows.front()->getValue("count(*)").c_str(), nullptr, 10) != 0;
}

bool DatabaseStore::executeStatement(const std::string& statement)
{
    if (!connectDB()) return false;
    char* error = nullptr;
    const int result = sqlite3_exec(connection, statement.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        engine::log("statement failed, %d, MSG:%s", result, error ? error : "");
        engine::log("question bank %s failed: %s", databaseName.c_str(), error ? error : sqlite3_errstr(result));
    }
    sqlite3_free(error);
    closeDB();
    return result == SQLITE_OK;
}

bool DatabaseStore::createTable(const std::string& columnList, const std::string& scriptFile)
{
    // tableName and the column list are the record type's own constants, never outside input.
    const std::string statement =
        vorn::format("create table %s ( %s integer primary key autoincrement, %s )",
                     tableName.c_str(), columns::id, columnList.c_str());
    if (!executeStatement(statement)) return false;
    runSQLFile(scriptFile);
    return true;
}

bool DatabaseStore::runSQLFile(const std::string& file)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) return true;
    const engine::Data data = files->getDataFromFile(path);
    if (data.isNull()) return true;
    if (!isTextScript(data)) {
        engine::log("script %s is not text; nothing run", file.c_str());
        return true;
    }
    std::istringstream text(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()));
    std::string line;
    while (std::getline(text, line)) {
        // Statements are not joined across lines: a line runs on its own or not at all.
        if (line.find(';') != std::string::npos) executeStatement(line);
    }
    return true;
}
