// The online dialogs against the reference service (and a canned server for broken
// replies), with the desktop host classes in a real JVM reporting the host messages and
// the addresses the download buttons open.
#include <gtest/gtest.h>
#include <httplib.h>
#include <jni.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "engine/platform/JniHelper.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextField.h"
#include "framework/online/HighScoreInputLayer.h"
#include "framework/online/HighScoreLayer.h"
#include "framework/online/LabelFit.h"
#include "framework/online/ListGameLayer.h"
#include "framework/online/ListGameManager.h"
#include "framework/online/OnlineFrames.h"
#include "framework/online/OnlineTestSupport.h"
#include "framework/online/ScoreManager.h"
#include "framework/online/ScoreServiceProcess.h"
#include "framework/storage/HighScoreStorage.h"
#include "framework/storage/ListGameStorage.h"
#include "framework/ui/DialogFixture.h"
#include "support/HostOutput.h"

namespace {

using testing_support::CannedServer;
using testing_support::ScoreServiceProcess;
using vorn::HighScoreStorage;

// These texts are compared in full with what the host reports, so a change of wording in the
// dialogs has to be made here as well.
constexpr const char* kNoNetwork = "Không kết nối được mạng, vui lòng kiểm tra kết nối";
constexpr const char* kPosted = "Bạn đã ghi điểm thành công!";
constexpr const char* kNotPosted = "Chưa gửi được điểm, vui lòng thử lại";
constexpr const char* kRefused = "Máy chủ từ chối thông tin xác thực của trò chơi";
constexpr const char* kStaleBoard = "Không tải được bảng điểm mới, bảng điểm có thể đã cũ";
constexpr const char* kRefusedStaleBoard = "Máy chủ từ chối thông tin xác thực của trò chơi, bảng điểm có thể đã cũ";
// Written to a file in SetUp() and served by the score service as the more-games list. The second
// link carries a query, so the download test can tell whether the address is passed on whole.
constexpr const char* kGames =
    R"([{"name":"Cờ tướng","link":"http://games.example/a","avatar":"a.png","new":true},)"
    R"({"name":"Đố vui","link":"http://games.example/b?id=2","avatar":"","new":false}])";

// One JVM per process, with the desktop host classes.
JavaVM* hostJvm()
{
    // The static makes the creation run once, on the first call. A process cannot count on
    // creating a second JVM, so this one is shared by the tests and is not destroyed between them.
    // If the creation fails, the null is kept as well, and each SetUp() stops at its first check.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUIZ_HOST_CLASSES_DIR;
        JavaVMOption options[1];
        options[0].optionString = classPath.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

// Sets up the dialogs with three partners: the JVM that receives the host messages, a score
// service with its own database and games file, and the storage singletons. Tests open a dialog
// with openBoard() or openGames(), read its rows as text and compare the host's messages through
// hostReports(). Switching the managers between the service and other addresses leaves the storage
// alone, which is how a cached list comes to be shown.
class OnlineScreensTest : public DialogFixture {
protected:
    void SetUp() override
    {
        ASSERT_NE(hostJvm(), nullptr);
        DialogFixture::SetUp();
        // The JVM has to be known to JniHelper before getEnv() is asked for an environment on the
        // next line.
        engine::JniHelper::setJavaVM(hostJvm());
        output = std::make_unique<testing_support::HostOutput>(engine::JniHelper::getEnv());
        vorn::online::addOnlineButtonFrames();

        const std::string games = engine().writablePath() + "games.json";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the service is started with its path.
        std::ofstream(games) << kGames;
        ScoreServiceProcess::useServiceCredentials();
        service = std::make_unique<ScoreServiceProcess>(
            ScoreServiceProcess::Options{engine().writablePath() + "service.db", games, std::nullopt, std::nullopt, 120});
        ASSERT_TRUE(service->running()) << service->error();
        useService();
        // The storage is a singleton that outlives a test, and another test leaves a player's
        // score key in it, so the key is reset before the values are loaded.
        HighScoreStorage::getInstance()->setScoreKey("");
        HighScoreStorage::getInstance()->init();
        ListGameStorage::getInstance()->init();
    }
    void TearDown() override
    {
        // The client goes first, which closes its connections, so that the service is not held up
        // by them when it is stopped on the next line.
        engine::network::HttpClient::destroyInstance();
        service.reset();
        output.reset();
        DialogFixture::TearDown();
    }

    void useService()
    {
        vorn::ScoreManager::getInstance()->init(service->baseUrl(), "g");
        ListGameManager::getInstance()->init(service->baseUrl());
    }
    // Points both managers to the same base address. Tests use it for a canned server or for an
    // address where no service answers, and useService() undoes it.
    void useAddress(const std::string& base)
    {
        vorn::ScoreManager::getInstance()->init(base, "g");
        ListGameManager::getInstance()->init(base);
    }
    // Posts with a client of its own instead of ScoreManager, so rows can be put on the board
    // without touching the local best score, the stored name or the pending score. The credentials
    // go as the "user" and "pass" headers and the score as text. A failed assertion leaves this
    // helper but not the calling test.
    void postDirectly(const std::string& name, long score)
    {
        httplib::Client client("127.0.0.1", service->port());
        const std::string body =
            nlohmann::json{{"avatarLink", ""}, {"gameCode", "g"}, {"score", std::to_string(score)}, {"username", name}}
                .dump();
        auto reply = client.Post("/api/post_score",
                                 {{"user", testing_support::kServiceUser}, {"pass", testing_support::kServicePass}},
                                 body, "application/json");
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, 200);
    }
    // The host's reports since the last call, "[host] " dropped.
    std::vector<std::string> hostReports()
    {
        std::vector<std::string> lines;
        const std::string text = output->take();
        size_t at = 0;
        // Walks the text line by line and keeps the lines that start with the 7 characters "[host]
        // ", so "[host] openURL x" becomes "openURL x". A last line without a line break is taken
        // up to the end of the text, after which the position lies past the end and the loop
        // stops.
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.rfind("[host] ", 0) == 0) lines.push_back(line.substr(7));
            at = end + 1;
        }
        return lines;
    }

    HighScoreLayer* openBoard()
    {
        HighScoreLayer* board = HighScoreLayer::create(scene);
        EXPECT_NE(board, nullptr);
        // The board has to be added to the scene by its caller. The more-games list is different:
        // create() has already added it, as openGames() checks.
        scene->addChild(board, 1000);
        board->show(true);
        // The rows are filled by the reply, so they can be read only after it has been handled.
        testing_support::pumpReplies(engine());
        return board;
    }
    ListGameLayer* openGames()
    {
        ListGameLayer* games = ListGameLayer::create(scene);
        EXPECT_NE(games, nullptr);
        EXPECT_EQ(games->getParent(), scene);
        EXPECT_EQ(games->getName(), "ListGameLayer");
        EXPECT_EQ(games->getLocalZOrder(), ListGameLayer::kZOrder);
        EXPECT_FALSE(games->isVisible());
        games->show(true);
        testing_support::pumpReplies(engine());
        return games;
    }
    static std::string text(engine::Node* row, const char* name)
    {
        auto* label = dynamic_cast<engine::Label*>(row->getChildByName(name));
        return label ? label->getString() : "<none>";
    }
    // "rank name score" per row of the board.
    static std::vector<std::string> boardRows(HighScoreLayer* board)
    {
        std::vector<std::string> rows;
        for (engine::Node* row : board->getListView()->getItems()) {
            rows.push_back(text(row, "rank") + " " + text(row, "name") + " " + text(row, "score"));
        }
        return rows;
    }
    static std::vector<std::string> gameRows(ListGameLayer* games)
    {
        std::vector<std::string> rows;
        for (engine::Node* row : games->getListView()->getItems()) rows.push_back(text(row, "name"));
        return rows;
    }

    std::unique_ptr<testing_support::HostOutput> output;
    std::unique_ptr<ScoreServiceProcess> service;
};

TEST_F(OnlineScreensTest, TheBoardRanksTheReplyThenFallsBackToItsCacheThenSaysThereIsNoNetwork)
{
    postDirectly("Ann", 300);
    postDirectly("Bob", 500);
    postDirectly("Cid", 100);
    HighScoreLayer* board = openBoard();
    // The scores were posted as 300, 500 and 100, so the expected order shows that the ranks
    // follow the score and not the order of arrival.
    const std::vector<std::string> expected{"1. Bob 500", "2. Ann 300", "3. Cid 100"};
    EXPECT_EQ(boardRows(board), expected);
    EXPECT_TRUE(hostReports().empty());
    engine::Node* first = board->getListView()->getItems().at(0);
    const engine::Node* bg = board->getChildByName("bg");
    // A row is 50 narrower than the background and 50 high, which puts its labels at the middle
    // height of 25. The score's anchor is its right edge, so placing it at the row's width makes
    // it end there whatever its number of digits.
    EXPECT_EQ(first->getContentSize(), engine::Size(bg->getContentSize().width - 50.0f, 50.0f));
    EXPECT_EQ(first->getChildByName("rank")->getPosition(), engine::Vec2(40.0f, 25.0f));
    EXPECT_EQ(first->getChildByName("name")->getPosition(), engine::Vec2(70.0f, 25.0f));
    EXPECT_EQ(first->getChildByName("score")->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(first->getChildByName("score")->getPositionX(), first->getContentSize().width);
    board->close(false);

    useAddress("");  // the service is out of reach: the cached board, said to be maybe old
    EXPECT_EQ(boardRows(openBoard()), expected);
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kStaleBoard});

    // With the cache blanked, the failed request has nothing to fall back on, and the message
    // changes from an old board to no network.
    HighScoreStorage::getInstance()->setValue(HighScoreStorage::kCacheKey, std::string());
    EXPECT_TRUE(boardRows(openBoard()).empty());
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kNoNetwork});
}

TEST_F(OnlineScreensTest, TheNameEntryRefusesAnEmptyNameThenStoresTheNameAndPostsThePendingScore)
{
    HighScoreStorage* store = HighScoreStorage::getInstance();
    // The dialog is given no score; it takes the pending one from the storage, and this 700 is
    // what the board shows later.
    store->setTempHightScore(700);
    HighScoreInputLayer* entry = HighScoreInputLayer::create(scene);
    ASSERT_NE(entry, nullptr);
    scene->addChild(entry, 1000);
    entry->show(true);
    engine::Node* bg = entry->getChildByName("bg");
    auto* ok = dynamic_cast<engine::ui::Button*>(bg->getChildByName("ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(entry->getTextField()->getPlaceHolder(), "nhập tên");

    // The field is still empty, so the tap must bring up the message and leave no "username" entry
    // behind.
    engine().tap(ok);
    testing_support::pumpReplies(engine());
    EXPECT_EQ(hostReports(), std::vector<std::string>{"showMessage Bạn chưa nhập tên"});
    EXPECT_FALSE(store->isKeyExist("username"));

    entry->getTextField()->setString("Ann");
    engine().tap(ok);
    testing_support::pumpReplies(engine());
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kPosted});
    EXPECT_EQ(store->getValueString("username"), "Ann");
    // Storing the name also switches the score key to this player's, so the best score of 700 is
    // kept under "high_score_Ann".
    EXPECT_EQ(store->getScoreKey(), "high_score_Ann");
    EXPECT_EQ(store->getHighScore(), 700);
    store->init();  // saved: a new start keeps the name
    EXPECT_EQ(store->getValueString("username"), "Ann");

    HighScoreLayer* board = openBoard();
    EXPECT_EQ(boardRows(board), std::vector<std::string>{"1. Ann 700"});

    // A post the service refuses, or that reaches no service, says it was not sent and
    // keeps the pending score; OK again, once the service takes it, sends it.
    store->setTempHightScore(900);
    HighScoreInputLayer* again = HighScoreInputLayer::create(scene);
    // The board opened above is still in the scene at 1000, so 1001 puts this dialog in front of
    // it.
    scene->addChild(again, 1001);
    again->show(true);
    EXPECT_EQ(again->getTextField()->getString(), "Ann");  // the stored name
    engine::Node* againOk = again->getChildByName("bg")->getChildByName("ok");
    // The first failure is a refusal by a service that answers; the second uses port 1, where no
    // service is expected to listen. Both must give the same message.
    const std::vector<std::function<void()>> failures{[] { setenv("QUIZ_SERVICE_PASS", "guess", 1); },
                                                      [this] { useAddress("http://127.0.0.1:1"); }};
    for (const auto& fail : failures) {
        fail();
        engine().tap(againOk);
        testing_support::pumpReplies(engine());
        EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kNotPosted});
        EXPECT_EQ(store->getTempHighScore(), 900);
        // Puts the credentials and the address back after each failure, so the failures are judged
        // one by one and the last tap reaches the service.
        ScoreServiceProcess::useServiceCredentials();
        useService();
    }
    engine().tap(againOk);
    testing_support::pumpReplies(engine());
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kPosted});
    // Exactly one row with 900 is expected: the two failed attempts stored nothing, and the
    // pending score was sent once. The row with 700 stays, since the board keeps both posts of a
    // player.
    EXPECT_EQ(boardRows(openBoard()), (std::vector<std::string>{"1. Ann 900", "2. Ann 700"}));
}

// A board the service refuses (the game's service password is wrong) says so, not that
// there is no network, and logs the status; a cache shown after any failure says it may
// be out of date. The more-games list says the refusal too, and shows its cache silently.
TEST_F(OnlineScreensTest, AFailedFetchSaysWhyAndACachedBoardSaysItMayBeOld)
{
    postDirectly("Ann", 300);
    struct Case {
        const char* what;
        bool wrongPassword;  // otherwise no service at the address
        bool cached;
        const char* board;   // the board's message
        const char* games;   // the more-games list's message, or null for none
    };
    // The two dialogs differ when a cache exists. The board speaks up in all four cases, while the
    // list stays silent if there is no service but a cache can be shown. A refusal is reported by
    // both, with or without a cache.
    const std::vector<Case> cases{
        {"refused, no cache", true, false, kRefused, kRefused},
        {"refused, a cache", true, true, kRefusedStaleBoard, kRefused},
        {"no service, no cache", false, false, kNoNetwork, kNoNetwork},
        {"no service, a cache", false, true, kStaleBoard, nullptr},
    };
    for (const Case& c : cases) {
        // Each round starts from a working service and blank caches, because the round before left
        // a wrong password or a dead address and perhaps filled caches.
        ScoreServiceProcess::useServiceCredentials();
        useService();
        HighScoreStorage::getInstance()->setValue(HighScoreStorage::kCacheKey, std::string());
        ListGameStorage::getInstance()->setValue(ListGameStorage::kCacheKey, std::string());
        if (c.cached) {
            // Opening each dialog once while the service still works is what fills its cache.
            openBoard()->close(false);
            openGames()->close(false);
            // Drops whatever the host reported while the caches were filled, so that the
            // comparisons below see the failed fetch alone.
            hostReports();
        }
        if (c.wrongPassword) {
            setenv("QUIZ_SERVICE_PASS", "guess", 1);
        } else {
            useAddress("http://127.0.0.1:1");
        }
        engine().clearLog();
        HighScoreLayer* board = openBoard();
        EXPECT_EQ(boardRows(board), c.cached ? std::vector<std::string>{"1. Ann 300"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + c.board}) << c.what;
        // Compared with the flag rather than just expected, so the line about refused credentials
        // must also be absent when there is no service at the address.
        EXPECT_EQ(engine().logContains("HighScoreLayer: the service refused the game's credentials (code 401)"),
                  c.wrongPassword)
            << c.what;
        board->close(false);
        ListGameLayer* games = openGames();
        EXPECT_EQ(gameRows(games).size(), c.cached ? 2u : 0u) << c.what;
        const std::vector<std::string> said =
            c.games ? std::vector<std::string>{std::string("showMessage ") + c.games} : std::vector<std::string>{};
        EXPECT_EQ(hostReports(), said) << c.what;
        games->close(false);
    }
}

// A name too long for its column (the service takes 64 bytes) is cut with "…" at a
// character boundary before the score, which keeps its right end at the row's: no two
// labels of a row overlap, and names that fit stay whole.
TEST_F(OnlineScreensTest, ALongNameIsCutBeforeItsRightAlignedScore)
{
    const std::string issueName = "Công Tôn Nữ Hoàng Thị Thanh Thủy Tiên";
    // The same name decomposed: each tone mark a code point of its own after its letter.
    const std::string decomposed =
        "Co\u0302ng To\u0302n Nu\u031b\u0303 Hoa\u0300ng Thi\u0323 Thanh Thu\u0309y Tie\u0302n";
    struct Entry {
        std::string name;
        long score;
        bool cut;
    };
    // The scores fall from entry to entry, so row i of the board belongs to entries[i]; a new
    // entry has to keep this order. The long scores leave the name the least room, and the 64 wide
    // letters are exactly as long as the service takes.
    const std::vector<Entry> entries{{issueName + " Lê Ngọc Hà", 5000000000L, true},
                                     {issueName, 123456789, true},
                                     {decomposed, 5000, true},
                                     {"An", 1, false},
                                     {std::string(64, 'W'), 0, true}};
    for (const Entry& e : entries) {
        ASSERT_LE(e.name.size(), 64u) << e.name;
        postDirectly(e.name, e.score);
    }
    HighScoreLayer* board = openBoard();
    const auto& rows = board->getListView()->getItems();
    ASSERT_EQ(rows.size(), entries.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows.at(i);
        const std::string& full = entries[i].name;
        // Bounding boxes are in the coordinates of the row, so the three labels can be compared
        // with each other and with the row's width. The comparisons are strict, so labels that
        // merely touch fail too.
        const engine::Rect rank = row->getChildByName("rank")->getBoundingBox();
        const engine::Rect name = row->getChildByName("name")->getBoundingBox();
        const engine::Rect score = row->getChildByName("score")->getBoundingBox();
        EXPECT_EQ(text(row, "score"), std::to_string(entries[i].score));
        EXPECT_FLOAT_EQ(score.getMaxX(), row->getContentSize().width) << full;
        EXPECT_LT(rank.getMaxX(), name.getMinX()) << full;
        EXPECT_LT(name.getMaxX(), score.getMinX()) << full;
        const std::string shown = text(row, "name");
        EXPECT_EQ(shown != full, entries[i].cut) << shown;
        if (shown == full) continue;
        const std::string ellipsis = "…";
        // At least one byte of the name must remain before the ellipsis, which is 3 bytes in
        // UTF-8. This also makes head.back() below valid.
        ASSERT_GT(shown.size(), ellipsis.size()) << shown;
        ASSERT_EQ(shown.compare(shown.size() - ellipsis.size(), ellipsis.size(), ellipsis), 0) << shown;
        const std::string head = shown.substr(0, shown.size() - ellipsis.size());
        EXPECT_EQ(full.compare(0, head.size(), head), 0) << shown;
        const std::vector<size_t> boundaries = vorn::online::characterBoundaries(full);
        // The head must end at a boundary of the full name. In the decomposed "Công" the
        // boundaries are 0, 1, 4, 5 and 6: the letter o ends at 2 and its mark at 4, so a cut at 2
        // would show the letter without its mark and fail here.
        EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), head.size()), boundaries.end()) << shown;
        EXPECT_NE(head.back(), ' ') << shown;
    }
}

TEST_F(OnlineScreensTest, TheMoreGamesListShowsTheGamesInOrderAndOpensTheirLinks)
{
    ListGameLayer* games = openGames();
    EXPECT_EQ(gameRows(games), (std::vector<std::string>{"Cờ tướng", "Đố vui"}));
    EXPECT_TRUE(hostReports().empty());
    engine::Node* second = games->getListView()->getItems().at(1);
    EXPECT_EQ(second->getContentSize().height, 80.0f);
    engine::Node* download = second->getChildByName("download");
    ASSERT_NE(download, nullptr);
    // The button sits at the right end of the row and at half of its height of 80.
    EXPECT_EQ(download->getPosition(), engine::Vec2(second->getContentSize().width, 40.0f));
    engine().tap(download);
    // The link of the second game must come through whole, with its query, and from the button of
    // its own row.
    EXPECT_EQ(hostReports(), std::vector<std::string>{"openURL http://games.example/b?id=2"});
    games->close(false);

    useAddress("");
    // The list comes from the cache now, and unlike the board it says nothing about that.
    EXPECT_EQ(gameRows(openGames()), (std::vector<std::string>{"Cờ tướng", "Đố vui"}));
    EXPECT_TRUE(hostReports().empty());
    ListGameStorage::getInstance()->setValue(ListGameStorage::kCacheKey, std::string());
    EXPECT_TRUE(gameRows(openGames()).empty());
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kNoNetwork});
}

TEST_F(OnlineScreensTest, BrokenRepliesGiveEmptyOrPartialListsAndNeverACrash)
{
    CannedServer canned;
    ASSERT_TRUE(canned.running());
    useAddress(canned.baseUrl());
    struct Case {
        const char* what;
        std::string board;
        std::string games;
        size_t rows;
        bool logged;
    };
    // One row count and one log flag serve both dialogs, so the two replies of a case must be
    // broken in matching ways. In "a number for a text" the entry with 5 is dropped and logged and
    // the "Ok" entry is kept, which gives 1 row. The empty array is a valid reply and logs
    // nothing. In the last case the huge score and the text in "new" do not cost the entry its
    // row.
    const std::vector<Case> cases{
        {"not JSON", "<html>oops</html>", "<html>oops</html>", 0, true},
        {"an object", R"({"username":"A","score":1})", R"({"name":"A","link":"http://a"})", 0, true},
        {"a number for a text", R"([{"username":5,"score":1},{"username":"Ok","score":2}])",
         R"([{"name":5,"link":"http://a"},{"name":"Ok","link":"http://b"}])", 1, true},
        {"a text for the score, a null link", R"([{"username":"A","score":"1"},7,null])",
         R"([{"name":"A","link":null},"x"])", 0, true},
        {"an empty array", "[]", "[]", 0, false},
        {"a truncated body", R"([{"username":"A","sco)", R"([{"name":"A","li)", 0, true},
        {"a huge score", R"([{"username":"A","score":1e300}])", R"([{"name":"A","link":"http://a","new":"x"}])", 1,
         false},
    };
    for (const Case& c : cases) {
        canned.set("/api/list_score", {200, c.board, "application/json"});
        canned.set("/api/list_more_game", {200, c.games, "application/json"});
        // Clears the lines of the case before; otherwise the cases that must log nothing would
        // find old ones.
        engine().clearLog();
        HighScoreLayer* board = openBoard();
        ListGameLayer* games = openGames();
        EXPECT_EQ(board->getListView()->getItems().size(), c.rows) << c.what;
        EXPECT_EQ(games->getListView()->getItems().size(), c.rows) << c.what;
        // Only the prefix is looked for, so the check tells which dialog complained but does not
        // tie the test to the wording.
        EXPECT_EQ(engine().logContains("HighScoreLayer: "), c.logged) << c.what;
        EXPECT_EQ(engine().logContains("ListGameLayer: "), c.logged) << c.what;
        EXPECT_TRUE(hostReports().empty()) << c.what;  // a reply came: no network message
        board->close(false);
        games->close(false);
    }

    // A reply over the client's size limit is a failed request: the cache (the last broken
    // reply above), or the no-network message without one.
    engine::network::HttpClient::getInstance()->setMaxResponseSize(64);
    // The body is 202 bytes long, over the limit of 64, but otherwise a valid empty list like the
    // one accepted above. The no-network message can therefore come only from the size. The limit
    // belongs to the client instance, which TearDown() destroys.
    canned.set("/api/list_score", {200, "[" + std::string(200, ' ') + "]", "application/json"});
    HighScoreStorage::getInstance()->setValue(HighScoreStorage::kCacheKey, std::string());
    EXPECT_TRUE(boardRows(openBoard()).empty());
    EXPECT_EQ(hostReports(), std::vector<std::string>{std::string("showMessage ") + kNoNetwork});
}

}  // namespace
