#include "framework/online/HighScoreLayer.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "app/shell/Resourses.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "framework/online/LabelFit.h"
#include "framework/online/ScoreManager.h"
#include "framework/online/ServiceRequest.h"
#include "framework/storage/HighScoreStorage.h"
#include "framework/ui/UIUtils.h"

namespace {

constexpr float kSizeShare = 0.75f;
constexpr float kRowHeight = 50.0f;

constexpr float kNameX = 70.0f;
constexpr float kColumnGap = 8.0f;  // between the name and its neighbours in the row

// A label of the row, anchored on the row's middle line at `x` (left or right end); null
// when the font cannot be opened.
engine::Label* addRowLabel(engine::ui::Layout* row, const char* name, const std::string& text,
                           const std::string& font, int size, float x, float anchorX)
{
    const float middle = row->getContentSize().height / 2.0f;
    engine::Label* label = vorn::UIUtils::createLabel(text, font, size, engine::Vec2(x, middle));
    if (label) {
        label->setName(name);
        label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
        row->addChild(label);
    }
    return label;
}

}  // namespace

HighScoreLayer* HighScoreLayer::create(engine::Node* parent)
{
    return engine::finishCreate(new (std::nothrow) HighScoreLayer(),
                                [&](HighScoreLayer* layer) { return layer->init(parent); });
}

bool HighScoreLayer::init(engine::Node* /*parent*/)
{
    using vorn::online::Member;
    if (!initList({kSizeShare, HighScoreResourses::hg_title, engine::Size(20.0f, 70.0f), kRowHeight,
                   {{"username", Member::String}, {"score", Member::Number}}, "HighScoreLayer", true})) {
        return false;
    }
    requestRows<vorn::HighScoreStorage>([](vorn::online::ReplyHandler done) {
        vorn::ScoreManager::getInstance()->getListScoreReply(std::move(done));
    });
    return true;
}

void HighScoreLayer::fillRow(engine::ui::Layout* row, const nlohmann::json& element, size_t index)
{
    const float width = row->getContentSize().width;
    engine::Label* rank = addRowLabel(row, "rank", std::to_string(index + 1) + ".", HighScoreResourses::CarterOne,
                                      20, 40.0f, 0.0f);
    // The score keeps its right end at the row's; its width decides where the name stops.
    engine::Label* score = addRowLabel(row, "score", std::to_string(vorn::online::wholeNumber(element["score"])),
                                       HighScoreResourses::CarterOne, 22, width, 1.0f);
    // A long rank pushes the name right rather than under it.
    const float nameX = rank ? std::max(kNameX, rank->getBoundingBox().getMaxX() + kColumnGap) : kNameX;
    engine::Label* name =
        addRowLabel(row, "name", element["username"].get<std::string>(), HighScoreResourses::arialbd, 22, nameX, 0.0f);
    const float nameEnd = (score ? score->getBoundingBox().getMinX() : width) - kColumnGap;
    vorn::online::fitLabelWidth(name, nameEnd - nameX);
}
