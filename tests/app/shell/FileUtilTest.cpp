/*
 * Exercises FileUtil and FileAlias against real files in the temporary directory that ShellFixture
 * makes for each test. The file operations run through the FileUtil singleton, and results are
 * checked with std::filesystem so the code under test does not vouch for itself. Within a test the
 * steps build on each other: a file written or copied early is the source, target or obstacle of
 * later calls, so their order matters.
 */
#include <filesystem>
#include <fstream>

#include "ShellFixture.h"
#include "app/shell/FileAlias.h"
#include "app/shell/FileUtil.h"

namespace fs = std::filesystem;

using FileUtilTest = ShellFixture;

TEST_F(FileUtilTest, CreateDirectoryMakesOnlyWhatIsMissing)
{
    auto* util = vorn::FileUtil::getInstance();
    const std::string base = path("tree");
    fs::create_directories(base);
    const auto cwd = fs::current_path();
    // Relative paths resolve against the working directory, which belongs to the whole process.
    // The checks up to the restore are EXPECTs, so a failing one still lets it run.
    fs::current_path(base);
    EXPECT_TRUE(util->createDirectory("a/b/c"));
    EXPECT_TRUE(fs::is_directory("a/b/c"));
    // The mask drops bits such as sticky, leaving an exact comparison with 0700: no group or other
    // access.
    EXPECT_EQ(fs::status("a").permissions() & fs::perms::all, fs::perms::owner_all);

    // Only c goes away, which touches the time of a/b but not of a. The time of a would change if
    // b were made again inside it.
    fs::remove_all("a/b/c");
    const auto before = fs::last_write_time("a");
    EXPECT_TRUE(util->createDirectory("a/b/c"));
    EXPECT_TRUE(fs::is_directory("a/b/c"));
    EXPECT_EQ(fs::last_write_time("a"), before);  // a and a/b were left alone
    fs::current_path(cwd);

    EXPECT_TRUE(util->createDirectory(base + "/x/y"));  // absolute path
    EXPECT_TRUE(fs::is_directory(base + "/x/y"));
    // A regular file in the middle of the path cannot hold a directory, so creation has to report
    // failure.
    std::ofstream(base + "/file") << "x";
    EXPECT_FALSE(util->createDirectory(base + "/file/z"));
}

TEST_F(FileUtilTest, WriteAppendCopyMoveRemove)
{
    auto* util = vorn::FileUtil::getInstance();
    // The last byte is zero, so a size of 10 also shows that the length argument decides how much
    // is written.
    const unsigned char bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    const std::string file = path("writable/ten.bin");
    EXPECT_TRUE(util->writeDataToFile(bytes, 10, file, false));
    EXPECT_EQ(fs::file_size(file), 10u);
    EXPECT_TRUE(util->writeDataToFile(bytes, 10, file, true));
    EXPECT_EQ(fs::file_size(file), 20u);
    EXPECT_TRUE(util->writeDataToFile(bytes, 10, file, false));
    EXPECT_EQ(fs::file_size(file), 10u);
    EXPECT_FALSE(util->writeDataToFile(bytes, 10, path("missing/dir/file"), false));

    EXPECT_TRUE(util->copyFile(file, path("copy.bin")));
    EXPECT_EQ(fs::file_size(path("copy.bin")), 10u);
    EXPECT_FALSE(util->copyFile(path("nothing"), path("copy2.bin")));
    std::ofstream(path("empty.bin")).close();
    EXPECT_TRUE(util->copyFile(path("empty.bin"), path("empty-copy.bin")));  // nothing to copy is no failure
    EXPECT_EQ(fs::file_size(path("empty-copy.bin")), 0u);
    EXPECT_FALSE(util->copyFile(path("writable"), path("dir-copy.bin")));  // a directory is no source

    // Onto itself, by its own name or through a link: nothing changes and the copy succeeds.
    EXPECT_TRUE(util->copyFile(file, file));
    EXPECT_EQ(fs::file_size(file), 10u);
    // Opening the target for truncation before reading would empty the source too, and the size
    // would drop from 10 to 0.
    fs::create_symlink(file, path("link.bin"));
    EXPECT_TRUE(util->copyFile(path("link.bin"), file));
    EXPECT_EQ(fs::file_size(file), 10u);
    // A copy that cannot be finished leaves the old target and no side file.
    std::ofstream(path("old.bin")) << "old";
    fs::create_directory(path("old.bin.part"));  // the side file cannot be made
    // The output of the failing copy is captured and dropped. Googletest allows one stdout capture
    // at a time, so this one must end before the next begins.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(util->copyFile(file, path("old.bin")));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::file_size(path("old.bin")), 3u);
    EXPECT_TRUE(util->moveFile(path("copy.bin"), path("moved.bin")));
    EXPECT_FALSE(util->fileExists(path("copy.bin")));
    EXPECT_TRUE(util->fileExists(path("moved.bin")));
    EXPECT_TRUE(util->removeFile(path("moved.bin")));
    EXPECT_FALSE(util->removeFile(path("moved.bin")));

    EXPECT_TRUE(util->directoryExists(path("writable")));
    EXPECT_FALSE(util->directoryExists(file));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(util->directoryExists(path("no-such-dir")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Directory not found.\n");
}

TEST_F(FileUtilTest, AliasesKeepOrReplace)
{
    vorn::FileAlias aliases;
    aliases.add("click", "a.wav", false);
    aliases.add("click", "b.wav", false);
    EXPECT_STREQ(aliases.resolve("click"), "a.wav");
    aliases.add("click", "b.wav", true);
    EXPECT_STREQ(aliases.resolve("click"), "b.wav");
    EXPECT_STREQ(aliases.resolve("other.mp3"), "other.mp3");
}

TEST_F(FileUtilTest, GetFileNamePrefersThePlatformSoundFormat)
{
    vorn::FileAlias aliases;
    struct Case {
        engine::Platform platform;
        std::vector<std::string> present;
        std::string expected;
    };
    // Each case uses its own stem because files of earlier cases stay on disk. Android takes .ogg
    // before .wav, and a bare name on Linux finds neither .ogg nor .mp3.
    const Case cases[] = {
        {engine::Platform::Android, {"s1.ogg", "s1.wav"}, "s1.ogg"},
        {engine::Platform::Android, {"s2.wav"}, "s2.wav"},
        {engine::Platform::Android, {}, ""},
        {engine::Platform::IPad, {"s3.caf", "s3.ogg"}, "s3.caf"},
        {engine::Platform::Linux, {"s4.ogg"}, ""},
        {engine::Platform::Linux, {"s5.mp3"}, ""},
    };
    for (const Case& c : cases) {
        for (const auto& name : c.present) writeResource(name, "x");
        engine::Application::setTargetPlatform(c.platform);
        // The stem is the first two characters, so "s1.ogg" asks for "s1". A case without files
        // asks for a name that is not written.
        const std::string base = c.present.empty() ? "none" : c.present[0].substr(0, 2);
        EXPECT_EQ(aliases.getFileName(base), c.expected) << base;
    }
    // The platform is still Linux from the last case, where the bare "s5" did not find s5.mp3; a
    // name that carries its extension is found as given.
    writeResource("named.mp3", "x");
    EXPECT_EQ(aliases.getFileName("named.mp3"), "named.mp3");
    EXPECT_EQ(aliases.getFileName("absent.mp3"), "");
}
