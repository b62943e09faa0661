// DatabaseStore: the part of DatabaseManager<T> that does not depend on the record type:
// the database file in the writable directory (copied there from the asset on first
// use, unscrambled on the way when a data-file key is registered), the SQLite connection,
// queries turned into records, the table check and script runs.
//
// Connections: every query and every script statement opens the file and closes it again
// before returning, whatever happened. connectDB() alone leaves the connection open until
// the next call that opens or closes it; it never leaks one left open before.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

struct sqlite3;
class BaseEntity;

class DatabaseStore : public engine::Ref {
public:
    // Makes sure the database file is in the writable directory and opens it. On failure
    // logs "OPENING WRONG, <code>, MSG:<path>" and returns false (no connection is kept).
    // The copy is made from the asset when there is none, and made again (once per
    // process, logged) when the asset's stamp "<name>.stamp", written by the build beside
    // it, differs from the stamp stored with the copy, or when the copy is damaged (its
    // header or a page). An asset that is not a whole database is refused: a refused copy
    // creates no file and leaves an existing one as it was. A first-run copy that fails
    // logs why once and no open is tried: every later call of the launch answers false
    // without a word, and the next launch copies again.
    bool connectDB();
    // Closes the connection, if any.
    void closeDB();
    bool isConnected() const { return connection != nullptr; }

    // Whether the table tableName exists (its name is bound, not pasted, into the query).
    bool checkTable();
    // Runs a text script found through the asset search paths: every line holding ";"
    // is executed on its own, in order; other lines are skipped; failing statements are
    // ignored. A missing file or a binary one (a database, say) runs nothing. True.
    bool runSQLFile(const std::string& file);

    const std::string& getDatabaseName() const { return databaseName; }
    const std::string& getTableName() const { return tableName; }
    // Full path of the database file in the writable directory.
    std::string getDatabasePath() const;

protected:
    DatabaseStore() = default;

    // Runs one statement (the whole of sql) with params bound as text to its parameters
    // ?1, ?2 ... in order, and makes one record per row with makeRecord(): every column's
    // text ("" for NULL) under its name, the first column of a name winning. Empty when
    // the database cannot be opened, the statement cannot be prepared ("not SQLLITE_OK")
    // or no row matches. Records are autoreleased.
    std::vector<BaseEntity*> queryRecords(const std::string& sql,
                                          const std::vector<std::string>& params);
    // A new autoreleased record of the store's record type.
    virtual BaseEntity* makeRecord() const = 0;
    // The first-use fallback: creates tableName with "id" and the given column list, then
    // runs the script when that succeeded. False when the table could not be made.
    bool createTable(const std::string& columnList, const std::string& scriptFile);

    std::string databaseName = "default.db";
    std::string tableName;
    sqlite3* connection = nullptr;

private:
    static constexpr const char* kStampSuffix = ".stamp";

    // The stamp shipped beside the asset; empty when there is none.
    std::string shippedStamp() const;
    // Stores the shipped stamp beside a fresh copy at path.
    void writeCopyStamp(const std::string& path) const;
    // Copies the asset again over an existing copy whose stamp is not the shipped one.
    void refreshOutdatedCopy(const std::string& path);
    // Copies the asset again over an existing copy that is not a whole database.
    void replaceDamagedCopy(const std::string& path);

    bool copyChecked_ = false;
    bool copyFailed_ = false;  // the first-run copy failed this launch (and said why)

    // Executes one statement on a connection of its own; false on any error.
    bool executeStatement(const std::string& statement);
};
