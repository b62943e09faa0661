// The shipped question bank, opened the way launch opens it: DatabaseManager<QuestionEntity>
// over the built Resources/ with the build's data-file key.
#include <cstdlib>

#include "BankFixture.h"
#include "bank/Columns.h"
#include "bank/QuestionQuery.h"
#include "quiz/BuildSettings.h"

using QuestionEntityTest = BankFixture;

TEST_F(QuestionEntityTest, ShippedBankAnswersTheGameForEveryLevelAndTheLaunchProbe)
{
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR "/");
    files->setSearchPaths({""});
    files->setKey(quiz::settings::kDataKey);
    ASSERT_TRUE(files->isFileExist("db"));

    // The one real manager of the process: this is the only test that makes it.
    auto* bank = DatabaseManager<QuestionEntity>::getInstance();
    EXPECT_EQ(bank->getTableName(), "question");
    EXPECT_EQ(bank->getDatabaseName(), "db");
    EXPECT_TRUE(logged("check table question"));
    EXPECT_EQ(readFile(writablePath("db")).substr(0, 16), std::string("SQLite format 3\0", 16));
    // The copy remembers which shipped bank it came from (a SHA-256 in hex).
    const std::string shippedStamp = readFile(QUIZ_RESOURCES_DIR "/db.stamp");
    EXPECT_EQ(shippedStamp.size(), 65u);
    EXPECT_EQ(readFile(writablePath("db.stamp")) + "\n", shippedStamp);
    EXPECT_EQ(questionQuery(bank->getTableName(), 5),
              "select * from question where level =5 and language = 2 order by random() limit 1");

    for (int level = 1; level <= 14; ++level) {
        SCOPED_TRACE(level);
        const auto records = bank->sqlPrepare(questionQuery(bank->getTableName(), level));
        ASSERT_EQ(records.size(), 1u);
        const QuestionEntity* record = records[0];
        EXPECT_EQ(record->getValue(columns::level), std::to_string(level));
        EXPECT_EQ(record->getValue(columns::language), "2");
        for (const char* name : {columns::question, columns::a, columns::b, columns::c, columns::d}) {
            EXPECT_FALSE(record->getValue(name).empty()) << name;
        }
        const int right = std::atoi(record->getValue(columns::trueAns).c_str());
        EXPECT_TRUE(right >= 1 && right <= 4) << record->getValue(columns::trueAns);
    }

    const auto probe = bank->sqlPrepare(questionQuery(bank->getTableName(), 1, kProbeQuestionLanguage));
    ASSERT_EQ(probe.size(), 1u);
    EXPECT_EQ(probe[0]->getValue(columns::language), "1");
    EXPECT_FALSE(logged("not SQLLITE_OK"));
    EXPECT_EQ(openDescriptors(writablePath("db")), 0);
}
