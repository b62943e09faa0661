// DatabaseManager<T>: the question bank's store for record type T, one per T for the rest
// of the process. T describes its table through the statics tableName, dbFile,
// sqlCreateTable and sqlScriptFile and makes records with a static create().
//
// Making it (the first getInstance()) takes the names from T and, when the table is not
// in the database, creates it. Tests get a fresh manager by instantiating it with a
// record type of their own.
#pragma once

#include <string>
#include <vector>

#include "bank/BaseEntity.h"
#include "bank/DatabaseStore.h"
#include "framework/StageSingleton.h"

template <class T>
class DatabaseManager : public DatabaseStore, public vorn::StageSingleton<DatabaseManager<T>> {
public:
    // Runs sql and returns one record per row, in row order; the records are autoreleased
    // (retain one to keep it past the frame). Outside input goes in params, bound as text
    // to ?1, ?2 ..., never pasted into sql.
    std::vector<T*> sqlPrepare(const std::string& sql, const std::vector<std::string>& params = {})
    {
        std::vector<T*> records;
        for (BaseEntity* record : queryRecords(sql, params)) records.push_back(static_cast<T*>(record));
        return records;
    }

    // Called once by getInstance() right after construction.
    bool init()
    {
        tableName = T::tableName;
        databaseName = T::dbFile;
        if (!checkTable()) createTable(T::sqlCreateTable, T::sqlScriptFile);
        return true;
    }

protected:
    BaseEntity* makeRecord() const override { return T::create(); }

private:
    friend class vorn::StageSingleton<DatabaseManager<T>>;
    DatabaseManager() = default;
};
