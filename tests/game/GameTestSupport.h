// The harness for playing the game in tests: a headless director over the built Resources/
// (scrambled images and data files, fonts, sounds on SDL's dummy audio driver), the
// Vietnamese texts, the real question bank copied into the test's writable directory, both
// managed scenes registered as launch registers them (welcome 0, game 1), the engine's
// random numbers seeded, and a record of every effect the sound manager starts.
//
//   class MyTest : public GameFixture {};
//   TEST_F(MyTest, Plays) { GameScene* scene = startGame(); engine().tap(answer(0)); ... }
//
// A test may write its own question bank (writeBank) before startGame().
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/DataUtil.h"
#include "bank/Columns.h"
#include "bank/QuestionEntity.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/RandomHelper.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "framework/ui/Format.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/RadioButton.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/GameManager.h"
#include "framework/scene/SceneManager.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/HubLayer.h"
#include "game/Lifelines.h"
#include "game/WellcomeScene.h"
#include "quiz/BuildSettings.h"
#include "support/EngineFixture.h"

// One row of a question bank written by a test.
struct BankRow {
    int level;
    std::string trueAns;
    int language = 2;
};

class GameFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"fonts", "musics", "images", "images/ui01", "effects", ""});
        files->setKey(quiz::settings::kDataKey);
        engine::Application::setCurrentLanguageCode("vi");
        vorn::context::DataUtil::getInstance()->loadData();
        manager()->registerScene<WellcomeScene>(true);
        manager()->registerScene<GameScene>(true);
        vorn::GameManager::getInstance()->reset();
        sounds.clear();
        vorn::SoundManager::getInstance()->setPlayListener([this](const std::string& file) {
            sounds.push_back(file);
        });
        seed(1);
    }

    void TearDown() override
    {
        vorn::SoundManager::getInstance()->setPlayListener(nullptr);
        EngineFixture::TearDown();
        engine::SimpleAudioEngine::end();
        // The registry outlives a test; the director reset freed every scene.
        for (auto*& slot : manager()->scenes) slot = nullptr;
    }

    static vorn::SceneManager* manager() { return vorn::SceneManager::getInstance(); }
    static void seed(unsigned value) { engine::RandomHelper::seed(value); }

    // Runs a new game scene (its first question is loading) and steps one frame.
    GameScene* startGame()
    {
        manager()->switchScene<GameScene>(vorn::TILE_FADE, false);
        engine().step();
        scene_ = manager()->getScene<GameScene>();
        return scene_;
    }

    GameScene* scene() const { return scene_; }
    // The game the accessors look at, when the test started it some other way.
    void useScene(GameScene* scene) { scene_ = scene; }
    GameLayer* game() const { return dynamic_cast<GameLayer*>(scene_->getChildByName("GameLayer")); }
    HubLayer* hub() const { return dynamic_cast<HubLayer*>(scene_->getChildByName("HubLayer")); }
    engine::ui::RadioButton* answer(int index) const { return game()->answerButtons[index]; }
    engine::ui::CheckBox* lifeline(int n) const
    {
        return dynamic_cast<engine::ui::CheckBox*>(hub()->getChildByName(kLifelines[static_cast<std::size_t>(n)].box));
    }
    // The right answer of the question on screen, 0 to 3.
    int right() const { return game()->rightAnswer(); }
    // The first wrong answer of the question on screen.
    int wrong() const { return right() == 0 ? 1 : 0; }

    static std::string textOf(const engine::Node* node, const std::string& name = "text")
    {
        auto* label = node ? dynamic_cast<engine::Label*>(node->getChildByName(name)) : nullptr;
        return label ? label->getString() : std::string("<no label>");
    }
    std::string clock() const { return textOf(game(), "time"); }
    std::string money() const { return textOf(hub(), "money"); }

    // Steps frames until done() holds or maxSeconds pass; whether it holds.
    bool runUntil(const std::function<bool()>& done, float maxSeconds)
    {
        const int frames = static_cast<int>(maxSeconds * 60.0f + 0.5f);
        for (int i = 0; i < frames && !done(); ++i) engine().step();
        return done();
    }
    // Until the question of `level` is on screen (its box sequence has run) and can be tapped.
    bool waitForQuestion(int level, float maxSeconds = 8.0f)
    {
        return runUntil([&] { return game()->level == level && questionShown(); }, maxSeconds);
    }
    // The box and the answers are open again on the texts of the current level (its prize
    // tab names it).
    bool questionShown() const
    {
        GameLayer* layer = game();
        engine::Node* box = layer->getChildByName("question");
        const int level = layer->level;
        return level >= 1 && level <= kGameRules.levels && layer->clockRunning &&
               box->getNumberOfRunningActions() == 0 && answer(0)->getNumberOfRunningActions() == 0 &&
               box->getScaleY() == 1.0f && answer(0)->getScaleY() == 1.0f &&
               textOf(layer->getChildByName("tabMoney")) == std::to_string(kGameRules.prize(level));
    }

    // Ticks of the clock so far, each logs "select Index <n>"; with selected, only those
    // that saw a selection.
    int ticks(bool selected = false)
    {
        int count = 0;
        for (const std::string& line : engine().logLines()) {
            if (line.rfind("select Index ", 0) != 0) continue;
            if (!selected || line != "select Index -1") ++count;
        }
        return count;
    }
    int played(const std::string& file) const
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), file));
    }

    // Whether a label in node's subtree shows exactly text.
    static bool showsText(const engine::Node* node, const std::string& text)
    {
        if (!node) return false;
        auto* label = dynamic_cast<const engine::Label*>(node);
        if (label && label->getString() == text) return true;
        for (const engine::Node* child : node->getChildren()) {
            if (showsText(child, text)) return true;
        }
        return false;
    }

    // The first child of parent of dialog type T, or null.
    template <class T>
    static T* childOf(engine::Node* parent)
    {
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    // Writes the question bank "db" into the writable directory, where the bank finds it
    // instead of copying the shipped one: one question per row, answers named after the
    // level and letter ("L3 B").
    void writeBank(const std::vector<BankRow>& rows)
    {
        sqlite3* db = nullptr;
        const std::string path = engine().writablePath() + QuestionEntity::dbFile;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "create table question (id integer primary key autoincrement, level integer,"
                               " question text, a text, b text, c text, d text, true_ans text, catagory text,"
                               " language integer);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "insert into question (level, question, a, b, c, d, true_ans, catagory, language)"
                                     " values (?1, ?2, ?3, ?4, ?5, ?6, ?7, '', ?8)",
                                     -1, &insert, nullptr),
                  SQLITE_OK);
        for (const BankRow& row : rows) {
            const std::string level = std::to_string(row.level);
            const std::string texts[] = {"Question " + level, "L" + level + " A", "L" + level + " B",
                                         "L" + level + " C", "L" + level + " D"};
            sqlite3_bind_int(insert, 1, row.level);
            for (int i = 0; i < 5; ++i) sqlite3_bind_text(insert, 2 + i, texts[i].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 7, row.trueAns.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 8, row.language);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
        // Stamped as a copy of the shipped bank, so the launch keeps it instead of copying
        // the shipped one over it.
        std::filesystem::copy_file(std::string(QUIZ_RESOURCES_DIR) + "/" + QuestionEntity::dbFile + ".stamp",
                                   path + ".stamp", std::filesystem::copy_options::overwrite_existing);
    }

    std::vector<std::string> sounds;  // every effect started, in order
    GameScene* scene_ = nullptr;      // the game the accessors look at; startGame() sets it
};
