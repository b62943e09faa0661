/*
 * Fills the shared online list with games and attaches itself to its parent. init sets up the
 * empty list, starts the request through ListGameManager, then hides, names and adds the dialog.
 * fillRow later turns one accepted element into a name on the left and a button at the right end.
 */
#include "framework/online/ListGameLayer.h"

#include <new>
#include <string>
#include <utility>

#include "app/shell/Resourses.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/online/ListGameManager.h"
#include "framework/online/ServiceRequest.h"
#include "framework/storage/ListGameStorage.h"
#include "framework/ui/ControlUtils.h"
#include "framework/ui/UIUtils.h"
#include "host/NativeUtils.h"

namespace {

constexpr float kSizeShare = 0.85f;
constexpr float kRowHeight = 80.0f;

}  // namespace

ListGameLayer* ListGameLayer::create(engine::Node* parent)
{
    return engine::finishCreate(new (std::nothrow) ListGameLayer(),
                                [&](ListGameLayer* layer) { return layer->init(parent); });
}

bool ListGameLayer::init(engine::Node* parent)
{
    using vorn::online::Member;
    // A cached list of games shown after a failed request needs no word: games rarely change.
    if (!initList({kSizeShare, ListGameResourses::mg_title, engine::Size(30.0f, 80.0f), kRowHeight,
                   {{"name", Member::String}, {"link", Member::String}}, "ListGameLayer", false})) {
        return false;
    }
    requestRows<ListGameStorage>(
        [](vorn::online::ReplyHandler done) { ListGameManager::getInstance()->getListGameReply(std::move(done)); });

    setVisible(false);
    setName("ListGameLayer");
    // With a null parent the dialog stays unattached, and the caller must add or retain it, since
    // create returns it autoreleased.
    if (parent) parent->addChild(this, kZOrder);
    return true;
}

// Reads both members without a check, because the specs given to initList let through only
// elements where they are strings. A const json must not be indexed with a missing key, so a
// member used here has to be listed there too.
void ListGameLayer::fillRow(engine::ui::Layout* row, const nlohmann::json& game, size_t /*index*/)
{
    const engine::Size size = row->getContentSize();
    const float middle = size.height / 2.0f;
    if (engine::Label* name =
            vorn::UIUtils::createLabel(game["name"].get<std::string>(), engine::Vec2(120.0f, middle))) {
        name->setName("name");
        name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        row->addChild(name);
    }
    const std::string link = game["link"].get<std::string>();
    // The handler holds its own copy of the link, because the parsed elements are gone once
    // showRows returns while the button lives on.
    if (engine::ui::Button* download = vorn::ControlUtils::createButton(
            ListGameResourses::dl, [link](engine::Ref*) { NativeUtils::openURL(link); })) {
        download->setName("download");
        download->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        download->setPosition(engine::Vec2(size.width, middle));
        row->addChild(download);
    }
}
