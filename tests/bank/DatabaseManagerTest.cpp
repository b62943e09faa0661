#include <filesystem>
#include <string>
#include <vector>

#include "BankFixture.h"
#include "bank/Columns.h"
#include "bank/QuestionQuery.h"
#include "framework/ui/Format.h"

namespace fs = std::filesystem;

namespace {

const char kKey[] = "0123456789abcdef";

// The data-file scrambling, written out here so the test does not lean on the code under test.
std::string xorFrom10(std::string bytes, const std::string& key)
{
    if (key.empty()) return bytes;
    for (size_t i = 10; i < bytes.size(); ++i) bytes[i] ^= key[(i - 10) % key.size()];
    return bytes;
}

std::string insertQuestion(int level, const std::string& question, const char* catagory, int language)
{
    return vorn::format("insert into question (level, question, a, b, c, d, true_ans, catagory, language)"
                        " values (%d, '%s', 'A', 'B', 'C', 'D', '3', %s, %d);",
                        level, question.c_str(), catagory, language);
}

// Text as the body of an SQL string literal.
std::string quoted(const std::string& text)
{
    std::string out;
    for (char ch : text) {
        out += ch;
        if (ch == '\'') out += ch;
    }
    return out;
}

template <class Record>
std::vector<std::string> texts(const std::vector<Record*>& records)
{
    std::vector<std::string> out;
    for (const auto* record : records) out.push_back(record->toString());
    return out;
}

}  // namespace

using DatabaseManagerTest = BankFixture;

TEST_F(DatabaseManagerTest, FirstRunCopiesTheAssetUnscrambledWithTheRegisteredKey)
{
    const std::string plainPath = scratchPath("plain.db");
    makeDatabase(plainPath, {kQuestionTable, insertQuestion(1, "copied", "'geo'", 2)});
    const std::string plain = readFile(plainPath);
    ASSERT_GT(plain.size(), 100u);

    const auto firstRun = [&](auto* bank, bool withKey) {
        SCOPED_TRACE(withKey ? "scrambled asset, key registered" : "plain asset, no key");
        const std::string copy = readFile(writablePath("db"));
        const std::string asset = readFile(resourcePath("db"));
        EXPECT_EQ(copy.substr(0, 10), asset.substr(0, 10));
        EXPECT_EQ(copy, xorFrom10(asset, withKey ? kKey : ""));
        EXPECT_EQ(copy, plain);
        EXPECT_EQ(bank->sqlPrepare(questionQuery(bank->getTableName(), 1)).size(), 1u);
        EXPECT_EQ(openDescriptors(writablePath("db")), 0);
    };

    writeFile(resourcePath("db"), xorFrom10(plain, kKey));
    engine::FileUtils::getInstance()->setKey(kKey);
    firstRun(NEW_BANK(), true);

    fs::remove(writablePath("db"));
    writeFile(resourcePath("db"), plain);
    engine::FileUtils::getInstance()->setKey(nullptr);
    firstRun(NEW_BANK(), false);
}

TEST_F(DatabaseManagerTest, LaterRunsOpenTheExistingFileAndLeaveTheAssetAlone)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(2, "first run", "null", 2)});
    auto* first = NEW_BANK();
    ASSERT_EQ(first->sqlPrepare(questionQuery("question", 2)).size(), 1u);
    const std::string copy = readFile(writablePath("db"));

    // A different asset now: a copy made again would answer "second asset".
    fs::remove(resourcePath("db"));
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(2, "second asset", "null", 2)});
    logLines.clear();

    auto* second = NEW_BANK();
    const auto records = second->sqlPrepare(questionQuery("question", 2));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->getValue(columns::question), "first run");
    EXPECT_TRUE(first->connectDB());
    first->closeDB();
    EXPECT_EQ(readFile(writablePath("db")), copy);
}

TEST_F(DatabaseManagerTest, MissingAssetGivesAnEmptyFileAndEmptyResults)
{
    auto* bank = NEW_BANK();
    EXPECT_TRUE(fs::exists(writablePath("db")));
    EXPECT_TRUE(bank->sqlPrepare(questionQuery("question", 1)).empty());

    // Without the table the fallback made, the copy of a missing asset is an empty file.
    fs::remove(writablePath("db"));
    EXPECT_TRUE(bank->connectDB());
    bank->closeDB();
    EXPECT_EQ(fs::file_size(writablePath("db")), 0u);
    EXPECT_TRUE(bank->sqlPrepare(questionQuery("question", 1)).empty());
    EXPECT_FALSE(bank->checkTable());
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

TEST_F(DatabaseManagerTest, FallbackTableHoldsEveryColumnTheGameReads)
{
    auto* bank = NEW_BANK();  // no asset: the table has to be made
    EXPECT_TRUE(logged("check table question"));
    EXPECT_TRUE(bank->checkTable());
    EXPECT_EQ(column(writablePath("db"), "select name from pragma_table_info('question')"),
              (std::vector<std::string>{"id", "level", "question", "a", "b", "c", "d", "true_ans",
                                        "catagory", "language"}));

    makeDatabase(writablePath("db"), {insertQuestion(5, "made by the fallback", "'history'", 2),
                                      insertQuestion(5, "english", "'history'", 1)});
    const auto records = bank->sqlPrepare(questionQuery(bank->getTableName(), 5));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->toString(),
              "a = Ab = Bc = Ccatagory = historyd = Did = 1language = 2level = 5"
              "question = made by the fallbacktrue_ans = 3");
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

TEST_F(DatabaseManagerTest, FallbackDoesNotRunTheDatabaseFileAsAScript)
{
    // A database without the question table whose bytes hold a line of SQL: the fallback's
    // script is the file "db" itself, and running its lines would insert this question.
    const std::string line = "\n" + insertQuestion(1, "from the binary", "null", 2) + "\n";
    makeDatabase(resourcePath("db"),
                 {"create table notes (t text);", "insert into notes values ('" + quoted(line) + "');"});
    ASSERT_NE(readFile(resourcePath("db")).find(line), std::string::npos);

    auto* bank = NEW_BANK();
    EXPECT_TRUE(bank->checkTable());
    EXPECT_TRUE(logged("script db is not text; nothing run"));
    EXPECT_EQ(column(writablePath("db"), "select count(*) from question"),
              std::vector<std::string>{"0"});
}

TEST_F(DatabaseManagerTest, ScriptRunsEveryLineHoldingASemicolonOnItsOwn)
{
    auto* bank = NEW_BANK();
    writeFile(resourcePath("script.sql"),
              "create table t (x text);\n"
              "insert into t (x) values ('no semicolon')\n"  // complete, but has no ";"
              "insert into t (x) values ('alone');\n"        // joined with the line above: an error
              "insert into missing values (1);\n"            // fails; the rest still runs
              "insert into t (x) values ('after');\r\n");
    EXPECT_TRUE(bank->runSQLFile("script.sql"));
    EXPECT_EQ(column(writablePath("db"), "select x from t order by rowid"),
              (std::vector<std::string>{"alone", "after"}));
    EXPECT_TRUE(bank->runSQLFile("missing.sql"));
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

TEST_F(DatabaseManagerTest, SqlPrepareTurnsRowsIntoRecords)
{
    makeDatabase(resourcePath("db"),
                 {kQuestionTable, insertQuestion(1, "null category", "null", 2),
                  insertQuestion(3, "english only", "'geo'", 1),
                  insertQuestion(4, "it''s; drop table question; --", "'x'", 2)});
    auto* bank = NEW_BANK();
    struct Case {
        const char* name;
        std::string sql;
        std::vector<std::string> params;
        std::vector<std::string> expected;  // toString of every record, in row order
        bool notPrepared;
    };
    const Case cases[] = {
        {"NULL catagory reads as empty text", questionQuery("question", 1), {},
         {"a = Ab = Bc = Ccatagory = d = Did = 1language = 2level = 1question = null categorytrue_ans = 3"},
         false},
        {"the first column of a name wins", "select 'first' as a, 'second' as a, 2 as b", {},
         {"a = firstb = 2"}, false},
        {"rows come in row order", "select id from question order by id desc", {},
         {"id = 3", "id = 2", "id = 1"}, false},
        {"a level without a language-2 question", questionQuery("question", 3), {}, {}, false},
        {"outside input is bound, not pasted", "select id from question where question = ?1",
         {"it's; drop table question; --"}, {"id = 3"}, false},
        {"a statement that does not prepare", "select * from nowhere", {}, {}, true},
        {"a parameter the statement does not have", "select 1", {"x"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        EXPECT_EQ(texts(bank->sqlPrepare(c.sql, c.params)), c.expected);
        EXPECT_EQ(logged("not SQLLITE_OK"), c.notPrepared);
        EXPECT_FALSE(bank->isConnected());
        EXPECT_EQ(openDescriptors(writablePath("db")), 0);
    }
    EXPECT_TRUE(bank->checkTable());
}

TEST_F(DatabaseManagerTest, AConnectionLeftOpenIsClosedByTheNextQuery)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "q", "null", 2)});
    auto* bank = NEW_BANK();
    ASSERT_TRUE(bank->connectDB());  // as launch does, then leaves it open
    EXPECT_EQ(openDescriptors(writablePath("db")), 1);
    EXPECT_EQ(bank->sqlPrepare(questionQuery("question", 1)).size(), 1u);
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

TEST_F(DatabaseManagerTest, UnopenableDatabaseIsLoggedAndQueriesComeBackEmpty)
{
    // The writable directory sits below a plain file, so nothing can be made there.
    writeFile(scratchPath("blocker"), "x");
    engine::FileUtils::getInstance()->setWritablePath(scratchPath("blocker/sub/"));
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "q", "null", 2)});

    auto* bank = NEW_BANK();
    const std::string path = scratchPath("blocker/sub/db");
    EXPECT_TRUE(logged(vorn::format("OPENING WRONG, %d, MSG:%s", SQLITE_CANTOPEN, path.c_str())));
    EXPECT_FALSE(bank->connectDB());
    EXPECT_FALSE(bank->isConnected());
    EXPECT_TRUE(bank->sqlPrepare(questionQuery("question", 1)).empty());
    EXPECT_FALSE(bank->checkTable());
}
