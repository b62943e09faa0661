/*
 * Exercises the path from a scrambled resource to the configuration and texts the app reads. The
 * tests write files scrambled with the key that FileUtils holds, read them back through FileUtil
 * or DataUtil, and judge both the JSON that results and the log lines ShellFixture captured. The
 * globals in vorn::context outlive a single test, so each one starts by emptying them.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/shell/DataUtil.h"
#include "app/shell/FileUtil.h"

namespace {

// Serves both sides: SetUp gives it to FileUtils for reading, and the tests scramble with it when
// writing. A file written with another key comes back as unreadable text.
const std::string kKey = "0123456789abcdef";

class DataUtilTest : public ShellFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it replaces the FileUtils instance; a key set before
        // it would be lost with the old one.
        ShellFixture::SetUp();
        engine::FileUtils::getInstance()->setKey(kKey.c_str());
        vorn::context::config = nullptr;
        vorn::context::data = nullptr;
        vorn::context::lang = nullptr;
    }

    // Round trip without a file: scrambles the text, then lets decode undo it with the key from
    // SetUp. The text is taken by value because scramble works in place, which leaves the caller's
    // table entry intact for the comparison message.
    std::string decoded(std::string plain)
    {
        engine::FileUtils::scramble(reinterpret_cast<uint8_t*>(&plain[0]), plain.size(), kKey);
        return vorn::FileUtil::getInstance()->decode(reinterpret_cast<unsigned char*>(&plain[0]),
                                                     static_cast<int>(plain.size()));
    }
};

TEST_F(DataUtilTest, DecodeTable)
{
    // plain is a std::string so that a NUL can sit inside it. The last case passes its length, 14
    // (7 for the object, 1 for the NUL, 6 for the rest), since a bare literal would end at the
    // NUL.
    struct Case { std::string plain; std::string text; };
    const Case cases[] = {
        {"{\"a\":1}", "{\"a\":1}"},                             // at most 10 bytes: all plain
        {"{\"k\":\"v\"}\r\n\r\n", "{\"k\":\"v\"}"},             // trailing bytes dropped
        {"{\"long\":\"value past ten\"}", "{\"long\":\"value past ten\"}"},
        {"no brace at all, none", ""},
        {std::string("{\"x\":2}\0{junk}", 14), "{\"x\":2}"},     // cut at the first NUL
    };
    for (const Case& c : cases) EXPECT_EQ(decoded(c.plain), c.text) << c.plain;
    EXPECT_EQ(vorn::FileUtil::getInstance()->decode(nullptr, 4), "");
    unsigned char one = '}';
    EXPECT_EQ(vorn::FileUtil::getInstance()->decode(&one, 0), "");
}

TEST_F(DataUtilTest, GetConfigParsesAndReportsBrokenFiles)
{
    writeResource("data/config.dic", R"({"ui":{"dialog":{"w":300}}})", kKey);
    EXPECT_EQ(vorn::FileUtil::getInstance()->getConfig("data/config.dic")["ui"]["dialog"]["w"], 300);

    // A missing file gives null in silence, while an unreadable one gives null and log lines. The
    // empty log has to be checked before the wrong-key file below adds to it.
    EXPECT_TRUE(vorn::FileUtil::getInstance()->getConfig("data/missing.dic").is_null());
    EXPECT_TRUE(logLines.empty());

    writeResource("data/wrongkey.dic", R"({"ui":{"dialog":{"w":300}}})", "fedcba9876543210");
    EXPECT_TRUE(vorn::FileUtil::getInstance()->getConfig("data/wrongkey.dic").is_null());
    EXPECT_TRUE(logged("Conent "));
    EXPECT_TRUE(logged("ERROR "));
}

// Inputs that once ended the launch: a number too large for a double is another exception
// kind than a parse error, and deep nesting overflowed the stack of the launch log's dump.
TEST_F(DataUtilTest, GetConfigRefusesHostileFilesWithTheLogLines)
{
    // The closing brace is there for decode, which drops what follows the last brace and returns
    // nothing for a text without one. With it, the whole run of brackets reaches the parser.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']') + "}";
    // Balanced and well-formed, so its 1000 levels are the only ground for refusing it.
    const std::string deepObjects = [] {
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "{\"a\":";
        return text + "1" + std::string(1000, '}');
    }();
    const std::string cases[] = {"4e666}", R"({"n":1e400})", deep, deepObjects};
    for (const std::string& text : cases) {
        // Each case must produce its own lines; those left from the case before would satisfy the
        // checks below.
        logLines.clear();
        writeResource("data/bad.dic", text, kKey);
        EXPECT_TRUE(vorn::FileUtil::getInstance()->getConfig("data/bad.dic").is_null()) << text.substr(0, 20);
        EXPECT_TRUE(logged("Conent ")) << text.substr(0, 20);
        EXPECT_TRUE(logged("ERROR ")) << text.substr(0, 20);
        EXPECT_TRUE(logged("FileUtil: " + root() + "data/bad.dic is not a readable data file"))
            << text.substr(0, 20);
    }
    // 256 levels still parse; brackets inside strings do not count.
    writeResource("data/ok.dic", "{\"a\":" + std::string(255, '[') + "\"[[[{{{\"" + std::string(255, ']') + "}",
                  kKey);
    // The object and 255 arrays make 256 levels. Counting the six brackets inside the string as
    // well would give 262.
    EXPECT_TRUE(vorn::FileUtil::getInstance()->getConfig("data/ok.dic")["a"].is_array());
}

TEST_F(DataUtilTest, DumpForLogIsABoundedPrefixCutAtACharacter)
{
    const nlohmann::json small = nlohmann::json::parse(R"({"Title":"Thông báo"})");
    // A short value comes back whole, with no dots at the end.
    EXPECT_EQ(vorn::context::dumpForLog(small), small.dump());
    const nlohmann::json big = nlohmann::json::array({std::string(5000, 'x')});
    // The default limit is 3000 bytes of JSON text, dots not included: the bracket and the quote
    // take 2, which leaves room for 2998 of the 5000 letters.
    EXPECT_EQ(vorn::context::dumpForLog(big), "[\"" + std::string(2998, 'x') + "...");
    // "ô" takes two bytes; a cut inside it backs off to before it.
    const nlohmann::json vi = std::string("\xC3\xB4\xC3\xB4");
    // The quote is byte 1, the first letter bytes 2 and 3, and byte 4 is only half of the second
    // letter, so 3 bytes are kept before the dots.
    EXPECT_EQ(vorn::context::dumpForLog(vi, 4), "\"\xC3\xB4...");
    // A byte that is not UTF-8 becomes U+FFFD, where a plain dump() of the same value would throw.
    EXPECT_EQ(vorn::context::dumpForLog(std::string("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

TEST_F(DataUtilTest, LanguageChoice)
{
    writeResource("data/lang_vi.dic", R"({"Title":"Thông báo"})", kKey);
    writeResource("data/lang_en.dic", R"({"Title":"Notice"})", kKey);

    // An empty stored value counts as no choice. In the last case the result is vi although the
    // device says en and that file exists: a stored language without a file does not fall back to
    // the device's.
    struct Case { std::string device; std::string stored; std::string chosen; std::string title; };
    const Case cases[] = {
        {"fr", "", "vi", "Thông báo"},   // no file for the device language
        {"en", "", "en", "Notice"},      // first run follows the device
        {"vi", "en", "en", "Notice"},    // a stored language wins
        {"en", "de", "vi", "Thông báo"}, // a stored language without a file
    };
    for (const Case& c : cases) {
        engine::Application::setCurrentLanguageCode(c.device);
        engine::UserDefault::getInstance()->setStringForKey("LANG", c.stored);
        // The same DataUtil is loaded again for every case, so the choice and the texts must be
        // made afresh by each call.
        vorn::context::DataUtil::getInstance()->loadData();
        EXPECT_EQ(vorn::context::DataUtil::getInstance()->getLanguage(), c.chosen) << c.device;
        EXPECT_EQ(vorn::LocalizedString("Title"), c.title) << c.device;
    }
    EXPECT_TRUE(vorn::context::config.is_null());  // no configuration file here
}

// A file of the right outer shape whose values have the wrong types plays on (the readers
// take "" or 0): launch names the file and each key so, once, and nothing for a file that
// is right.
TEST_F(DataUtilTest, LoadDataNamesTheFileAndKeyOfEveryValueOfTheWrongType)
{
    struct Case {
        const char* what;
        std::string config;
        std::string lang;
        std::vector<std::string> lines;
    };
    // Also holds what must draw no line: a fractional height, an empty colour text, the unlisted
    // "extra", and absent members such as "title" and "editBox".
    const std::string goodConfig =
        R"({"ui":{"dialog":{"background":"a.png","width":480,"height":280.5,"buttonType":0,"buttonText":true,)"
        R"("bottomAlign":24,"button1":{"fontName":"f.ttf","fontSize":24,"color":"#FFFFFF","colorOutline":""},)"
        R"("button3":{"normalImage":"x.png"}},"label":{"fontSize":24},"button":{"normalImage":"b.png"},)"
        R"("extra":[1,2]}})";
    const std::string goodLang = R"({"TapQuit":"Nhấn","OK":"Đồng ý"})";
    // The lines are listed in the order they must be logged, which is not the order in the file:
    // "OK" comes before "TapQuit" because the JSON object keeps its keys sorted.
    const Case cases[] = {
        {"both right", goodConfig, goodLang, {}},
        {"every text a number", goodConfig, R"({"TapQuit":1,"OK":2.5,"Title":"Thông báo"})",
         {"DataUtil: data/lang_vi.dic: \"OK\" is a number where a text belongs",
          "DataUtil: data/lang_vi.dic: \"TapQuit\" is a number where a text belongs"}},
        {"texts as other kinds", goodConfig, R"({"a":null,"b":true,"c":[],"d":{}})",
         {"DataUtil: data/lang_vi.dic: \"a\" is null where a text belongs",
          "DataUtil: data/lang_vi.dic: \"b\" is true or false where a text belongs",
          "DataUtil: data/lang_vi.dic: \"c\" is a list where a text belongs",
          "DataUtil: data/lang_vi.dic: \"d\" is an object where a text belongs"}},
        {"config members of the wrong type",
         R"({"ui":{"dialog":{"width":"480","buttonText":1,"button2":{"fontSize":"24","color":7},)"
         R"("button3":"close.png"},"title":[],"editBox":{"background":false}}})",
         goodLang,
         {"DataUtil: data/config.dic: \"ui\".\"dialog\".\"width\" is a text where a number belongs",
          "DataUtil: data/config.dic: \"ui\".\"dialog\".\"button3\" is a text where an object belongs",
          "DataUtil: data/config.dic: \"ui\".\"dialog\".\"buttonText\" is a number where true or false belongs",
          "DataUtil: data/config.dic: \"ui\".\"title\" is a list where an object belongs",
          "DataUtil: data/config.dic: \"ui\".\"editBox\".\"background\" is true or false where a text belongs",
          "DataUtil: data/config.dic: \"ui\".\"dialog\".\"button2\".\"color\" is a number where a text belongs",
          "DataUtil: data/config.dic: \"ui\".\"dialog\".\"button2\".\"fontSize\" is a text where a number belongs"}},
        {"no ui object", R"({"ui":5})", goodLang, {"DataUtil: data/config.dic: \"ui\" is a number where an object belongs"}},
    };
    // With nothing stored under LANG in the fresh UserDefault, the device language decides, so
    // loadData reads the lang_vi.dic written below.
    engine::Application::setCurrentLanguageCode("vi");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeResource("data/config.dic", c.config, kKey);
        writeResource("data/lang_vi.dic", c.lang, kKey);
        logLines.clear();
        vorn::context::DataUtil::getInstance()->loadData();
        // Wrong types inside do not make the file unreadable: the configuration is still kept as
        // an object.
        ASSERT_TRUE(vorn::context::config.is_object());
        vorn::LocalizedString("TapQuit");  // a lookup adds no line
        // Gathered after the lookup, so a line logged by the lookup would show up as an extra one.
        // Other log lines are left out by their prefix.
        std::vector<std::string> typeLines;
        for (const std::string& line : logLines) {
            if (line.rfind("DataUtil: ", 0) == 0) typeLines.push_back(line);
        }
        EXPECT_EQ(typeLines, c.lines);
    }
}

TEST_F(DataUtilTest, LocalizedStringFallsBackToTheKeyOrEmpty)
{
    EXPECT_EQ(vorn::LocalizedString("TapQuit"), "TapQuit");  // no language file loaded
    // Set directly, without loadData, to test the lookup alone. A text is returned as it is, a
    // missing key gives the key, and a value of another type gives an empty text.
    vorn::context::lang = nlohmann::json::parse(R"({"OK":"Đồng ý","n":5,"nil":null,"o":{}})");
    EXPECT_EQ(vorn::LocalizedString("OK"), "Đồng ý");
    EXPECT_EQ(vorn::LocalizedString("Title"), "Title");
    EXPECT_EQ(vorn::LocalizedString("n"), "");
    EXPECT_EQ(vorn::LocalizedString("o"), "");
    // A null counts as missing, so the key comes back, unlike the number and the object above.
    EXPECT_EQ(vorn::LocalizedString("nil"), "nil");
}

}  // namespace
