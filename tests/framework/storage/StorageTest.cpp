/*
 * Checks that a store of typed values survives a save and a read, and that a data file is accepted
 * only while the digest file beside it matches. The file tests start from the same filled store,
 * so bytes, values or the whole content can be compared with known ones. They then change the
 * files, the seeds or the places a save writes to, and read back with a new Storage. The later
 * tests stop a save at each recorded step and count how often the kernel sees the data file
 * opened.
 */
#include "framework/storage/Storage.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "framework/storage/StorageManager.h"
#include "support/EngineFixture.h"
#include "support/SaveFaults.h"

namespace {

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using vorn::Storage;

// Takes the bytes as they are, without text conversion or skipped white space, since the callers
// compare or patch exact bytes. A file that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store of every value type.
Storage filledStore()
{
    Storage store;
    store.setValue("flag", true);
    store.setValue("byte", static_cast<unsigned char>(200));
    store.setValue("int", -123456);
    store.setValue("float", 1.5f);
    store.setValue("double", 2.25);
    // Holds letters outside ASCII and characters that XML must escape, so the read checks both
    // encoding and escaping.
    store.setValue("text", std::string("Xin chào <&>"));
    // A const char* converts to bool by a built-in conversion, which C++ prefers to building a
    // std::string. Without an overload of its own the literal would be stored as true.
    store.setValue("literal", "not a bool");
    store.setValue("list", ValueVector{Value(1), Value("two"), Value(true)});
    return store;
}

class StorageTest : public testing_support::EngineFixture {};

TEST_F(StorageTest, SavedWithDigestReadsBackTheSameValues)
{
    Storage written = filledStore();
    ASSERT_TRUE(written.saveDataToFile("store"));
    EXPECT_TRUE(fs::exists(engine().writablePath() + "store.data"));
    EXPECT_TRUE(fs::exists(engine().writablePath() + "store.dig"));
    EXPECT_FALSE(fs::exists(engine().writablePath() + "store.data.tmp"));

    Storage read;
    // A key the file does not have: reading must replace the content, not merge into it.
    read.setValue("stale", 1);
    ASSERT_TRUE(read.readDataFromFile("store"));
    EXPECT_FALSE(read.isKeyExist("stale"));
    // Property lists keep a byte as an integer and a float as a real, so compare as read.
    EXPECT_EQ(read.getValueBool("flag"), true);
    EXPECT_EQ(read.getValueUnsignedChar("byte"), 200);
    EXPECT_EQ(read.getValueInt("int"), -123456);
    EXPECT_FLOAT_EQ(read.getValueFloat("float"), 1.5f);
    EXPECT_DOUBLE_EQ(read.getValueDouble("double"), 2.25);
    EXPECT_EQ(read.getValueString("text"), "Xin chào <&>");
    EXPECT_EQ(read.getValueString("literal"), "not a bool");
    const ValueVector list = read.getValueVector("list");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].asString(), "two");
    EXPECT_EQ(read.getContext().size(), written.getContext().size());
}

TEST_F(StorageTest, ReadersConvertAndFallBackToTheirDefaults)
{
    Storage store;
    store.setValue("n", 12);
    EXPECT_EQ(store.getValueInt("absent", 7), 7);
    // The stored value wins over the default and is converted: the int 12 is read as the text
    // "12", and further down the text "34" as the int 34.
    EXPECT_EQ(store.getValueString("n", "x"), "12");
    EXPECT_DOUBLE_EQ(store.getValueDouble("n", 0.0), 12.0);
    store.setValue("n", std::string("34"));  // replaces the int
    EXPECT_EQ(store.getValueInt("n", 0), 34);
    ValueMap other{{"k", Value(false)}};
    EXPECT_TRUE(Storage::isKeyExistInContext(other, "k"));
    EXPECT_FALSE(Storage::getValueBoolFromContext(other, "k", true));
    EXPECT_TRUE(Storage::getValueBoolFromContext(other, "missing", true));
}

TEST_F(StorageTest, FilesChangedOutsideAreRefused)
{
    const std::string data = engine().writablePath() + "store.data";
    const std::string digest = engine().writablePath() + "store.dig";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"one byte of the data file", [&] {
             std::string bytes = readFile(data);
             const size_t at = bytes.find("-123456");
             ASSERT_NE(at, std::string::npos);
             // Turns -123456 into -223456. The file keeps its length and still parses, so nothing
             // but the digest can give the change away.
             bytes[at + 1] = '2';
             writeFile(data, bytes);
         }},
        {"digest format 100", [&] {
             std::string bytes = readFile(digest);
             const size_t at = bytes.find("<integer>101</integer>");
             ASSERT_NE(at, std::string::npos);
             // 22 is the length of the text found: 9 for the opening tag, 3 for the number, 10 for
             // the closing tag.
             bytes.replace(at, 22, "<integer>100</integer>");
             writeFile(digest, bytes);
         }},
        {"digest file removed", [&] { fs::remove(digest); }},
        {"saved again without a digest", [&] {
             Storage changed = filledStore();
             changed.setValue("int", 1);
             // Writes new data but leaves the digest of the first save in place, which was made
             // for int -123456 and so no longer fits.
             ASSERT_TRUE(changed.saveDataToFile("store", false));
         }},
    };
    for (const Case& c : cases) {
        // A full save before each case puts both files back, so the damage of one case does not
        // reach the next.
        ASSERT_TRUE(filledStore().saveDataToFile("store")) << c.what;
        c.change();
        engine().clearLog();
        Storage read;
        EXPECT_FALSE(read.readDataFromFile("store")) << c.what;
        EXPECT_TRUE(read.getContext().empty()) << c.what;
        EXPECT_TRUE(engine().logContains("Storage: store is refused")) << c.what;
        // Without the check the data is taken as it is.
        EXPECT_EQ(read.readDataFromFile("store", false), true) << c.what;
    }
}

TEST_F(StorageTest, SavedWithoutDigestPassesWhileTheOlderDigestStillMatches)
{
    ASSERT_TRUE(filledStore().saveDataToFile("store"));
    // Equal stores give equal bytes, so the digest kept from the first save still matches. The
    // check is about content, not about which save came last.
    ASSERT_TRUE(filledStore().saveDataToFile("store", false));  // the same bytes again
    Storage read;
    EXPECT_TRUE(read.readDataFromFile("store"));
    EXPECT_EQ(read.getValueInt("int"), -123456);
    EXPECT_FALSE(Storage().readDataFromFile("missing"));
    EXPECT_FALSE(Storage().writeDigest("missing"));
}

TEST_F(StorageTest, OtherSeedsRefuseTheFile)
{
    ASSERT_TRUE(filledStore().saveDataToFile("store"));
    vorn::StorageManager* seeds = vorn::StorageManager::getInstance();
    const unsigned original = seeds->getSeed3();
    // One seed moved by one is enough to break the match: the reader needs the seeds that were
    // used for the save.
    seeds->setSeed3(original + 1);
    EXPECT_FALSE(Storage().readDataFromFile("store"));
    // The manager is shared through getInstance(), so the seed must go back before other tests
    // save or read. An ASSERT in the check above would return on failure and skip this line.
    seeds->setSeed3(original);
    EXPECT_TRUE(Storage().readDataFromFile("store"));
}

TEST_F(StorageTest, IndependentReadersAgreeWithTheFiles)
{
    ASSERT_TRUE(filledStore().saveDataToFile("store"));
    const vorn::StorageManager* seeds = vorn::StorageManager::getInstance();
    const std::string command = std::string(QUIZ_PYTHON) + " " + QUIZ_SOURCE_DIR +
                                "/tests/framework/storage/check_storage_files.py " + engine().writablePath() +
                                "store.data " + engine().writablePath() + "store.dig " +
                                std::to_string(seeds->getSeed1()) + " " + std::to_string(seeds->getSeed2()) + " " +
                                std::to_string(seeds->getSeed3()) + " " + std::to_string(seeds->getSeed4()) +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // Called after the output is read to its end; closing earlier could stop a script still
    // writing. The result is a wait status, 0 only for a normal exit with code 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("keys: byte,double,flag,float,int,list,literal,text"), std::string::npos) << output;
}

TEST_F(StorageTest, ASaveThatCannotWriteReportsFalseAndKeepsTheOldFiles)
{
    ASSERT_TRUE(filledStore().saveDataToFile("store"));
    const std::string data = engine().writablePath() + "store.data";
    const std::string before = readFile(data);
    Storage changed;
    changed.setValue("other", 1);

    // The temporary file's place is taken by a directory: nothing can be written.
    fs::create_directory(data + ".tmp");
    EXPECT_FALSE(changed.saveDataToFile("store"));
    EXPECT_EQ(readFile(data), before);
    EXPECT_TRUE(Storage().readDataFromFile("store"));
    fs::remove(data + ".tmp");

    // The digest cannot be written (a disk full by then): the data file is not replaced
    // either, so the old pair still matches and nothing stored is lost.
    const std::string digestTemporary = engine().writablePath() + "store.dig.tmp";
    fs::create_directory(digestTemporary);
    EXPECT_FALSE(changed.saveDataToFile("store"));
    EXPECT_EQ(readFile(data), before);
    Storage reread;
    EXPECT_TRUE(reread.readDataFromFile("store"));
    EXPECT_EQ(reread.getValueInt("int"), -123456);
    EXPECT_FALSE(fs::exists(data + ".tmp"));
    fs::remove(digestTemporary);

    // The data file's place is a directory: the rename fails.
    fs::create_directory(engine().writablePath() + "blocked.data");
    // A regular file cannot be renamed over a directory. By then the temporary file has been
    // written, so the failed save has to remove it.
    EXPECT_FALSE(changed.saveDataToFile("blocked"));
    EXPECT_FALSE(fs::exists(engine().writablePath() + "blocked.data.tmp"));
}

// What the player would find: the store read back as text, or "refused".
std::string readBack(const std::string& name)
{
    Storage read;
    if (!read.readDataFromFile(name)) return "refused";
    return engine::FileUtils::getInstance()->getStringFromValueMap(read.getContext(), name);
}

// A save stopped at any of its steps, by a failure or a kill, leaves the old store or the new
// one, never nothing; a later read sees the same, and the next save works.
TEST_F(StorageTest, ASaveStoppedAtAnyStepLeavesTheOldStoreOrTheNewOne)
{
    using testing_support::SaveFault;
    const Storage older = filledStore();
    Storage newer = filledStore();
    newer.setValue("int", 900);
    newer.setValue("name", std::string("Lan Anh"));
    // Uses the same conversion and name as readBack, so a store in memory and one read from disk
    // with the same content give the same text.
    const auto textOf = [](const Storage& store) {
        return engine::FileUtils::getInstance()->getStringFromValueMap(store.getContext(), "store");
    };
    const std::string oldText = textOf(older);
    const std::string newText = textOf(newer);
    const auto startFromTheOldStore = [&] {
        // A stopped save can leave temporary files behind, and steps are addressed by index, so
        // each run must begin with the same files. Removing a file that does not exist is no
        // error.
        for (const char* suffix : {".data", ".dig", ".data.tmp", ".dig.tmp"})
            fs::remove(engine().writablePath() + "store" + suffix);
        Storage copy = older;
        ASSERT_TRUE(copy.saveDataToFile("store"));
    };
    const auto save = [&] { return newer.saveDataToFile("store"); };

    startFromTheOldStore();
    // One undisturbed save gives the list of steps; the loops below repeat it from the same start
    // and break it at step i.
    const std::vector<testing_support::SaveStep> steps = testing_support::recordSaveSteps(save);
    // Without these two checks a recorder that saw nothing would give an empty list, and the loops
    // would pass with nothing tested.
    ASSERT_TRUE(testing_support::renamesOnto(steps, "store.data")) << steps.size();
    ASSERT_TRUE(testing_support::renamesOnto(steps, "store.dig")) << steps.size();
    for (SaveFault fault : {SaveFault::Fail, SaveFault::Kill}) {
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(std::string(testing_support::faultName(fault)) + " at " + steps[i].describe());
            startFromTheOldStore();
            ASSERT_TRUE(testing_support::runSaveWithFault(save, i, fault, [](bool saved) {
                EXPECT_FALSE(saved) << "a save that failed on the way says so";
            }));
            const std::string first = readBack("store");
            // A refused read gives "refused", which equals neither text, so a data file left with
            // the wrong digest fails here too.
            EXPECT_TRUE(first == oldText || first == newText) << first;
            EXPECT_EQ(readBack("store"), first) << "a second launch reads what the first read";
            ASSERT_TRUE(save());
            EXPECT_EQ(readBack("store"), newText);
        }
    }
}

// How many times `read` opens the file at path, as the kernel reports it (closes are
// watched too: the kernel folds an event into an identical one still unread).
int opensDuring(const std::string& path, const std::function<void()>& read)
{
    // Non-blocking, so the read loop ends when no event is left instead of waiting for more.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, path.c_str(), IN_OPEN | IN_CLOSE_NOWRITE) < 0) {
        ADD_FAILURE() << "inotify: " << errno;
        if (watch >= 0) ::close(watch);
        return -1;
    }
    read();
    int opens = 0;
    // The events are used in place through a cast pointer, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->mask & IN_OPEN) ++opens;
            // Events vary in length: the header is followed by len bytes of name, which may be
            // none. Adding only the header size could miss the start of the next event.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return opens;
}

// The digest is checked over the bytes that are parsed: the data file is read once, so a
// file replaced between two reads can never pass with another file's digest.
TEST_F(StorageTest, ReadingTheStoreReadsTheDataFileOnce)
{
    ASSERT_TRUE(filledStore().saveDataToFile("store"));
    Storage read;
    bool accepted = false;
    EXPECT_EQ(opensDuring(engine().writablePath() + "store.data", [&] { accepted = read.readDataFromFile("store"); }),
              1);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(read.getValueInt("int"), -123456);
}

}  // namespace
