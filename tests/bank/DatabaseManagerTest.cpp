#include <array>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "BankFixture.h"
#include "bank/Columns.h"
#include "bank/QuestionQuery.h"
#include "framework/ui/Format.h"
#include "support/SaveFaults.h"

namespace fs = std::filesystem;

namespace {

// Sixteen characters, so the scrambling repeats every 16 bytes. The same key has to reach setKey()
// and xorFrom10(), or the copy does not come out as the plain database.
const char kKey[] = "0123456789abcdef";

// The data-file scrambling, written out here so the test does not lean on the code under test.
std::string xorFrom10(std::string bytes, const std::string& key)
{
    // An empty key would make the modulo below divide by zero. Returning the bytes as they are
    // also lets the keyless case use the same call.
    if (key.empty()) return bytes;
    // Bytes 0 to 9 stay plain. Byte 10 meets key[0], and with a 16-character key byte 25 meets
    // key[15] and byte 26 key[0] again. XOR undoes itself, so one function both scrambles and
    // unscrambles.
    for (size_t i = 10; i < bytes.size(); ++i) bytes[i] ^= key[(i - 10) % key.size()];
    return bytes;
}

// Pastes its arguments into the SQL text as they are. The question lands inside quotes, so a quote
// in it must already be doubled. The catagory lands bare, so callers pass either "null" or a
// literal with its own quotes, such as "'geo'". The id is left to the table, and the tests count
// on 1, 2, 3 in order of insertion.
std::string insertQuestion(int level, const std::string& question, const char* catagory, int language)
{
    return vorn::format("insert into question (level, question, a, b, c, d, true_ans, catagory, language)"
                        " values (%d, '%s', 'A', 'B', 'C', 'D', '3', %s, %d);",
                        level, question.c_str(), catagory, language);
}

// Text as the body of an SQL string literal.
std::string quoted(const std::string& text)
{
    // Each quote is doubled, so it's becomes it''s; SQL reads the pair back as one quote.
    std::string out;
    for (char ch : text) {
        out += ch;
        if (ch == '\'') out += ch;
    }
    return out;
}

// Flattens records to strings, so one EXPECT_EQ compares content, order and count together. No
// records give an empty vector.
template <class Record>
std::vector<std::string> texts(const std::vector<Record*>& records)
{
    std::vector<std::string> out;
    for (const auto* record : records) out.push_back(record->toString());
    return out;
}

// A launch for loops over cases, where NEW_BANK() would give the same manager every time:
// each launch<N> is the first getInstance() of a manager of its own.
struct Launch {
    DatabaseStore* store;
    std::function<std::string()> firstQuestion;  // level 1, language 2; "<none>" for no row
};

// Each N names another entity type, 900 + N, and so another singleton; the manager is made, and
// its file copied or checked, inside this call. The closure may hold the bare pointer because
// managers live as long as the process. It also hides the manager's type, so launches with
// different N fit in one array.
template <int N>
Launch launch()
{
    auto* bank = DatabaseManager<FixtureEntity<900 + N>>::getInstance();
    return {bank, [bank] {
                // The query picks one random row of the level, so a test that expects a certain
                // text must put a single level-1, language-2 question in its bank.
                const auto records = bank->sqlPrepare(questionQuery("question", 1));
                return records.empty() ? std::string("<none>") : records[0]->getValue(columns::question);
            }};
}

using LaunchFn = Launch (*)();

// Turns a run-time index into a template argument: for indices 0 to 31 the pack expands to
// launch<0>, launch<1> and so on up to launch<31>, all of one function pointer type. Nothing is
// launched here; the array just holds the pointers.
template <size_t... N>
constexpr std::array<LaunchFn, sizeof...(N)> launchesFor(std::index_sequence<N...>)
{
    return {launch<int(N)>...};
}

// Managers live for the whole process, so every test takes launches nobody has made yet;
// the whole suite in one process uses 16 of them.
Launch nextLaunch()
{
    static constexpr auto launches = launchesFor(std::make_index_sequence<32>());
    // Static, so the count carries on from test to test in one process and no test gets a manager
    // that an earlier one has already made.
    static size_t used = 0;
    if (used == std::size(launches)) {
        ADD_FAILURE() << "add more launches";
        // The failure is already recorded; handing out the last manager again lets the test go on
        // without reading past the end of the array.
        return launches[used - 1]();
    }
    return launches[used++]();
}

}  // namespace

using DatabaseManagerTest = BankFixture;

// Plays two first runs, one with a scrambled asset and a key, one with a plain asset and no key.
// Both must leave the same plain bytes in the writable directory.
TEST_F(DatabaseManagerTest, FirstRunCopiesTheAssetUnscrambledWithTheRegisteredKey)
{
    const std::string plainPath = scratchPath("plain.db");
    makeDatabase(plainPath, {kQuestionTable, insertQuestion(1, "copied", "'geo'", 2)});
    const std::string plain = readFile(plainPath);
    // SQLite's header takes 100 bytes. A longer file makes sure the comparisons reach well past
    // the ten bytes that stay unscrambled.
    ASSERT_GT(plain.size(), 100u);

    // Takes the manager as auto*, so that managers of different types can go through the same
    // checks.
    const auto firstRun = [&](auto* bank, bool withKey) {
        SCOPED_TRACE(withKey ? "scrambled asset, key registered" : "plain asset, no key");
        const std::string copy = readFile(writablePath("db"));
        const std::string asset = readFile(resourcePath("db"));
        EXPECT_EQ(copy.substr(0, 10), asset.substr(0, 10));
        // Compared with the asset undone by the test's own XOR and then with the database as first
        // built, so a mistake shared by the scrambling and its undoing would still show.
        EXPECT_EQ(copy, xorFrom10(asset, withKey ? kKey : ""));
        EXPECT_EQ(copy, plain);
        EXPECT_EQ(bank->sqlPrepare(questionQuery(bank->getTableName(), 1)).size(), 1u);
        // The query opened the file to read its row and must have closed it again.
        EXPECT_EQ(openDescriptors(writablePath("db")), 0);
    };

    writeFile(resourcePath("db"), xorFrom10(plain, kKey));
    engine::FileUtils::getInstance()->setKey(kKey);
    firstRun(NEW_BANK(), true);

    // With the copy gone the next manager is on a first run again; otherwise it would keep the
    // existing file and the plain asset would go unread.
    fs::remove(writablePath("db"));
    writeFile(resourcePath("db"), plain);
    // A key still registered here would be applied to the plain asset and garble it from byte 10
    // on.
    engine::FileUtils::getInstance()->setKey(nullptr);
    firstRun(NEW_BANK(), false);
}

// No stamp is shipped in this test, so an existing sound copy has to stay even though the asset
// has changed.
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
    // The manager of the earlier launch can still open the file after the second one has used it.
    EXPECT_TRUE(first->connectDB());
    first->closeDB();
    // Byte for byte the same, so neither the second launch nor the reopening wrote to the file.
    EXPECT_EQ(readFile(writablePath("db")), copy);
}

TEST_F(DatabaseManagerTest, AFailedCopyCreatesNoDatabaseAndTheNextLaunchCopiesAgain)
{
    const std::string plainPath = scratchPath("plain.db");
    makeDatabase(plainPath, {kQuestionTable, insertQuestion(1, "copied at last", "null", 2)});
    const std::string plain = readFile(plainPath);
    struct Case {
        const char* name;
        bool writeAsset;
        std::string asset;
        const char* key;
        const char* logLine;
    };
    const Case cases[] = {
        {"no asset", false, "", nullptr, "cannot copy database db: the asset is missing or empty"},
        {"an empty asset", true, "", nullptr, "cannot copy database db: the asset is missing or empty"},
        {"scrambled with another key", true, xorFrom10(plain, "fedcba9876543210"), kKey,
         "cannot copy database db: the asset is not a SQLite database (wrong key or damaged)"},
        {"cut inside its header", true, plain.substr(0, 12), nullptr,
         "cannot copy database db: the asset is not a SQLite database (wrong key or damaged)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        fs::remove(resourcePath("db"));
        if (c.writeAsset) writeFile(resourcePath("db"), c.asset);
        engine::FileUtils::getInstance()->setKey(c.key);

        const Launch failed = nextLaunch();
        EXPECT_TRUE(logged(c.logLine));
        // The reason is the launch's one line: no open is tried without a copy.
        EXPECT_FALSE(logged(vorn::format("OPENING WRONG, %d, MSG:%s", SQLITE_CANTOPEN,
                                         writablePath("db").c_str())));
        EXPECT_FALSE(fs::exists(writablePath("db")));
        EXPECT_FALSE(fs::exists(writablePath("db.part")));
        EXPECT_EQ(failed.firstQuestion(), "<none>");

        // The next launch, with the asset mended, copies it.
        writeFile(resourcePath("db"), plain);
        engine::FileUtils::getInstance()->setKey(nullptr);
        EXPECT_EQ(nextLaunch().firstQuestion(), "copied at last");
        fs::remove(writablePath("db"));
    }
}

// The stamp shipped beside the asset decides: a launch copies again when it differs from the stamp
// stored with the copy, and the old bank stays until a sound new one can take its place.
TEST_F(DatabaseManagerTest, ACopyOfAnOlderShippedBankIsReplacedOnceItsStampChanges)
{
    // The question doubles as the name of the scratch file, so each call needs a text of its own;
    // a repeated one would meet the file already made.
    const auto bankWith = [&](const std::string& question) {
        const std::string path = scratchPath(question + ".db");
        makeDatabase(path, {kQuestionTable, insertQuestion(1, question, "null", 2)});
        return readFile(path);
    };
    // Puts an asset and its stamp in place for the next launch. An empty stamp stands for a build
    // that ships none, so a stamp file from the build before is removed.
    const auto ship = [&](const std::string& bytes, const std::string& stamp) {
        writeFile(resourcePath("db"), bytes);
        if (stamp.empty()) fs::remove(resourcePath("db.stamp"));
        else writeFile(resourcePath("db.stamp"), stamp + "\n");
    };

    ship(bankWith("first build"), "stamp-1");
    EXPECT_EQ(nextLaunch().firstQuestion(), "first build");
    // The shipped stamp ends in a newline and the stored one does not, so the comparison between
    // them cannot be of raw files.
    EXPECT_EQ(readFile(writablePath("db.stamp")), "stamp-1");
    EXPECT_TRUE(logged("question bank db copied, db.stamp: stamp-1"));

    struct Build {
        const char* name;
        std::string asset;
        std::string stamp;
        std::string expected;
        const char* logLine;  // null: nothing copied
    };
    // The order matters, as each build meets the copy left by the one before. The first stores
    // stamp-2 and the next two leave it. The last two both expect "copied stamp-2": a copy that
    // fails must not store stamp-3, or the following launch would take the old bank for the new
    // one. The asset cut to 4096 bytes keeps its SQLite header, so looking at the header alone
    // would not reject it.
    const Build builds[] = {
        {"a new build", bankWith("second build"), "stamp-2", "second build",
         "question bank db changed (shipped stamp-2, copied stamp-1): copying it again"},
        {"the same stamp: the asset is not read again", bankWith("not copied"), "stamp-2",
         "second build", nullptr},
        {"no stamp shipped: the copy stays", bankWith("not copied either"), "", "second build", nullptr},
        {"a new asset cut short keeps the old bank", bankWith("cut short").substr(0, 4096), "stamp-3",
         "second build", "question bank db changed (shipped stamp-3, copied stamp-2): copying it again"},
        {"a damaged new asset keeps the old bank", "garbage, not a database", "stamp-3",
         "second build", "question bank db changed (shipped stamp-3, copied stamp-2): copying it again"},
    };
    // Looks for the phrase shared by the "changed" messages, whatever stamps they name, so that
    // its absence means no replacement was tried.
    const auto copiedAgain = [this] {
        for (const auto& line : logLines)
            if (line.find("copying it again") != std::string::npos) return true;
        return false;
    };
    for (const auto& build : builds) {
        SCOPED_TRACE(build.name);
        logLines.clear();
        ship(build.asset, build.stamp);
        const Launch launched = nextLaunch();
        EXPECT_EQ(launched.firstQuestion(), build.expected);
        // When nothing should be copied there is no line to expect, so the absence of the message
        // is checked instead.
        if (build.logLine) EXPECT_TRUE(logged(build.logLine));
        else EXPECT_FALSE(copiedAgain());
        // Checked once per process: later queries do not look at the asset again.
        logLines.clear();
        // The answer does not matter here; the query is run for what it might log.
        launched.firstQuestion();
        EXPECT_FALSE(copiedAgain());
    }

    // A copy made by a build before stamps existed is replaced by the first stamped one.
    fs::remove(writablePath("db.stamp"));
    logLines.clear();
    // The database from "second build" is still in place; what sets off the copy is that a stamp
    // is shipped while none is stored, which the log calls "none".
    ship(bankWith("stamped build"), "stamp-4");
    EXPECT_EQ(nextLaunch().firstQuestion(), "stamped build");
    EXPECT_TRUE(logged("question bank db changed (shipped stamp-4, copied none): copying it again"));
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

// The first copy says which stamp it stored, so a missing or damaged stamp file shows.
TEST_F(DatabaseManagerTest, TheFirstCopyLogsTheStampItKeeps)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "copied", "null", 2)});
    // The second stamp has 7 bytes, among them a line break and bytes that are not text. The log
    // gives their number rather than printing them.
    const struct {
        const char* name;
        const char* stamp;  // null: no stamp file
        const char* logLine;
    } cases[] = {
        {"no stamp file", nullptr, "question bank db copied without a stamp: db.stamp is missing or empty"},
        {"a stamp of other bytes", "\x89PNG\r\n\x1a", "question bank db copied, db.stamp: 7 bytes, not a line of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the copy each launch is a first one, which is when these lines are logged.
        fs::remove(writablePath("db"));
        fs::remove(resourcePath("db.stamp"));
        if (c.stamp) writeFile(resourcePath("db.stamp"), c.stamp);
        logLines.clear();
        // A missing or unreadable stamp does not hold back the copy; the bank answers as usual.
        EXPECT_EQ(nextLaunch().firstQuestion(), "copied");
        EXPECT_TRUE(logged(c.logLine));
    }
}

// The table is made by code and not by the asset here, so its columns have to match what the
// queries and records ask for.
TEST_F(DatabaseManagerTest, FallbackTableHoldsEveryColumnTheGameReads)
{
    makeDatabase(resourcePath("db"), {"create table notes (t text);"});
    auto* bank = NEW_BANK();  // a database without the question table: the table has to be made
    EXPECT_TRUE(logged("check table question"));
    EXPECT_TRUE(bank->checkTable());
    // SQLite lists the columns in the order they were declared, so this checks order as well as
    // names.
    EXPECT_EQ(column(writablePath("db"), "select name from pragma_table_info('question')"),
              (std::vector<std::string>{"id", "level", "question", "a", "b", "c", "d", "true_ans",
                                        "catagory", "language"}));

    // makeDatabase() runs its statements on the file that is already there, so these rows go into
    // the table the manager has just made. Both are level 5, and the query must pick the one with
    // language 2.
    makeDatabase(writablePath("db"), {insertQuestion(5, "made by the fallback", "'history'", 2),
                                      insertQuestion(5, "english", "'history'", 1)});
    const auto records = bank->sqlPrepare(questionQuery(bank->getTableName(), 5));
    ASSERT_EQ(records.size(), 1u);
    // toString() writes the fields sorted by column name with nothing between them, so "a = A"
    // runs straight into "b = B". The id is 1 because this was the first row inserted.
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
    // quoted() doubles the quotes inside the SQL line, so the stored value, and with it the bytes
    // in the file, hold the line exactly as a script would.
    makeDatabase(resourcePath("db"),
                 {"create table notes (t text);", "insert into notes values ('" + quoted(line) + "');"});
    // The test proves something only if the SQL stands in the file in one piece; split or changed
    // bytes would make the checks below pass for the wrong reason.
    ASSERT_NE(readFile(resourcePath("db")).find(line), std::string::npos);

    auto* bank = NEW_BANK();
    EXPECT_TRUE(bank->checkTable());
    EXPECT_TRUE(logged("script db is not text; nothing run"));
    // The table exists but is empty: the fallback made it without running the line found in the
    // file.
    EXPECT_EQ(column(writablePath("db"), "select count(*) from question"),
              std::vector<std::string>{"0"});
}

// The result holds "alone", so the line before it, which has no semicolon, was skipped and not
// joined to it. The last line ends in \r\n and runs all the same.
TEST_F(DatabaseManagerTest, ScriptRunsEveryLineHoldingASemicolonOnItsOwn)
{
    makeDatabase(resourcePath("db"), {kQuestionTable});
    auto* bank = NEW_BANK();
    writeFile(resourcePath("script.sql"),
              "create table t (x text);\n"
              "insert into t (x) values ('no semicolon')\n"  // complete, but has no ";"
              "insert into t (x) values ('alone');\n"        // joined with the line above: an error
              "insert into missing values (1);\n"            // fails; the rest still runs
              "insert into t (x) values ('after');\r\n");
    // True even though one line fails, so the result does not say that every statement worked.
    EXPECT_TRUE(bank->runSQLFile("script.sql"));
    EXPECT_EQ(column(writablePath("db"), "select x from t order by rowid"),
              (std::vector<std::string>{"alone", "after"}));
    // A script that does not exist gives true as well.
    EXPECT_TRUE(bank->runSQLFile("missing.sql"));
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}

TEST_F(DatabaseManagerTest, SqlPrepareTurnsRowsIntoRecords)
{
    // The ids come out as 1, 2 and 3 in this order. The third question has its quote doubled for
    // the SQL literal and is stored as it's, which is the form the bound parameter uses below.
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
        // Also set when binding fails: "select 1" prepares well but has no place for the
        // parameter.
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
        // A failed statement and one without matching rows both give an empty vector; the log line
        // checked next tells them apart.
        EXPECT_EQ(texts(bank->sqlPrepare(c.sql, c.params)), c.expected);
        EXPECT_EQ(logged("not SQLLITE_OK"), c.notPrepared);
        if (c.notPrepared) {
            // The second line names the file and says what sqlite found.
            EXPECT_TRUE(logged(std::string("question bank db failed: ") + (c.params.empty() ? "no such table: nowhere"
                                                                                     : "column index out of range")));
        }
        // Failure must close the connection just as success does, so this is checked after every
        // case.
        EXPECT_FALSE(bank->isConnected());
        EXPECT_EQ(openDescriptors(writablePath("db")), 0);
    }
    EXPECT_TRUE(bank->checkTable());
}

// A bank of 400 level-1 questions, large enough to span many pages.
const std::vector<std::string> kWholeBank = {
    kQuestionTable, "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400)"
                    " insert into question (level, question, a, b, c, d, true_ans, language)"
                    " select 1, printf('%0300d', i), 'A', 'B', 'C', 'D', '1', 2 from n;"};

// A bank cut short keeps its header, but it is no bank: it is not copied, and the log names
// the asset, so a damaged bank does not pass for an empty one.
TEST_F(DatabaseManagerTest, AnAssetCutShortIsNotCopiedAndTheLogNamesIt)
{
    makeDatabase(scratchPath("whole.db"), kWholeBank);
    const std::string whole = readFile(scratchPath("whole.db"));
    // Half of the file keeps the header but lacks later pages, so the damage shows when the pages
    // are checked.
    writeFile(resourcePath("db"), whole.substr(0, whole.size() / 2));
    auto* bank = NEW_BANK();
    EXPECT_TRUE(bank->sqlPrepare("select id from question").empty());
    bool named = false;
    // rfind() with position 0 matches at the start of the line only. The reason in the brackets is
    // left open.
    for (const auto& line : logLines) named = named || line.rfind("cannot copy database db: the asset is damaged (", 0) == 0;
    EXPECT_TRUE(named);
    EXPECT_FALSE(fs::exists(writablePath("db")));
    EXPECT_FALSE(fs::exists(writablePath("db.part")));
    EXPECT_FALSE(bank->isConnected());
}

// The copy holds nothing of the player's: one damaged since the last launch (a full disk,
// a crash, a bad sector) is copied again from the asset, instead of failing every launch.
TEST_F(DatabaseManagerTest, ADamagedCopyIsCopiedAgainFromTheAssetAtTheNextLaunch)
{
    makeDatabase(scratchPath("whole.db"), kWholeBank);
    const std::string whole = readFile(scratchPath("whole.db"));
    writeFile(resourcePath("db"), whole);
    std::string randomBytes(whole.size(), '\0');
    // Looks random but is the same on every run: the values start 13, 151, 38. A failure can
    // therefore be repeated.
    for (size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    std::string pageOverwritten = whole;
    // Overwrites bytes 12288 to 16383, leaving the header and the file size right, so neither of
    // those gives the damage away.
    for (size_t i = 4096 * 3; i < 4096 * 4 && i < pageOverwritten.size(); ++i) pageOverwritten[i] = '\x5a';
    const std::pair<const char*, std::string> damages[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"empty", ""},
        {"random bytes", randomBytes},
        {"a page overwritten", pageOverwritten},
    };
    for (const auto& [name, damaged] : damages) {
        SCOPED_TRACE(name);
        logLines.clear();
        // Puts the damaged bytes where the copy belongs while the asset stays whole, as the launch
        // below has to find them.
        writeFile(writablePath("db"), damaged);
        const Launch next = nextLaunch();
        // Each question is a number padded with zeros to 300 digits, so the length holds whichever
        // random row is picked.
        EXPECT_EQ(next.firstQuestion().size(), 300u);
        EXPECT_EQ(readFile(writablePath("db")), whole);
        bool said = false;
        for (const auto& line : logLines) said = said || line.rfind("question bank db is damaged (", 0) == 0;
        EXPECT_TRUE(said);
    }
    // A sound copy is left alone.
    logLines.clear();
    // The last round left a repaired copy, so this launch should find nothing to mend.
    EXPECT_EQ(nextLaunch().firstQuestion().size(), 300u);
    for (const auto& line : logLines) EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
}

TEST_F(DatabaseManagerTest, AConnectionLeftOpenIsClosedByTheNextQuery)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "q", "null", 2)});
    auto* bank = NEW_BANK();
    ASSERT_TRUE(bank->connectDB());  // as launch does, then leaves it open
    EXPECT_EQ(openDescriptors(writablePath("db")), 1);
    EXPECT_EQ(bank->sqlPrepare(questionQuery("question", 1)).size(), 1u);
    // Zero, and not one: the query must leave neither the earlier connection nor its own open.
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
    EXPECT_TRUE(logged(vorn::format("cannot write database %s: Not a directory", path.c_str())));
    EXPECT_FALSE(bank->connectDB());
    EXPECT_FALSE(bank->isConnected());
    EXPECT_TRUE(bank->sqlPrepare(questionQuery("question", 1)).empty());
    EXPECT_FALSE(bank->checkTable());
}

namespace {

// A store of its own per launch: the copy is checked once per store, as once per process.
class LaunchedStore : public DatabaseStore {
public:
    LaunchedStore()
    {
        databaseName = QuestionEntity::dbFile;
        tableName = QuestionEntity::tableName;
    }
    // The level 1 question, or "<none>".
    std::string firstQuestion()
    {
        const auto records = queryRecords(questionQuery(tableName, 1), {});
        return records.empty() ? std::string("<none>") : records[0]->getValue(columns::question);
    }

protected:
    BaseEntity* makeRecord() const override { return QuestionEntity::create(); }
};

std::string launchAndAsk()
{
    LaunchedStore store;
    return store.firstQuestion();
}

size_t linesHolding(const std::vector<std::string>& lines, const std::string& part)
{
    size_t count = 0;
    for (const auto& line : lines) count += line.find(part) != std::string::npos;
    return count;
}

}  // namespace

// A full disk at the first copy: one line says so for the whole launch, however many times
// the launch asks the bank, and the next launch with room copies the bank.
TEST_F(DatabaseManagerTest, AFullDiskAtTheFirstCopyIsOneClearLineForTheLaunch)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "copied", "null", 2)});
    engine::FileWriter::setStepHook([](engine::FileWriter::Step step, const std::string&) {
        return step == engine::FileWriter::Step::Write ? ENOSPC : 0;
    });
    const Launch launched = nextLaunch();  // the table check and its fallback
    EXPECT_EQ(launched.firstQuestion(), "<none>");  // the launch probe
    EXPECT_FALSE(launched.store->connectDB());      // the launch's own open
    EXPECT_EQ(launched.firstQuestion(), "<none>");  // the first question
    engine::FileWriter::setStepHook(nullptr);

    EXPECT_EQ(linesHolding(logLines, "No space left on device"), 1u);
    EXPECT_TRUE(logged(vorn::format("cannot write database %s: No space left on device", writablePath("db").c_str())));
    EXPECT_EQ(linesHolding(logLines, "OPENING WRONG"), 0u);
    EXPECT_FALSE(fs::exists(writablePath("db")));
    EXPECT_FALSE(fs::exists(writablePath("db.part")));

    EXPECT_EQ(nextLaunch().firstQuestion(), "copied");
}

// A new bank copied over the old one, stopped at any step (a failure or a kill): the disk
// holds the old bank or the new one, whole, and a stamp that is the old or the new one,
// never a new stamp beside the old bank; the next launch ends with the new bank.
TEST_F(DatabaseManagerTest, ACopyStoppedAtAnyStepLeavesAWholeBankAndAStampThatMatchesIt)
{
    using testing_support::SaveFault;
    const auto bankWith = [&](const std::string& question) {
        const std::string path = scratchPath(question + ".db");
        makeDatabase(path, {kQuestionTable, insertQuestion(1, question, "null", 2)});
        return readFile(path);
    };
    const std::string firstBank = bankWith("first build");
    const std::string secondBank = bankWith("second build");
    const auto ship = [&](const std::string& bytes, const std::string& stamp) {
        writeFile(resourcePath("db"), bytes);
        writeFile(resourcePath("db.stamp"), stamp + "\n");
    };
    const auto startFromTheFirstCopy = [&] {
        for (const char* leftover : {"db", "db.stamp", "db.part", "db.stamp.tmp"}) fs::remove(writablePath(leftover));
        ship(firstBank, "stamp-1");
        ASSERT_EQ(launchAndAsk(), "first build");
        ship(secondBank, "stamp-2");
    };
    const auto save = [] { return launchAndAsk() == "second build"; };

    startFromTheFirstCopy();
    const std::vector<testing_support::SaveStep> steps = testing_support::recordSaveSteps(save);
    ASSERT_TRUE(testing_support::renamesOnto(steps, "/db")) << steps.size();
    ASSERT_TRUE(testing_support::renamesOnto(steps, "/db.stamp")) << steps.size();
    for (SaveFault fault : {SaveFault::Fail, SaveFault::Kill}) {
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string(testing_support::faultName(fault)) + " at " + steps[i].describe());
            startFromTheFirstCopy();
            ASSERT_TRUE(testing_support::runSaveWithFault(save, i, fault));
            const std::vector<std::string> onDisk = column(writablePath("db"), "select question from question");
            ASSERT_EQ(onDisk.size(), 1u);
            EXPECT_TRUE(onDisk[0] == "first build" || onDisk[0] == "second build") << onDisk[0];
            const std::string stamp = readFile(writablePath("db.stamp"));
            EXPECT_TRUE(stamp == "stamp-1" || stamp == "stamp-2") << stamp;
            if (stamp == "stamp-2") EXPECT_EQ(onDisk[0], "second build");
            EXPECT_EQ(launchAndAsk(), "second build");
            EXPECT_EQ(readFile(writablePath("db.stamp")), "stamp-2");
        }
    }
}

// A copy that is there but cannot be opened (here a directory in its place) keeps the open's
// own line, with SQLite's code.
TEST_F(DatabaseManagerTest, ACopyThatCannotBeOpenedLogsTheOpenFailure)
{
    makeDatabase(resourcePath("db"), {kQuestionTable, insertQuestion(1, "q", "null", 2)});
    fs::create_directory(writablePath("db"));
    EXPECT_EQ(launchAndAsk(), "<none>");
    EXPECT_TRUE(logged(vorn::format("OPENING WRONG, %d, MSG:%s", SQLITE_CANTOPEN, writablePath("db").c_str())));
}
