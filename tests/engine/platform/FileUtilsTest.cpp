/*
 * Drives FileUtils against real temporary directories: finding files through search paths and
 * resolution directories, reading and writing bytes, text and property lists, and holding the key
 * for scrambled data. The fixture gives each of its tests a new instance, a resource root, a
 * writable directory and a log sink whose lines can be searched for expected messages. Written
 * property lists are checked by reading them back with FileUtils, by parsing them with pugixml,
 * and by having a Python script turn one into JSON that is compared with toJson() of the same map.
 * The scrambling tests use static functions on plain buffers and need no fixture.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A fresh FileUtils rooted at a temporary resource tree, with the log captured.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An instance left by an earlier test would bring along its paths, cache and key, so it is
        // dropped before a new one is requested.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(root.path());
        files->setWritablePath(writable.path());
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        // The sink captures this fixture and appends to logLines, so it is detached before the
        // fixture goes away; a later log line would otherwise reach a dead object.
        engine::setLogSink(nullptr);
        FileUtils::destroyInstance();
    }
    // Looks through the lines gathered since SetUp. They are not cleared between checks in a test,
    // so the text searched for has to be specific to the step it is meant to prove.
    bool logged(const std::string& part) const
    {
        for (const auto& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    // Both paths end in a slash, which is why the tests append names to path() directly.
    testing_support::TempDir root;
    testing_support::TempDir writable;
    // Owned by FileUtils. It dangles after destroyInstance(), so a test that goes on using it has
    // to fetch the new instance first.
    FileUtils* files = nullptr;
    std::vector<std::string> logLines;
};

struct LookupCase {
    const char* label;
    std::vector<std::string> searchPaths;  // empty: leave the default (the root alone)
    std::vector<std::string> resolutions;  // empty: leave the default [""]
    const char* name;
    const char* expected;  // relative to the root; "" for not found
};

// Search paths form the outer loop and resolution directories the inner one. With paths fonts and
// images and resolution hd, b.png is missing from fonts/hd and fonts, then found in images/hd
// before the plain images directory is considered.
TEST_F(FileUtilsTest, LookupFollowsSearchPathsThenResolutionOrder)
{
    for (const char* file : {"a.png", "fonts/a.png", "fonts/hd/a.png", "images/a.png", "images/b.png",
                             "images/hd/b.png", "images/sub/c.png", "data/config.dic"}) {
        // The content is just the file's own name; the cases compare paths, so only the presence
        // of the file matters.
        root.write(file, file);
    }
    const std::vector<LookupCase> cases = {
        {"root alone", {}, {}, "a.png", "a.png"},
        {"nested name under the root", {}, {}, "data/config.dic", "data/config.dic"},
        {"root kept first when paths are appended", {"", "fonts", "images"}, {}, "a.png", "a.png"},
        {"first search path wins", {"images", "fonts"}, {}, "a.png", "images/a.png"},
        {"order respected", {"fonts", "images"}, {}, "a.png", "fonts/a.png"},
        {"later path when earlier lacks it", {"fonts", "images"}, {}, "b.png", "images/b.png"},
        {"resolution dir before the plain dir", {"fonts", "images"}, {"hd"}, "a.png", "fonts/hd/a.png"},
        {"resolution dir inside every search path", {"fonts", "images"}, {"hd"}, "b.png", "images/hd/b.png"},
        {"search path beats resolution dir", {"images", "fonts"}, {"hd"}, "a.png", "images/a.png"},
        {"plain dir still tried after resolutions", {"images"}, {"sd", "hd"}, "sub/c.png", "images/sub/c.png"},
        {"root appended behind set paths", {"images"}, {}, "data/config.dic", "data/config.dic"},
        {"missing file", {"fonts", "images"}, {"hd"}, "zzz.png", ""},
        {"directory is not a file", {}, {}, "fonts", ""},
        {"empty name", {}, {}, "", ""},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new instance for each case, because an empty list means that the default stays:
        // settings from the previous row would otherwise carry over.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(root.path());
        if (!c.searchPaths.empty()) files->setSearchPaths(c.searchPaths);
        if (!c.resolutions.empty()) files->setSearchResolutionsOrder(c.resolutions);
        // A case that expects nothing must stay an empty string; adding the root to it would ask
        // for the root directory instead.
        const std::string expected = *c.expected ? root.path() + c.expected : std::string();
        EXPECT_EQ(files->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files->isFileExist(c.name), !expected.empty());
        // A second lookup (from the cache) gives the same answer.
        EXPECT_EQ(files->fullPathForFilename(c.name), expected);
    }
}

TEST_F(FileUtilsTest, AddSearchPathAppendsInOrderOrAtTheFront)
{
    files->addSearchPath("fonts");
    files->addSearchPath("musics");
    files->addSearchPath("/abs/dir");
    files->addSearchPath("fonts");  // already there: no second entry
    files->addSearchPath("first", true);
    // The list starts out holding the root. Relative entries are placed under the root, "/abs/dir"
    // only gains its closing slash, and the entry added at the front comes even before the root.
    const std::vector<std::string> expected = {root.path() + "first/", root.path(), root.path() + "fonts/",
                                               root.path() + "musics/", "/abs/dir/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, ChangingPathsOrRemovingAFileRefreshesTheCachedLookup)
{
    root.write("fonts/a.png", "f");
    root.write("images/a.png", "i");
    files->setSearchPaths({"fonts", "images"});
    // This lookup fills the cache, so the next one can only be right if setting the paths discards
    // the remembered fonts/a.png.
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "fonts/a.png");

    files->setSearchPaths({"images", "fonts"});
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "images/a.png");

    // Here it is the new order that has to discard the cached images/a.png; the file written next
    // is created without going through FileUtils.
    files->setSearchResolutionsOrder({"hd"});
    root.write("images/hd/a.png", "h");
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "images/hd/a.png");

    // Removal has to drop the cached hit too, or the lookup would return the path of a file that
    // is gone.
    ASSERT_TRUE(files->removeFile(root.path() + "images/hd/a.png"));
    EXPECT_EQ(files->fullPathForFilename("a.png"), root.path() + "images/a.png");

    // A file that appears after a miss is found: misses are not remembered.
    EXPECT_EQ(files->fullPathForFilename("late.png"), "");
    root.write("late.png", "x");
    EXPECT_EQ(files->fullPathForFilename("late.png"), root.path() + "late.png");

    testing_support::TempDir other;
    other.write("a.png", "o");
    // images/a.png still exists under the old root, so the expected answer appears only if the
    // relative search paths now resolve against the new root.
    files->setDefaultResourceRootPath(other.path());
    EXPECT_EQ(files->fullPathForFilename("a.png"), other.path() + "a.png");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughOnlyWhenTheyExist)
{
    const std::string path = root.write("x/file.txt", "hello");
    EXPECT_EQ(files->fullPathForFilename(path), path);
    // An absolute name is checked for existence as well, so a missing file gives an empty string
    // and not the name handed back.
    EXPECT_EQ(files->fullPathForFilename(root.path() + "x/none.txt"), "");
    EXPECT_TRUE(files->isDirectoryExist(root.path() + "x"));
    EXPECT_TRUE(files->isDirectoryExist("x"));
    EXPECT_FALSE(files->isDirectoryExist("y"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytesAndText)
{
    // The explicit length carries the string past the embedded zero byte; built from the bare
    // literal it would stop after 4 bytes.
    const std::string binary("\x89PNG\0\x01\xff tail", 11);
    root.write("images/bin.png", binary);
    root.write("t.txt", "Xin chào\nline 2");
    files->addSearchPath("images");

    engine::Data data = files->getDataFromFile("bin.png");
    // Asserted before the memcmp below, which would read past the end of a shorter buffer.
    ASSERT_EQ(data.getSize(), binary.size());
    EXPECT_EQ(std::memcmp(data.getBytes(), binary.data(), binary.size()), 0);
    EXPECT_EQ(files->getStringFromFile("t.txt"), "Xin chào\nline 2");

    EXPECT_TRUE(files->getDataFromFile("missing.png").isNull());
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(logged("missing.png"));
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsInASlash)
{
    const std::string dir = writable.path() + "deep/er";
    // Neither "deep" nor "er" exists yet, so the missing parent has to be created as well.
    files->setWritablePath(dir);
    EXPECT_EQ(files->getWritablePath(), dir + "/");
    EXPECT_TRUE(files->isDirectoryExist(dir));

    // The default comes from the environment.
    const std::string fromEnv = writable.path() + "env/place";
    const char* before = std::getenv("QUIZ_WRITABLE_PATH");
    // Copied at once, because the setenv call below may invalidate the text that getenv returned.
    const std::string saved = before ? before : "";
    ::setenv("QUIZ_WRITABLE_PATH", fromEnv.c_str(), 1);
    // The current instance was given its path explicitly, so only a new one shows the default.
    // From here on the files member no longer points at a live object.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), fromEnv + "/");
    EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(fromEnv));
    // Restores the environment for the tests that follow, keeping a variable that was unset apart
    // from one that was set but empty.
    if (before) {
        ::setenv("QUIZ_WRITABLE_PATH", saved.c_str(), 1);
    } else {
        ::unsetenv("QUIZ_WRITABLE_PATH");
    }
}

TEST_F(FileUtilsTest, WritesAndRemovesPlainFiles)
{
    const std::string path = writable.path() + "out.bin";
    // Zero bytes at both ends show that the size is taken from the data and not from a terminator.
    const uint8_t bytes[] = {0, 1, 2, 250, 0};
    engine::Data data;
    data.copy(bytes, sizeof bytes);
    ASSERT_TRUE(files->writeDataToFile(data, path));
    EXPECT_EQ(files->getDataFromFile(path), data);

    // Writing to an existing path replaces the content; it does not append to it.
    ASSERT_TRUE(files->writeStringToFile("again", path));
    EXPECT_EQ(files->getStringFromFile(path), "again");

    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    EXPECT_FALSE(files->removeFile(path));

    // Writing does not create missing directories; createDirectory() does, several levels in one
    // call.
    EXPECT_FALSE(files->writeStringToFile("x", writable.path() + "no/such/dir/f.txt"));
    EXPECT_TRUE(files->createDirectory(writable.path() + "a/b/c"));
    EXPECT_TRUE(files->writeStringToFile("x", writable.path() + "a/b/c/f.txt"));
}

// --- property lists ----------------------------------------------------------------------

nlohmann::json toJson(const Value& v)
{
    // Gives each value the JSON kind a parser would produce, descending into vectors and maps. The
    // integer kinds need no special care: nlohmann compares numbers by value, so a parsed unsigned
    // 42 equals the signed 42 built here.
    switch (v.getType()) {
    case Value::Type::Bool: return v.asBool();
    case Value::Type::Byte:
    case Value::Type::Int: return v.asInt();
    case Value::Type::Float:
    case Value::Type::Double: return v.asDouble();
    case Value::Type::Vector: {
        // Starts as an explicit array, so that an empty vector becomes [] and not null; the map
        // branch does the same with {}.
        nlohmann::json out = nlohmann::json::array();
        for (const Value& item : v.asValueVector()) out.push_back(toJson(item));
        return out;
    }
    case Value::Type::Map: {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, item] : v.asValueMap()) out[key] = toJson(item);
        return out;
    }
    // Strings end up here, and so does a null value, whose text is empty.
    default: return v.asString();
    }
}

// Every kind of value, nested, with text that needs escaping.
ValueMap sampleMap()
{
    ValueMap inner = {{"level", Value(3)}, {"name", Value("Câu hỏi <1> & \"2\"")}, {"empty", Value("")}};
    ValueVector list = {Value(1), Value(-2.5), Value(true), Value("x"), Value(ValueVector{}),
                        Value(ValueMap{{"deep", Value(ValueVector{Value(false), Value(7)})}})};
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, and
    // negating it would give a wider type. The lone blank is here because XML parsers often drop
    // text made only of white space.
    return ValueMap{
        {"int", Value(42)},          {"negative", Value(-2147483647 - 1)},
        {"real", Value(0.1)},        {"tiny", Value(1e-300)},
        {"yes", Value(true)},        {"no", Value(false)},
        {"text", Value("một hai ba")}, {"spaces", Value("  padded  ")},
        {"blank", Value(" ")},
        {"inner", Value(inner)},     {"list", Value(list)},
        {"emptyMap", Value(ValueMap{})},
    };
}

TEST_F(FileUtilsTest, PropertyListRoundTripsEveryType)
{
    const ValueMap map = sampleMap();
    const std::string path = writable.path() + "store.data";
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    // Wrapped in Value to compare by type as well as content: 42 has to come back as an Int and
    // 0.1 as a Double, not merely as equal numbers.
    EXPECT_EQ(Value(files->getValueMapFromFile(path)), Value(map))
        << Value(files->getValueMapFromFile(path)).getDescription();

    // Equal maps give byte-equal files (keys sorted), which digests rely on.
    const std::string again = writable.path() + "again.data";
    ASSERT_TRUE(files->writeValueMapToFile(files->getValueMapFromFile(path), again));
    EXPECT_EQ(files->getStringFromFile(path), files->getStringFromFile(again));

    const ValueVector vector = {Value(1), Value("two"), Value(map)};
    const std::string vpath = writable.path() + "list.plist";
    ASSERT_TRUE(files->writeValueVectorToFile(vector, vpath));
    EXPECT_EQ(Value(files->getValueVectorFromFile(vpath)), Value(vector));
}

TEST_F(FileUtilsTest, FloatsAndBytesReadBackAsTheirValues)
{
    const ValueMap map = {{"f", Value(0.1f)}, {"b", Value(static_cast<unsigned char>(200))}};
    const std::string path = writable.path() + "f.plist";
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    ValueMap back = files->getValueMapFromFile(path);
    // Compared one by one through conversions: a property list knows only integer and real
    // numbers, so the Float and Byte types themselves are not kept and a comparison of whole maps
    // would fail.
    EXPECT_EQ(back["f"].asFloat(), 0.1f);
    EXPECT_EQ(back["b"].asByte(), 200);
}

TEST_F(FileUtilsTest, WrittenPropertyListReadsBackWithPythonPlistlib)
{
    const ValueMap map = sampleMap();
    const std::string path = writable.path() + "independent.plist";
    ASSERT_TRUE(files->writeValueMapToFile(map, path));

    // A reader of its own: an error that the writer and reader of FileUtils both make would pass
    // the round trip but show up here. The quotes keep paths with blanks in one piece, and python3
    // has to be on the PATH.
    const std::string command = std::string("python3 \"") + QUIZ_SOURCE_DIR +
                                "/tests/engine/platform/plist_to_json.py\" \"" + path + "\"";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Output is read to its end before pclose(), since closing early could cut off a script that
    // is still writing. Only standard output arrives through the pipe.
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0) << output;
    EXPECT_EQ(nlohmann::json::parse(output), toJson(Value(map))) << output;
}

TEST_F(FileUtilsTest, WrittenPropertyListHasThePlistStructure)
{
    const std::string path = writable.path() + "dom.plist";
    ASSERT_TRUE(files->writeValueMapToFile({{"k", Value(ValueVector{Value(1), Value(true)})}}, path));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    // In pugixml a missing child gives an empty node on which further calls are harmless, so the
    // chain needs just one check at its end.
    pugi::xml_node dict = doc.child("plist").child("dict");
    ASSERT_TRUE(dict);
    EXPECT_STREQ(doc.child("plist").attribute("version").value(), "1.0");
    EXPECT_STREQ(dict.child_value("key"), "k");
    // Keys and values alternate as siblings inside a dict, so the value is the element right after
    // its key.
    pugi::xml_node array = dict.child("key").next_sibling();
    EXPECT_STREQ(array.name(), "array");
    EXPECT_STREQ(array.child_value("integer"), "1");
    EXPECT_TRUE(array.child("true"));
}

TEST_F(FileUtilsTest, ReadsHandWrittenPropertyListsThroughTheSearchPaths)
{
    root.write("loading/loading.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>f1.png</key>
        <dict><key>frame</key><string>{{0,0},{10,20}}</string><key>rotated</key><false/></dict>
    </dict>
    <key>metadata</key>
    <dict><key>format</key><integer>2</integer><key>scale</key><real>0.5</real>
          <key>big</key><integer>5000000000</integer></dict>
</dict>
</plist>)");
    ValueMap map = files->getValueMapFromFile("loading/loading.plist");
    const ValueMap& frame = map["frames"].asValueMap().at("f1.png").asValueMap();
    // The rectangle in braces is an ordinary string to the reader and comes back unchanged.
    EXPECT_EQ(frame.at("frame"), Value("{{0,0},{10,20}}"));
    EXPECT_EQ(frame.at("rotated"), Value(false));
    const ValueMap& meta = map["metadata"].asValueMap();
    EXPECT_EQ(meta.at("format"), Value(2));
    EXPECT_EQ(meta.at("scale"), Value(0.5));
    // 5000000000 is beyond the int limit of 2147483647, so the test asks only that its value
    // survives as a double.
    EXPECT_EQ(meta.at("big").asDouble(), 5000000000.0);
}

TEST_F(FileUtilsTest, BrokenOrMissingPropertyListsGiveEmptyValuesAndALogLine)
{
    // The first file breaks off inside a string element. The second is well formed but has an
    // array at the top, so it is refused as a map and accepted as a vector of one item.
    root.write("broken.plist", "<plist><dict><key>a</key><string>open");
    root.write("array.plist", "<plist><array><integer>1</integer></array></plist>");
    EXPECT_TRUE(files->getValueMapFromFile("broken.plist").empty());
    EXPECT_TRUE(logged("broken.plist"));
    EXPECT_TRUE(files->getValueMapFromFile("array.plist").empty());
    EXPECT_TRUE(logged("holds no dict"));
    EXPECT_EQ(files->getValueVectorFromFile("array.plist").size(), 1u);
    EXPECT_TRUE(files->getValueMapFromFile("none.plist").empty());
    EXPECT_TRUE(logged("none.plist"));
    EXPECT_FALSE(files->writeValueMapToFile(sampleMap(), writable.path() + "missing/dir/x.plist"));
}

// Strings with carriage returns once came back with line feeds; the digest-protected
// storage needs the file, and so every string in it, to survive a reload exactly.
TEST_F(FileUtilsTest, StringsAndKeysWithControlCharactersRoundTripByteForByte)
{
    // XML parsers turn a carriage return, alone or before a line feed, into a line feed, so these
    // strings come back intact only if the writer escapes them. The "xml" entry is the reverse:
    // its text looks like a character reference and must stay those literal characters.
    const ValueMap map = {{"cr\rkey", Value("a\rb")},       {"crlf", Value("a\r\nb\r\n")},
                          {"lf", Value("\n\nline\n")},     {"tab", Value("\ta\t")},
                          {"ctl", Value("\x01\x1f")},      {"lone", Value("\r")},
                          {"xml", Value("&#13; <x> &amp;")}};
    const std::string path = writable.path() + "cr.plist";
    ASSERT_TRUE(files->writeValueMapToFile(map, path));
    const ValueMap back = files->getValueMapFromFile(path);
    EXPECT_EQ(Value(back), Value(map)) << Value(back).getDescription();
    // Writing what was read gives the same bytes.
    const std::string again = writable.path() + "cr2.plist";
    ASSERT_TRUE(files->writeValueMapToFile(back, again));
    EXPECT_EQ(files->getStringFromFile(path), files->getStringFromFile(again));
}

TEST_F(FileUtilsTest, NestingPastTheLimitIsRefusedWithALogLine)
{
    // The dict counts as the first level, so the loops start at 1 and add depth - 1 arrays:
    // nested(256) is one dict around 255 arrays.
    const auto nested = [](int depth) {
        std::string text = "<plist><dict><key>k</key>";
        for (int i = 1; i < depth; ++i) text += "<array>";
        text += "<string>x</string>";
        for (int i = 1; i < depth; ++i) text += "</array>";
        return text + "</dict></plist>";
    };
    // Far past the limit, where handling one level per nested call could exhaust the stack.
    root.write("deep.plist", nested(30000));
    EXPECT_TRUE(files->getValueMapFromFile("deep.plist").empty());
    EXPECT_TRUE(logged("deep.plist nests deeper than 256 levels"));

    root.write("limit.plist", nested(256));
    EXPECT_FALSE(files->getValueMapFromFile("limit.plist").empty());

    // What the reader takes, the writer writes, and one level more is refused.
    Value value("x");
    // Wraps the text in 255 vectors, which together with the outer map makes exactly 256 levels;
    // the extra wrap further down makes 257.
    for (int i = 1; i < 256; ++i) value = Value(ValueVector{value});
    ASSERT_TRUE(files->writeValueMapToFile({{"k", value}}, writable.path() + "w.plist"));
    EXPECT_EQ(Value(files->getValueMapFromFile(writable.path() + "w.plist")), Value(ValueMap{{"k", value}}));
    value = Value(ValueVector{value});
    EXPECT_FALSE(files->writeValueMapToFile({{"k", value}}, writable.path() + "w2.plist"));
    EXPECT_TRUE(logged("nests deeper than 256 levels; not written"));
}

// --- data-file key ---------------------------------------------------------------------

TEST(FileUtilsUnscramble, XorsFromOffsetTenWithTheKeyRepeating)
{
    const std::string key = "0123456789abcdef";
    struct Case {
        size_t size;
        std::string expected;  // what zero bytes become
    };
    const std::string z10(10, '\0');
    // XOR with zero yields the key byte itself, so the expected text shows which key byte meets
    // which position. Of 40 bytes, 10 stay as they are and 30 are changed: the 16 key bytes once,
    // then the first 14 again.
    const std::vector<Case> cases = {
        {0, ""},
        {5, std::string(5, '\0')},
        {10, z10},
        {11, z10 + "0"},
        {26, z10 + "0123456789abcdef"},
        {40, z10 + "0123456789abcdef" + "0123456789abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The extra byte also gives the case of size 0 a real buffer to point to.
        std::vector<uint8_t> bytes(c.size + 1, 0);  // one guard byte past the end
        bytes[c.size] = 0x5a;
        FileUtils::unscramble(bytes.data(), c.size, key);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end() - 1), c.expected);
        EXPECT_EQ(bytes[c.size], 0x5a);
    }
}

TEST(FileUtilsUnscramble, ScrambleThenUnscrambleGivesTheOriginal)
{
    const std::string key = "k7Qv2mZ9pX4rT1wL";
    const std::string text = R"({"ui": {"dialog": "Xin chào"}, "n": [1, 2, 3]})";
    std::vector<uint8_t> bytes(text.begin(), text.end());
    FileUtils::scramble(bytes.data(), bytes.size(), key);
    // The first 10 bytes lie before the scrambled range and remain readable.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), text.substr(0, 10));
    EXPECT_NE(std::string(bytes.begin(), bytes.end()), text);
    // Each call starts the key again at offset 10, so both passes apply the same key byte to a
    // position and the two XORs cancel out.
    FileUtils::unscramble(bytes.data(), bytes.size(), key);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);

    FileUtils::unscramble(bytes.data(), bytes.size(), "");  // no key: untouched
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
}

TEST_F(FileUtilsTest, KeyHolderSetsTheFlagAndNeverLogsTheKey)
{
    EXPECT_FALSE(files->hasKey());
    EXPECT_FALSE(files->getKeyFlag());
    files->setKey("s3cr3tK3y16chars");
    files->setKey("shortSecretKey!");  // wrong length: logged without the key
    EXPECT_TRUE(files->hasKey());
    EXPECT_TRUE(files->getKeyFlag());
    // A key of the wrong length is stored all the same and replaces the earlier one; only its
    // length goes to the log.
    EXPECT_EQ(files->getKey(), "shortSecretKey!");
    EXPECT_TRUE(logged("15 characters"));
    // Looks for the beginnings of both keys rather than their full text, so that a shortened key
    // in a log line is caught too.
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find("shortSecretKey"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    }

    files->setKeyFlag(false);  // images read plain for a while; the key stays
    EXPECT_TRUE(files->hasKey());
    EXPECT_FALSE(files->getKeyFlag());

    // Null clears the key, after which getKey() gives an empty string.
    files->setKey(nullptr);
    EXPECT_FALSE(files->hasKey());
    EXPECT_EQ(files->getKey(), "");
}

}  // namespace
