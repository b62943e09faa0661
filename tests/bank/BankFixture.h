// Fresh temporary resource root and writable directory per test, the engine log captured,
// SQLite fixture databases written with the C API, and fresh question-bank managers.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bank/DatabaseManager.h"
#include "bank/QuestionEntity.h"
#include "support/TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

// A question record type of its own for every Tag, so every NEW_BANK() below is the
// first getInstance() of its manager. It keeps QuestionEntity's table description.
// In an unnamed namespace so the tags of different test files never meet.
template <int Tag>
class FixtureEntity : public QuestionEntity {
public:
    static FixtureEntity* create()
    {
        return engine::finishCreate(new (std::nothrow) FixtureEntity(),
                                    [](FixtureEntity* entity) { return entity->init(); });
    }
};

}  // namespace

// Makes a new manager, going through its first getInstance() (names, table check, fallback).
#define NEW_BANK() (DatabaseManager<FixtureEntity<__COUNTER__>>::getInstance())

// The full "question" table as the shipped database has it.
inline constexpr char kQuestionTable[] =
    "create table question (id integer primary key autoincrement, level integer, question text,"
    " a text, b text, c text, d text, true_ans text, catagory text, language integer);";

class BankFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_ = std::make_unique<testing_support::TempDir>();
        dir_ = temp_->path().substr(0, temp_->path().size() - 1);
        std::filesystem::create_directories(dir_ + "/res");
        std::filesystem::create_directories(dir_ + "/writable");
        engine::FileUtils::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(dir_ + "/res/");
        files->setWritablePath(dir_ + "/writable/");
        files->setSearchPaths({""});
        engine::setLogEcho(false);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        engine::AutoreleasePool::getInstance()->clear();
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
        engine::FileUtils::destroyInstance();
        temp_.reset();
    }

    std::string resourcePath(const std::string& name) const { return dir_ + "/res/" + name; }
    std::string writablePath(const std::string& name) const { return dir_ + "/writable/" + name; }
    std::string scratchPath(const std::string& name) const { return dir_ + "/" + name; }

    // Writes a database at path from the given statements; fails the test on any error.
    static void makeDatabase(const std::string& path, const std::vector<std::string>& statements)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        for (const auto& statement : statements) {
            char* error = nullptr;
            const int result = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
            EXPECT_EQ(result, SQLITE_OK) << statement << ": " << (error ? error : "");
            sqlite3_free(error);
        }
        ASSERT_EQ(sqlite3_close(db), SQLITE_OK);
    }

    // Rows of a one-column query on the database at path, read with a connection of the test.
    static std::vector<std::string> column(const std::string& path, const std::string& sql)
    {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    const auto* text = sqlite3_column_text(statement, 0);
                    rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

    static std::string readFile(const std::string& path);
    static void writeFile(const std::string& path, const std::string& bytes);

    // How many descriptors of this process are open on path (the database's connections).
    static int openDescriptors(const std::string& path);

    bool logged(const std::string& line) const
    {
        for (const auto& entry : logLines)
            if (entry == line) return true;
        return false;
    }

    std::vector<std::string> logLines;

private:
    std::unique_ptr<testing_support::TempDir> temp_;
    std::string dir_;  // temp_'s path without its last slash
};
