// The game played with the host in the loop: libquiz.so loaded by a real JVM with the
// desktop host classes (which report every call on their standard output, end a rewarded
// video at once and so call the native entry point back), over the harness, the built
// resources and the real question bank of GameFixture. Helpers reach the welcome screen,
// its controls and the end dialogs as a player finds them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/jvm/QuizJvm.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "framework/ui/Format.h"
#include "framework/ui/MessageBoxLayer.h"
#include "game/FailLayer.h"
#include "game/GameTestSupport.h"
#include "game/GameoverLayer.h"
#include "game/WellcomeLayer.h"
#include "game/WellcomeScene.h"
#include "support/HostOutput.h"

class GameHostFixture : public GameFixture {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(testing_support::loadQuizLibrary(error)) << error;
        env_ = engine::JniHelper::getEnv();
        ASSERT_NE(env_, nullptr);
        output_ = std::make_unique<testing_support::HostOutput>(env_);
        GameFixture::SetUp();
        setSound(false);
    }
    void TearDown() override
    {
        GameFixture::TearDown();
        setSound(true);  // the manager lives for the process
        output_.reset();
    }

    // The stored switch and the sound manager as launch leaves them.
    static void setSound(bool on)
    {
        engine::UserDefault::getInstance()->setBoolForKey("music", on);
        vorn::SoundManager::getInstance()->enableBgm(on);
        vorn::SoundManager::getInstance()->enableEffect(on);
    }

    // The host's reports since the last call, one a line, "[host] " dropped.
    std::vector<std::string> host()
    {
        std::vector<std::string> lines;
        const std::string text = output_->take();
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            if (line.rfind("[host] ", 0) == 0) line.erase(0, 7);
            if (!line.empty()) lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }
    // The method names only.
    std::vector<std::string> hostMethods()
    {
        std::vector<std::string> names;
        for (const std::string& line : host()) names.push_back(line.substr(0, line.find(' ')));
        return names;
    }

    // The host reporting a rewarded video's end again, through the native entry point.
    void reportVideoCompleted(jlong handle)
    {
        jclass utils = env_->FindClass("com/nerova/AndroidUtils");
        ASSERT_NE(utils, nullptr);
        jmethodID method = env_->GetStaticMethodID(utils, "nativeVideoCompleted", "(J)V");
        ASSERT_NE(method, nullptr);
        env_->CallStaticVoidMethod(utils, method, handle);
        const bool thrown = env_->ExceptionCheck();
        if (thrown) env_->ExceptionDescribe();
        env_->DeleteLocalRef(utils);
        EXPECT_FALSE(thrown);
    }

    static int gamesToday() { return engine::UserDefault::getInstance()->getIntegerForKey(vorn::currentDate(), 0); }
    static void setGamesToday(int n) { engine::UserDefault::getInstance()->setIntegerForKey(vorn::currentDate(), n); }

    // The welcome scene running with its controls built (its loading has finished).
    WellcomeScene* openWelcome()
    {
        welcome_ = manager()->getScene<WellcomeScene>();
        if (!welcome_) return nullptr;
        engine().runScene(welcome_->getScene());
        if (!runUntil([&] { return welcomeLayer() != nullptr; }, 5.0f)) return nullptr;
        return welcome_;
    }
    WellcomeLayer* welcomeLayer() const { return welcome_ ? childOf<WellcomeLayer>(welcome_) : nullptr; }
    // A text button of parent by its localised title.
    static engine::ui::Button* buttonTitled(engine::Node* parent, const std::string& key)
    {
        const std::string title = vorn::LocalizedString(key);
        for (engine::Node* child : parent->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && button->getTitleText() == title) return button;
        }
        return nullptr;
    }
    engine::ui::CheckBox* soundSwitch() const { return childOf<engine::ui::CheckBox>(welcomeLayer()); }

    // The managed scene on top of the director's stack, once no transition runs.
    vorn::ManagedSceneBase* settledScene()
    {
        engine::Scene* running = engine().director()->getRunningScene();
        if (!running || running != engine().director()->getSceneStackTop()) return nullptr;
        return manager()->getCurrentScene();
    }
    bool gameMade() const { return manager()->scenes[vorn::SceneBase<GameScene>::_uid] != nullptr; }

    // From the welcome screen: start, then question 1 on screen.
    bool startFromWelcome()
    {
        engine::ui::Button* start = buttonTitled(welcomeLayer(), "btn_start");
        if (!start) return false;
        engine().tap(start);
        if (!runUntil([&] { return settledScene() && settledScene() != welcome_; }, 5.0f)) return false;
        adoptGame();
        return waitForQuestion(1);
    }
    void adoptGame() { useScene(manager()->getScene<GameScene>()); }

    // The question layer's or the scene's end dialog of type T.
    template <class T>
    T* endDialog() const
    {
        GameScene* game = scene();
        if (!game) return nullptr;
        if (T* over = childOf<T>(game)) return over;
        return childOf<T>(game->getChildByName("GameLayer"));
    }

    // Selects a wrong answer of the question on screen and waits for the dialog it earns.
    template <class T>
    T* loseNow()
    {
        engine().tap(answer(wrong()));
        if (!runUntil([&] { return endDialog<T>() != nullptr; }, 20.0f)) return nullptr;
        return endDialog<T>();
    }
    // Its buttons have slid in and can be pressed.
    bool waitForButtons(engine::Node* dialog)
    {
        return runUntil(
            [&] {
                engine::Node* quit = dialog->getChildByName("bt2");
                return quit && quit->getNumberOfRunningActions() == 0 && quit->getPositionY() == 100.0f;
            },
            3.0f);
    }
    static MessageBoxLayer* messageBox(engine::Node* parent)
    {
        return parent ? dynamic_cast<MessageBoxLayer*>(parent->getChildByName("messageBox")) : nullptr;
    }
    static engine::ui::Button* boxButton(MessageBoxLayer* box, const char* name)
    {
        engine::Node* bg = box->getChildByTag(BaseDialogLayer::kBackgroundTag);
        return bg ? dynamic_cast<engine::ui::Button*>(bg->getChildByName(name)) : nullptr;
    }
    static std::string boxText(MessageBoxLayer* box)
    {
        engine::Node* bg = box->getChildByTag(BaseDialogLayer::kBackgroundTag);
        auto* label = bg ? dynamic_cast<engine::Label*>(bg->getChildByTag(MessageBoxLayer::kLabelTag)) : nullptr;
        return label ? label->getString() : "<no text>";
    }

private:
    JNIEnv* env_ = nullptr;
    std::unique_ptr<testing_support::HostOutput> output_;
    WellcomeScene* welcome_ = nullptr;
};
