#include "framework/online/ListGameLayer.h"

#include <new>

#include "app/shell/Resourses.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/online/JsonList.h"
#include "framework/online/ListGameManager.h"
#include "framework/online/OnlineMessages.h"
#include "framework/scene/LoadingIndicator.h"
#include "framework/storage/ListGameStorage.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/UIUtils.h"
#include "host/NativeUtils.h"

namespace {

constexpr float kSizeShare = 0.85f;
constexpr float kTitleScale = 0.8f;
constexpr float kRowHeight = 80.0f;

}  // namespace

ListGameLayer* ListGameLayer::create(engine::Node* parent)
{
    auto* layer = new (std::nothrow) ListGameLayer();
    if (layer && layer->init(parent)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ListGameLayer::init(engine::Node* parent)
{
    if (!BaseDialogLayer::init()) return false;
    engine::Node* bg = getChildByName("bg");
    if (!bg) return false;
    const engine::Size visible = LayoutUtils::visibleSize();
    bg->setContentSize(engine::Size(visible.width * kSizeShare, visible.height * kSizeShare));
    const engine::Size size = bg->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create(ListGameResourses::mg_title)) {
        title->setScale(kTitleScale);
        title->setPosition(engine::Vec2(size.width / 2.0f, size.height));
        bg->addChild(title);
    }

    listView = engine::ui::ListView::create();
    listView->setDirection(engine::ui::ScrollView::Direction::Vertical);
    listView->setBounceEnabled(true);
    listView->setContentSize(engine::Size(size.width - 30.0f, size.height - 80.0f));
    listView->setPosition(engine::Vec2(0.0f, 20.0f));
    bg->addChild(listView);

    // Kept alive until the reply, which may come after the dialog was removed.
    retain();
    ListGameManager::getInstance()->getListGame([this](bool succeed, std::string text) {
        onListGame(succeed, text);
        release();
    });

    setVisible(false);
    setName("ListGameLayer");
    if (parent) parent->addChild(this, kZOrder);
    return true;
}

void ListGameLayer::onListGame(bool succeed, const std::string& reply)
{
    vorn::HideLoading();
    ListGameStorage* store = ListGameStorage::getInstance();
    std::string text = reply;
    if (succeed) {
        store->setValue(ListGameStorage::kCacheKey, text);
        store->save();
    } else {
        text = store->getValueString(ListGameStorage::kCacheKey, "");
        if (text.empty()) NativeUtils::showMessage(vorn::online::kNoNetworkMessage);
    }
    if (!text.empty()) addRows(text);
}

void ListGameLayer::addRows(const std::string& text)
{
    using vorn::online::Member;
    const auto games =
        vorn::online::parseJsonList(text, {{"name", Member::String}, {"link", Member::String}}, "ListGameLayer");
    const float rowWidth = getChildByName("bg")->getContentSize().width - 50.0f;
    for (const auto& game : games) {
        engine::ui::Layout* row = engine::ui::Layout::create();
        row->setContentSize(engine::Size(rowWidth, kRowHeight));
        const float middle = kRowHeight / 2.0f;
        if (engine::Label* name = vorn::UIUtils::createLabel(game["name"].get<std::string>(),
                                                             engine::Vec2(120.0f, middle))) {
            name->setName("name");
            name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            row->addChild(name);
        }
        const std::string link = game["link"].get<std::string>();
        if (engine::ui::Button* download = vorn::ControlUtils::createButton(
                ListGameResourses::dl, [link](engine::Ref*) { NativeUtils::openURL(link); })) {
            download->setName("download");
            download->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
            download->setPosition(engine::Vec2(rowWidth, middle));
            row->addChild(download);
        }
        listView->pushBackCustomItem(row);
    }
}
