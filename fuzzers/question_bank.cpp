// The question bank over a damaged database file: the input's first byte picks the path,
// the rest is the file. 0: the writable copy a previous run left (queried as a game and
// the launch probe do); 1: the shipped asset, scrambled with the key and copied on first
// use (a damaged one must be refused, never leave a file); 2: a SQL script run against a
// small good copy.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "FuzzSupport.h"
#include "bank/DatabaseManager.h"
#include "bank/QuestionEntity.h"
#include "bank/QuestionQuery.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"

namespace {

using QuestionBank = DatabaseManager<QuestionEntity>;
const char kKey[] = "0123456789abcdef";

// A one-question bank made with SQLite itself, as the first state of path 2.
void writeGoodCopy(const std::string& path)
{
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "create table question (id integer primary key autoincrement, level integer, question text,"
                 " a text, b text, c text, d text, true_ans text, catagory text, language integer);"
                 "insert into question (level, question, a, b, c, d, true_ans, catagory, language)"
                 " values (1, 'Q?', 'a', 'b', 'c', 'd', '1', 'x', 2);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void query(QuestionBank* bank)
{
    if (!bank->connectDB()) return;
    bank->checkTable();
    for (int level : {1, 2, 14}) bank->sqlPrepare(questionQuery(bank->getTableName(), level));
    bank->sqlPrepare(questionQuery(bank->getTableName(), 1, kProbeQuestionLanguage));
    bank->sqlPrepare("select * from question where question = ?1", {"Q?"});
    bank->closeDB();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    engine::FileUtils::getInstance()->setKey(kKey);
    QuestionBank::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const int path = data[0] % 3;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    QuestionBank* bank = QuestionBank::getInstance();
    bank->closeDB();
    const std::string copy = bank->getDatabasePath();
    std::filesystem::remove(copy);
    std::filesystem::remove(fuzz::scratchDir() + "db");
    std::filesystem::remove(fuzz::scratchDir() + "script.sql");

    if (path == 0) {
        fuzz::writeScratch("writable/db", bytes.data(), bytes.size());
        query(bank);
    } else if (path == 1) {
        engine::FileUtils::scramble(bytes.data(), bytes.size(), kKey);
        fuzz::writeScratch("db", bytes.data(), bytes.size());
        const bool opened = bank->connectDB();
        bank->closeDB();
        // A refused copy leaves no file, so the next launch copies again.
        const bool header = size > 16 && std::equal(data + 1, data + 17, "SQLite format 3");
        FUZZ_CHECK(header || (!opened && !std::filesystem::exists(copy)));
        query(bank);
    } else {
        writeGoodCopy(copy);
        fuzz::writeScratch("script.sql", bytes.data(), bytes.size());
        if (bank->connectDB()) bank->runSQLFile("script.sql");
        query(bank);
    }
    bank->closeDB();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
