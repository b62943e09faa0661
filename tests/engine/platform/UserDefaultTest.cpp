/*
 * Checks that UserDefault keeps its settings in UserDefault.xml across new instances, process
 * ends, damaged files and interrupted writes. The fixture points FileUtils at a temporary
 * directory, and reopen() replaces the instance so that the next reads have to come from disk.
 * storeEveryKind() and expectEveryKind() are a pair, used on either side of such a restart.
 * Harsher endings come from forked children, from files damaged by hand, and from a save whose
 * steps are recorded once and then interrupted one at a time.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"
#include "engine/platform/UserDefault.h"
#include "support/SaveFaults.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An instance left by an earlier test belongs to that test's directory, so it goes before
        // the writable path moves to this one.
        UserDefault::destroyInstance();
        FileUtils::getInstance()->setWritablePath(dir.path());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The sink refers to this fixture, so it is removed while logLines still exists.
        engine::setLogSink(nullptr);
        UserDefault::destroyInstance();
    }
    // A new instance that reads the file from scratch.
    UserDefault* reopen()
    {
        // Pointers obtained before this call are invalid afterwards; callers continue with the one
        // returned here.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    testing_support::TempDir dir;
    std::vector<std::string> logLines;
};

void storeEveryKind(UserDefault* settings)
{
    settings->setBoolForKey("music", true);
    settings->setBoolForKey("effects", false);
    settings->setIntegerForKey("2024-05-01", 17);  // a date key: not a valid XML name
    settings->setIntegerForKey("min", -2147483647 - 1);
    settings->setFloatForKey("volume", 0.1f);
    // One third has no finite decimal form, so the stored text needs enough digits to lead back to
    // exactly the same double.
    settings->setDoubleForKey("ratio", 1.0 / 3.0);
    settings->setStringForKey("LANG", "en");
    settings->setStringForKey("name", "Người chơi <1> & \"2\"");
    settings->setStringForKey("blank", " ");
    settings->setStringForKey("empty", "");
}

void expectEveryKind(const UserDefault* settings)
{
    EXPECT_TRUE(settings->getBoolForKey("music"));
    // Asked with a default of true, so that a lost key shows; with the usual false it would look
    // the same as the stored value.
    EXPECT_FALSE(settings->getBoolForKey("effects", true));
    EXPECT_EQ(settings->getIntegerForKey("2024-05-01"), 17);
    EXPECT_EQ(settings->getIntegerForKey("min"), -2147483647 - 1);
    EXPECT_EQ(settings->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(settings->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(settings->getStringForKey("LANG"), "en");
    EXPECT_EQ(settings->getStringForKey("name"), "Người chơi <1> & \"2\"");
    EXPECT_EQ(settings->getStringForKey("blank"), " ");
    // Stored empty is not absent: the default does not apply.
    EXPECT_EQ(settings->getStringForKey("empty", "def"), "");
}

TEST_F(UserDefaultTest, ValuesSurviveANewInstance)
{
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_EQ(settings->getFilePath(), dir.path() + "UserDefault.xml");
    storeEveryKind(settings);
    // Checked before the restart as well, which separates an error in setting from one in saving
    // or loading.
    expectEveryKind(settings);
    expectEveryKind(reopen());
}

TEST_F(UserDefaultTest, ControlCharactersInKeysAndValuesSurviveAReload)
{
    // Keys are stored in an attribute, where XML parsers turn plain tabs and line breaks into
    // blanks, so one key contains each of them. "&#13;" is literal text here and must not come
    // back as a carriage return.
    const std::pair<std::string, std::string> cases[] = {
        {"cr", "a\rb"}, {"crlf", "a\r\nb"}, {"k\re\ny\t", "\r"}, {"ref", "&#13;"}, {"lf", "\n"},
    };
    for (const auto& [key, value] : cases) UserDefault::getInstance()->setStringForKey(key, value);
    UserDefault* settings = reopen();
    for (const auto& [key, value] : cases) EXPECT_EQ(settings->getStringForKey(key, "absent"), value) << key;
}

TEST_F(UserDefaultTest, ValuesSurviveAProcessThatDiesRightAfterSetting)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only stores: a failed expectation in its copy of the test would not be counted
        // in the parent.
        storeEveryKind(UserDefault::getInstance());
        ::_exit(0);  // no destructors, no exit handlers: only what set wrote is there
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Rules out a crash in the child first, which would otherwise look like lost settings.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectEveryKind(reopen());
}

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaultsAndDeletedKeysStayGone)
{
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_FALSE(settings->getBoolForKey("music"));
    EXPECT_TRUE(settings->getBoolForKey("music", true));
    EXPECT_EQ(settings->getIntegerForKey("count", 7), 7);
    EXPECT_EQ(settings->getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(settings->getDoubleForKey("d", -1.5), -1.5);
    EXPECT_EQ(settings->getStringForKey("LANG"), "");

    settings->setIntegerForKey("count", 3);
    settings->setIntegerForKey("count", 4);  // overwrites
    settings->setStringForKey("keep", "yes");
    settings->deleteValueForKey("count");
    // Reading from disk shows that the deletion reached the file too, and that the neighbouring
    // key was kept.
    settings = reopen();
    EXPECT_EQ(settings->getIntegerForKey("count", 7), 7);
    EXPECT_EQ(settings->getStringForKey("keep"), "yes");
}

TEST_F(UserDefaultTest, ACorruptFileStartsEmptyAndIsReplacedOnTheNextSet)
{
    // The text ends inside the closing tag of its only item, so the value 1 is not trusted and the
    // default -1 applies.
    dir.write("UserDefault.xml", "<userDefaultRoot><item key=\"a\">1</item");
    UserDefault* settings = UserDefault::getInstance();
    EXPECT_EQ(settings->getIntegerForKey("a", -1), -1);
    bool logged = false;
    for (const auto& line : logLines) logged = logged || line.find("does not parse") != std::string::npos;
    EXPECT_TRUE(logged);

    settings->setIntegerForKey("b", 2);
    EXPECT_EQ(reopen()->getIntegerForKey("b"), 2);
}

// A settings file that cannot be read (its permissions) is not written over: the player's
// settings in it come back once it can be read again.
TEST_F(UserDefaultTest, AFileThatCannotBeReadIsNotWrittenOver)
{
    UserDefault::getInstance()->setBoolForKey("music", true);
    const std::string path = UserDefault::getInstance()->getFilePath();
    const std::string before = FileUtils::getInstance()->getStringFromFile(path);
    // Drops the settings held in memory, so that the child has to go to the unreadable file.
    UserDefault::destroyInstance();
    // Opens the directory to the child's user, so that a new file could be created there; only the
    // care taken by UserDefault then keeps the old one in place.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Permissions do not stop root: the child reads as nobody then.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because once the user is no longer root the group change
        // would be refused. Exit code 3 tells a failed switch from the 4 of a failed check.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::vector<std::string> lines;
        // Lines logged in the child do not reach the parent's memory, so they are gathered and
        // judged here, and the verdict travels back as the exit code.
        engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        UserDefault* settings = UserDefault::getInstance();
        const bool music = settings->getBoolForKey("music");
        settings->setStringForKey("LANG", "en");
        bool said = false;
        for (const auto& line : lines) said = said || line.rfind("UserDefault: cannot read " + path, 0) == 0;
        ::_exit(!music && !settings->flush() && said ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Readable again before the checks, since the parent compares the content and loads the
    // settings.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path), before);
    EXPECT_TRUE(reopen()->getBoolForKey("music"));
}

// A file cut short keeps the settings stored before the cut; one whose value the cut may
// have shortened, and those after it, are lost; the next set writes a whole file again.
TEST_F(UserDefaultTest, AFileCutShortKeepsTheSettingsBeforeTheCut)
{
    UserDefault* settings = UserDefault::getInstance();
    settings->setIntegerForKey("2024-05-01", 17);
    settings->setStringForKey("LANG", "en");
    settings->setBoolForKey("music", true);
    settings->setIntegerForKey("zcount", 12345);
    const std::string whole = FileUtils::getInstance()->getStringFromFile(settings->getFilePath());
    // The angle brackets make sure that the whole value is matched. The cuts rely on zcount being
    // the last item in the file.
    const size_t lastValue = whole.find(">12345<");
    ASSERT_NE(lastValue, std::string::npos) << whole;
    // Cutting 4 characters after the match begins leaves ">123", which would pass for a complete
    // number; the reader has to drop it and give the default -1.
    const std::pair<size_t, int> cuts[] = {
        {whole.find("</userDefaultRoot>"), 12345},  // every item whole
        {lastValue + 4, -1},                        // inside the last value: never 123
    };
    for (const auto& [cut, zcount] : cuts) {
        SCOPED_TRACE(cut);
        dir.write("UserDefault.xml", whole.substr(0, cut));
        settings = reopen();
        EXPECT_EQ(settings->getIntegerForKey("2024-05-01"), 17);
        EXPECT_EQ(settings->getStringForKey("LANG"), "en");
        EXPECT_TRUE(settings->getBoolForKey("music"));
        EXPECT_EQ(settings->getIntegerForKey("zcount", -1), zcount);
        settings->setIntegerForKey("zcount", 6);
        settings = reopen();
        EXPECT_EQ(settings->getIntegerForKey("zcount"), 6);
        EXPECT_TRUE(settings->getBoolForKey("music"));
    }
}

// A write of the settings stopped at any step, by a failure or a kill, leaves the old
// settings or the new ones, never an empty file; the next change is stored again.
TEST_F(UserDefaultTest, AWriteStoppedAtAnyStepLeavesTheOldSettingsOrTheNewOnes)
{
    using testing_support::SaveFault;
    // Joins both settings into one text, such as "vi|An"; a file that lost everything would read
    // "absent|absent".
    const auto readBack = [this] {
        const UserDefault* settings = reopen();
        return settings->getStringForKey("LANG", "absent") + "|" + settings->getStringForKey("name", "absent");
    };
    // Also removes the temporary file an interrupted round may have left, so that each round
    // starts alike. Dropping the instance at the end makes the save begin by loading the old
    // settings.
    const auto startFromTheOldSettings = [this] {
        UserDefault::destroyInstance();
        std::remove((dir.path() + "UserDefault.xml").c_str());
        std::remove((dir.path() + "UserDefault.xml.tmp").c_str());
        UserDefault::getInstance()->setStringForKey("LANG", "vi");
        UserDefault::getInstance()->setStringForKey("name", "An");
        UserDefault::destroyInstance();
    };
    const auto save = [] {
        UserDefault::getInstance()->setStringForKey("name", "Lan Anh");
        return true;
    };
    const std::string oldSettings = "vi|An";
    const std::string newSettings = "vi|Lan Anh";

    startFromTheOldSettings();
    const std::vector<testing_support::SaveStep> steps = testing_support::recordSaveSteps(save);
    // Replacing the file by a rename is what makes the outcome old or new and nothing between.
    // With no steps recorded, the loops below would test nothing.
    ASSERT_TRUE(testing_support::renamesOnto(steps, "/UserDefault.xml")) << steps.size();
    for (SaveFault fault : {SaveFault::Fail, SaveFault::Kill}) {
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string(testing_support::faultName(fault)) + " at " + steps[i].describe());
            startFromTheOldSettings();
            // Forgets lines from earlier rounds, whose messages would otherwise satisfy the check
            // for this one.
            logLines.clear();
            ASSERT_TRUE(testing_support::runSaveWithFault(save, i, fault, [this](bool) {
                bool said = false;
                for (const auto& line : logLines) said = said || line.rfind("UserDefault: cannot save", 0) == 0;
                EXPECT_TRUE(said) << "a write that failed on the way says so";
            }));
            const std::string first = readBack();
            EXPECT_TRUE(first == oldSettings || first == newSettings) << first;
            // Saves again without a fault: whatever the interrupted write left behind must not
            // stop the next one from being stored.
            save();
            EXPECT_EQ(readBack(), newSettings);
        }
    }
}

}  // namespace
