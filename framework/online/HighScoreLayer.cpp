#include "framework/online/HighScoreLayer.h"

#include <new>

#include "app/shell/Resourses.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/online/JsonList.h"
#include "framework/online/OnlineMessages.h"
#include "framework/online/ScoreManager.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/storage/HighScoreStorage.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/UIUtils.h"
#include "host/NativeUtils.h"

namespace {

constexpr float kSizeShare = 0.75f;
constexpr float kTitleScale = 0.8f;
constexpr float kRowHeight = 50.0f;

}  // namespace

HighScoreLayer* HighScoreLayer::create(engine::Node* parent)
{
    auto* layer = new (std::nothrow) HighScoreLayer();
    if (layer && layer->init(parent)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool HighScoreLayer::init(engine::Node* /*parent*/)
{
    if (!BaseDialogLayer::init()) return false;
    engine::Node* bg = getChildByName("bg");
    if (!bg) return false;
    const engine::Size visible = LayoutUtils::visibleSize();
    bg->setContentSize(engine::Size(visible.width * kSizeShare, visible.height * kSizeShare));
    const engine::Size size = bg->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create(HighScoreResourses::hg_title)) {
        title->setScale(kTitleScale);
        title->setPosition(engine::Vec2(size.width / 2.0f, size.height));
        bg->addChild(title);
    }

    listView = engine::ui::ListView::create();
    listView->setDirection(engine::ui::ScrollView::Direction::Vertical);
    listView->setBounceEnabled(true);
    listView->setContentSize(engine::Size(size.width - 20.0f, size.height - 70.0f));
    listView->setPosition(engine::Vec2(0.0f, 20.0f));
    bg->addChild(listView);

    // Kept alive until the reply, which may come after the dialog was closed and removed.
    retain();
    vorn::ScoreManager::getInstance()->getListScore([this](bool succeed, std::string text) {
        onListScore(succeed, text);
        release();
    });
    return true;
}

void HighScoreLayer::onListScore(bool succeed, const std::string& reply)
{
    vorn::HideLoading();
    vorn::HighScoreStorage* store = vorn::HighScoreStorage::getInstance();
    std::string text = reply;
    if (succeed) {
        store->setValue(vorn::HighScoreStorage::kCacheKey, text);
        store->save();
    } else {
        text = store->getValueString(vorn::HighScoreStorage::kCacheKey, "");
        if (text.empty()) NativeUtils::showMessage(vorn::online::kNoNetworkMessage);
    }
    if (!text.empty()) addRows(text);
}

void HighScoreLayer::addRows(const std::string& text)
{
    using vorn::online::Member;
    const auto rows = vorn::online::parseJsonList(
        text, {{"username", Member::String}, {"score", Member::Number}}, "HighScoreLayer");
    const float rowWidth = getChildByName("bg")->getContentSize().width - 50.0f;
    int rank = 1;
    for (const auto& element : rows) {
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(rowWidth, kRowHeight));
        const float middle = kRowHeight / 2.0f;

        engine::Label* rankLabel = vorn::UIUtils::createLabel(std::to_string(rank) + ".", HighScoreResourses::CarterOne,
                                                              20, engine::Vec2(40.0f, middle));
        engine::Label* scoreLabel =
            vorn::UIUtils::createLabel(std::to_string(vorn::online::wholeNumber(element["score"])),
                                       HighScoreResourses::CarterOne, 22, engine::Vec2(rowWidth, middle));
        engine::Label* nameLabel = vorn::UIUtils::createLabel(element["username"].get<std::string>(),
                                                              HighScoreResourses::arialbd, 22,
                                                              engine::Vec2(70.0f, middle));
        for (engine::Label* label : {rankLabel, scoreLabel, nameLabel}) {
            if (label) row->addChild(label);
        }
        if (rankLabel) {
            rankLabel->setName("rank");
            rankLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        }
        if (scoreLabel) {
            scoreLabel->setName("score");
            scoreLabel->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        }
        if (nameLabel) {
            nameLabel->setName("name");
            nameLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        }
        listView->pushBackCustomItem(row);
        ++rank;
    }
}
