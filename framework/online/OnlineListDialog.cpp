/*
 * Gives the online lists their common frame, messages and rows. initList keeps the look and builds
 * the background, title and list view; showRows parses a list text by the look's members and has
 * the subclass fill each row, and sayWhyItFailed picks the host message for a failed request.
 * initList must have succeeded first, since the other two read look_ and showRows needs the
 * background and listView.
 */
#include "framework/online/OnlineListDialog.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "framework/online/OnlineMessages.h"
#include "framework/ui/LayoutUtils.h"
#include "host/NativeUtils.h"

namespace {

constexpr float kTitleScale = 0.8f;
constexpr float kRowInset = 50.0f;  // a row is this much narrower than the background

}  // namespace

bool OnlineListDialog::initList(Look look)
{
    look_ = std::move(look);
    if (!BaseDialogLayer::init()) return false;
    engine::Node* bg = getChildByName("bg");
    if (!bg) return false;
    const engine::Size visible = LayoutUtils::visibleSize();
    // With a visible size of 800 by 600, a share of 0.85 and an inset of 30 by 80, the background
    // is 680 by 510 and the list 650 by 430.
    bg->setContentSize(engine::Size(visible.width * look_.sizeShare, visible.height * look_.sizeShare));
    const engine::Size size = bg->getContentSize();

    if (engine::Sprite* title = engine::Sprite::create(look_.title)) {
        title->setScale(kTitleScale);
        title->setPosition(engine::Vec2(size.width / 2.0f, size.height));
        bg->addChild(title);
    }

    listView = engine::ui::ListView::create();
    listView->setDirection(engine::ui::ScrollView::Direction::Vertical);
    listView->setBounceEnabled(true);
    listView->setContentSize(
        engine::Size(size.width - look_.listInset.width, size.height - look_.listInset.height));
    listView->setPosition(engine::Vec2(0.0f, 20.0f));
    bg->addChild(listView);
    return true;
}

void OnlineListDialog::sayWhyItFailed(const vorn::online::ServiceReply& reply, bool cached) const
{
    using namespace vorn::online;
    const char* message = nullptr;
    // A refusal is reported even when there is a cache. Otherwise a cache is passed over in
    // silence unless the look asks for the warning; message then stays null.
    if (refusedCredentials(reply)) {
        engine::log("%s: the service refused the game's credentials (code %ld)", look_.who, reply.status);
        message = cached && look_.saysCacheMayBeOld ? kRefusedStaleBoardMessage : kRefusedMessage;
    } else if (!cached) {
        message = kNoNetworkMessage;
    } else if (look_.saysCacheMayBeOld) {
        message = kStaleBoardMessage;
    }
    if (message) NativeUtils::showMessage(message);
}

void OnlineListDialog::showRows(const std::string& text)
{
    if (text.empty()) return;
    const auto elements = vorn::online::parseJsonList(text, look_.members, look_.who);
    const float rowWidth = getChildByName("bg")->getContentSize().width - kRowInset;
    // The index counts accepted elements only, so those left out make no gap in a ranking.
    for (size_t index = 0; index < elements.size(); ++index) {
        engine::ui::Layout* row = engine::ui::Layout::create();
        // Sized before fillRow, which places its children by the row's size.
        row->setContentSize(engine::Size(rowWidth, look_.rowHeight));
        fillRow(row, elements[index], index);
        listView->pushBackCustomItem(row);
    }
}
