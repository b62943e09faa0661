/*
 * Builds the name dialog and posts the pending score under the typed name. create runs init, which
 * sizes the background, then adds the title, the text field filled with the stored name, and the
 * OK button. Nothing is stored while the player types: OK calls submit, which reads the field,
 * saves the name and hands name and score to the score manager. The service's answer comes back
 * through a callback that only shows a host message.
 */
#include "framework/online/HighScoreInputLayer.h"

#include <new>

#include "app/shell/Resourses.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/online/OnlineMessages.h"
#include "framework/online/ScoreManager.h"
#include "framework/storage/HighScoreStorage.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/LayoutUtils.h"
#include "host/NativeUtils.h"

namespace {

constexpr float kHeight = 250.0f;
constexpr float kWidthShare = 0.75f;
constexpr float kTitleScale = 0.8f;

}  // namespace

HighScoreInputLayer* HighScoreInputLayer::create(engine::Node* parent)
{
    return engine::finishCreate(new (std::nothrow) HighScoreInputLayer(),
                                [&](HighScoreInputLayer* layer) { return layer->init(parent); });
}

bool HighScoreInputLayer::init(engine::Node* /*parent*/)
{
    if (!BaseDialogLayer::init()) return false;
    engine::Node* bg = getChildByName("bg");
    if (!bg) return false;
    // Only the width follows the screen: with a visible width of 800 the background is 600 by 250,
    // so the title is placed at (300, 250), on the top edge, and the field at (300, 125).
    bg->setContentSize(engine::Size(LayoutUtils::visibleSize().width * kWidthShare, kHeight));
    const engine::Size size = bg->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create(HighScoreResourses::hg_title)) {
        title->setScale(kTitleScale);
        title->setPosition(engine::Vec2(size.width / 2.0f, size.height));
        bg->addChild(title);
    }

    textField_ = engine::ui::TextField::create("nhập tên", HighScoreResourses::arialbd, 30.0f);
    textField_->ignoreContentAdaptWithSize(false);
    textField_->setContentSize(engine::Size(240.0f, 100.0f));
    textField_->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    textField_->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    textField_->setTextColor(engine::Color4B(0, 0, 0, 255));
    textField_->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    textField_->addEventListener(
        [this](engine::Ref* sender, engine::ui::TextField::EventType type) { textFieldEvent(sender, type); });
    const std::string stored = vorn::HighScoreStorage::getInstance()->getValueString(
        vorn::HighScoreStorage::kUserNameKey, "");
    if (!stored.empty()) textField_->setString(stored);
    bg->addChild(textField_);

    engine::ui::Button* ok = vorn::ControlUtils::createButton(
        HighScoreResourses::ui_button, HighScoreResourses::ui_button, HighScoreResourses::arialbd, 32, "OK",
        [this](engine::Ref*) { submit(); });
    if (ok) {
        ok->setName("ok");
        ok->setPositionX(size.width / 2.0f);
        bg->addChild(ok);
    }
    return true;
}

void HighScoreInputLayer::textFieldEvent(engine::Ref*, engine::ui::TextField::EventType) {}

void HighScoreInputLayer::submit()
{
    const std::string name = textField_->getString();
    // Checked before the store is touched, so an empty name neither replaces the stored one nor
    // posts anything.
    if (name.empty()) {
        NativeUtils::showMessage(vorn::online::kNoNameMessage);
        return;
    }
    vorn::HighScoreStorage* store = vorn::HighScoreStorage::getInstance();
    const int score = store->getTempHighScore();
    store->setValue(vorn::HighScoreStorage::kUserNameKey, name);
    // Saved before the post, so the next dialog offers this name even if the service does not
    // accept the score.
    store->save();
    // The pending score stays stored whatever the outcome, so OK may be pressed again.
    vorn::ScoreManager::getInstance()->postScore(name, "", score, [](bool accepted) {
        // The callback captures nothing of the dialog, so the answer may arrive after the dialog
        // is gone.
        NativeUtils::showMessage(accepted ? vorn::online::kPostedMessage : vorn::online::kNotPostedMessage);
    });
}
