/*
 * The tests keep scores in a store backed by a data file and a digest file, and run init() again
 * to imitate a new start. The score key selects whose score is read or written, while the store
 * object is a singleton that outlives each test. SetUp therefore resets the key and reloads from
 * the fresh directory.
 */
#include "framework/storage/HighScoreStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/storage/ListGameStorage.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using vorn::HighScoreStorage;

// Each test has a fresh writable directory; init() is what a new start runs on the store.
class HighScoreStorageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        store = HighScoreStorage::getInstance();
        store->setScoreKey("");
        store->init();
    }
    std::string path(const char* file) { return engine().writablePath() + file; }
    std::string read(const char* file)
    {
        std::ifstream in(path(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    HighScoreStorage* store = nullptr;
};

TEST_F(HighScoreStorageTest, FirstUseWritesBothFilesOfBothStores)
{
    EXPECT_TRUE(fs::exists(path("HIGH_STORE_DATA_FILE.data")));
    EXPECT_TRUE(fs::exists(path("HIGH_STORE_DATA_FILE.dig")));
    EXPECT_EQ(store->getHighScore(), 0);
    EXPECT_EQ(store->getTempHighScore(), 0);
    ListGameStorage::getInstance()->init();
    EXPECT_TRUE(fs::exists(path("STORE_GAME_DATA_FILE.data")));
    EXPECT_TRUE(fs::exists(path("STORE_GAME_DATA_FILE.dig")));
}

TEST_F(HighScoreStorageTest, ScoresSurviveARestartAndATamperedFileEmptiesTheStore)
{
    store->setScoreKey("high_score_Ann");
    store->updateHightScore(300);
    store->setTempHightScore(700);
    // Calling init() again drops what is in memory and reads the files, so the values checked next
    // have really been on disk.
    store->init();
    EXPECT_EQ(store->getHighScore(), 300);
    EXPECT_EQ(store->getTempHighScore(), 700);

    const std::string data = path("HIGH_STORE_DATA_FILE.data");
    std::string bytes = read("HIGH_STORE_DATA_FILE.data");
    const size_t at = bytes.find("<integer>300</integer>");
    ASSERT_NE(at, std::string::npos);
    // Both strings are 22 characters long, so the file stays a well-formed property list of the
    // same size and only the digest can give the change away.
    bytes.replace(at, 22, "<integer>900</integer>");
    std::ofstream(data, std::ios::binary | std::ios::trunc) << bytes;

    // The mismatch empties the whole store: the temporary score goes too, although only the 300
    // was edited.
    store->init();
    EXPECT_EQ(store->getHighScore(), 0);
    EXPECT_EQ(store->getTempHighScore(), 0);
    // Both files were rewritten for the empty store, so the next start accepts them.
    EXPECT_EQ(read("HIGH_STORE_DATA_FILE.data").find("900"), std::string::npos);
    EXPECT_TRUE(store->readDataFromFile(HighScoreStorage::kFileName));
    EXPECT_TRUE(store->getContext().empty());
}

TEST_F(HighScoreStorageTest, WithoutAPlayerTheBestScoreSitsUnderTheEmptyKey)
{
    store->updateHightScore(42);
    EXPECT_TRUE(store->isKeyExist(""));
    EXPECT_EQ(store->getValueInt("", 0), 42);
    store->setScoreKey("high_score_Ann");
    // Scores are looked up by key, so the 42 saved before the key changed is not visible here and
    // the default of 0 comes back.
    EXPECT_EQ(store->getHighScore(), 0);
}

}  // namespace
