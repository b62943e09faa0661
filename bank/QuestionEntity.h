// QuestionEntity: a record of the "question" table, and the description DatabaseManager
// reads to find and, if need be, make that table (the static names below).
#pragma once

#include <string>

#include "bank/BaseEntity.h"

class QuestionEntity : public BaseEntity {
public:
    // Autoreleased; null when init fails.
    static QuestionEntity* create();
    bool init() override;

    static const std::string tableName;       // "question"
    static const std::string dbFile;          // "db": the asset and the writable copy
    // Column list after "id" used when the table has to be made: every column the game
    // and the launch probe read, so a table made this way answers their query.
    static const std::string sqlCreateTable;
    // Script run after making the table. It names the database file itself, which is
    // binary; the store runs only text scripts, so nothing is executed from it.
    static const std::string sqlScriptFile;

protected:
    QuestionEntity() = default;
};
