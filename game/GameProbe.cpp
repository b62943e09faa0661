/*
 * Reads the state of a running game without changing it. The constructor finds the scene once and
 * takes the question layer and the HUD from its direct children by name; the queries then read
 * those nodes afresh on each call. A missing scene or layer leaves a null pointer, which the
 * queries turn into 0, -1, false, null or, for a lifeline, "used".
 */
#include "game/GameProbe.h"

#include "bank/QuestionEntity.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/RadioButton.h"
#include "game/EndDialog.h"
#include "game/FailLayer.h"
#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/GameoverLayer.h"
#include "game/HelpLayer.h"
#include "game/HubLayer.h"
#include "game/Lifelines.h"

namespace {

// Searches depth first: a node is tested before its children, and a whole branch before the next
// sibling. A null root gives null, so a probe without a scene can still search.
template <class T>
T* firstOf(engine::Node* root)
{
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (engine::Node* child : root->getChildren()) {
        if (T* found = firstOf<T>(child)) return found;
    }
    return nullptr;
}

// A node can be visible itself and yet hidden by an ancestor, so the whole chain up to the root is
// checked.
bool shown(const engine::Node* node)
{
    if (!node) return false;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

GameProbe::GameProbe(engine::Node* root) : scene_(firstOf<GameScene>(root))
{
    if (!scene_) return;
    game_ = dynamic_cast<GameLayer*>(scene_->getChildByName("GameLayer"));
    hub_ = dynamic_cast<HubLayer*>(scene_->getChildByName("HubLayer"));
}

bool GameProbe::gameShown() const { return shown(game_); }

int GameProbe::level() const { return game_ ? game_->level : 0; }

int GameProbe::money() const { return game_ ? game_->money : 0; }

int GameProbe::selectedAnswer() const { return game_ ? game_->selectedAnswer : -1; }

bool GameProbe::clockRunning() const { return game_ && game_->clockRunning; }

bool GameProbe::hasQuestion() const { return game_ && game_->currentQuestion; }

bool GameProbe::questionOpen() const
{
    engine::Node* box = game_ ? game_->getChildByName("question") : nullptr;
    // GameLayer closes and opens the box by its height alone, so the Y scale is the one to read;
    // the small margin allows for rounding.
    return box && box->getScaleY() >= 0.999f;
}

int GameProbe::rightAnswer() const { return game_ ? game_->rightAnswer() : -1; }

engine::Node* GameProbe::answer(int index) const
{
    if (!game_ || index < 0 || index >= static_cast<int>(game_->answerButtons.size())) return nullptr;
    return game_->answerButtons[static_cast<std::size_t>(index)];
}

bool GameProbe::answerShown(int index) const { return shown(answer(index)); }

bool GameProbe::answerTakesTaps(int index) const
{
    const auto* button = dynamic_cast<const engine::ui::Widget*>(answer(index));
    return button && button->isTouchEnabled();
}

engine::Node* GameProbe::lifelineBox(std::size_t index) const
{
    return hub_ && index < kLifelines.size() ? hub_->getChildByName(kLifelines[index].box) : nullptr;
}

bool GameProbe::lifelineUsed(std::size_t index) const
{
    engine::Node* node = lifelineBox(index);
    auto* box = shown(node) ? dynamic_cast<engine::ui::CheckBox*>(node) : nullptr;
    // A box that is missing, hidden or not a CheckBox counts as used, so a caller does not try to
    // play it.
    return !box || box->isSelected();
}

bool GameProbe::lifelineDialogShown() const
{
    return scene_ && shown(dynamic_cast<HelpLayer*>(scene_->getChildByName("HelpLayer")));
}

engine::Node* GameProbe::shownEndDialog() const
{
    // The search goes through the whole scene because the dialog may hang below another node, as
    // when GameLayer makes itself the parent.
    if (FailLayer* fail = firstOf<FailLayer>(scene_); shown(fail)) return fail;
    if (GameoverLayer* over = firstOf<GameoverLayer>(scene_); shown(over)) return over;
    return nullptr;
}

GameProbe::EndDialog GameProbe::endDialog() const
{
    engine::Node* dialog = shownEndDialog();
    if (!dialog) return EndDialog::None;
    return dynamic_cast<FailLayer*>(dialog) ? EndDialog::Fail : EndDialog::Gameover;
}

engine::Node* GameProbe::endDialogButton(bool replay) const
{
    engine::Node* dialog = shownEndDialog();
    return dialog ? dialog->getChildByName(replay ? endDialog::kReplayName : endDialog::kQuitName) : nullptr;
}
