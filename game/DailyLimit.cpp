#include "game/DailyLimit.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "app/shell/DataUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "framework/ui/Format.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/MessageBoxLayer.h"
#include "game/GameRules.h"
#include "host/NativeUtils.h"

namespace daily {

int gamesToday() { return engine::UserDefault::getInstance()->getIntegerForKey(vorn::currentDate(), 0); }

void setGamesToday(int count) { engine::UserDefault::getInstance()->setIntegerForKey(vorn::currentDate(), count); }

bool limitReached() { return gamesToday() > kGameRules.gamesPerDay - 1; }

namespace {

// Whether pattern's conversions are at most two integer ones (%d or %i with flags and a
// width) besides %%: the pattern is data, and any other conversion would read an argument
// that is not there.
bool isLimitPattern(const std::string& pattern)
{
    int integers = 0;
    for (size_t at = pattern.find('%'); at != std::string::npos; at = pattern.find('%', at + 1)) {
        size_t end = at + 1;
        if (end < pattern.size() && pattern[end] == '%') {
            at = end;
            continue;
        }
        while (end < pattern.size() && std::strchr("-+ #0123456789", pattern[end])) ++end;
        if (end >= pattern.size() || (pattern[end] != 'd' && pattern[end] != 'i')) return false;
        if (++integers > 2) return false;
        at = end;
    }
    return true;
}

std::string limitText()
{
    const std::string pattern = vorn::LocalizedString("themluot");
    if (isLimitPattern(pattern)) return vorn::format(pattern, kGameRules.gamesPerDay, kGameRules.gamesPerDay);
    engine::log("themluot: not a pattern of two integers, shown as it is: %s", pattern.c_str());
    return pattern;
}

// One offer: the box and its parent, both kept while a video may still report its end
// (the host may report it frames later), and what the end does.
struct Offer {
    MessageBoxLayer* box = nullptr;
    engine::Node* parent = nullptr;  // one reference each while a video is pending
    bool pending = false;
    bool settled = false;
    std::function<void()> onRewarded;
    std::function<void()> afterClose;

    void keep()
    {
        if (pending) return;
        pending = true;
        box->retain();
        parent = box->getParent();
        if (parent) parent->retain();
    }
    void drop()
    {
        if (!pending) return;
        pending = false;
        if (parent) parent->release();
        parent = nullptr;
        box->release();
    }
};

// The box is freed by its own close while one of its buttons runs this; keep it to the
// end of the frame.
void closeNow(MessageBoxLayer* box)
{
    LayoutUtils::holdInCurrentFrame(box);
    box->close(false);
}

}  // namespace

void offerVideo(engine::Node* parent, std::function<void()> onRewarded, std::function<void()> afterClose)
{
    auto* box = new (std::nothrow) MessageBoxLayer();
    if (!box) return;
    if (!box->init(parent, MessageBoxLayer::kOkCancel)) {
        delete box;
        return;
    }
    box->autorelease();  // its parent holds it until it closes
    auto offer = std::make_shared<Offer>();
    offer->box = box;
    offer->onRewarded = std::move(onRewarded);
    offer->afterClose = std::move(afterClose);
    box->showMessageBox(
        limitText(),
        [offer](MessageBoxLayer*) {
            if (offer->settled) return;
            offer->keep();
            // The host may report the end later or more than once: only the first counts.
            NativeUtils::showVideo([offer] {
                if (offer->settled) return;
                offer->settled = true;
                setGamesToday(0);
                if (offer->onRewarded) offer->onRewarded();
                closeNow(offer->box);
                if (offer->afterClose) offer->afterClose();
                if (offer->parent) LayoutUtils::holdInCurrentFrame(offer->parent);
                offer->drop();
            });
        },
        [offer](MessageBoxLayer* sender) {
            offer->settled = true;
            closeNow(sender);
            offer->drop();
        });
}

}  // namespace daily
