#include "desktop/runner/DesktopInput.h"

#include <cstring>

#include "app/shell/DataUtil.h"
#include "desktop/runner/NodeQuery.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/online/HighScoreInputLayer.h"
#include "framework/ui/OverlayLayer.h"
#include "game/GameProbe.h"
#include "game/Lifelines.h"

namespace desktop {
namespace {

// Synthetic touches use their own id, apart from the mouse's (0).
constexpr int kKeyTouchId = 1;

// The answer keys, A to D and 1 to 4; the lifelines' keys are in kLifelines.
constexpr const char* kAnswerKeys[2][4] = {{"A", "B", "C", "D"}, {"1", "2", "3", "4"}};

// The answer index a key taps, -1 when it taps none.
int answerOfKey(const std::string& key)
{
    for (const auto& keys : kAnswerKeys) {
        for (int i = 0; i < 4; ++i) {
            if (key == keys[i]) return i;
        }
    }
    return -1;
}

// The kLifelines index a key taps, -1 when it taps none.
int lifelineOfKey(const std::string& key)
{
    for (size_t i = 0; i < kLifelines.size(); ++i) {
        if (key == kLifelines[i].key) return static_cast<int>(i);
    }
    return -1;
}

engine::Node* runningScene()
{
    return engine::Director::getInstance()->getRunningScene();
}

// Enter and Space: the topmost thing a player would confirm.
const engine::Node* confirmTarget(engine::Node* scene)
{
    if (engine::Node* box = findNamed(scene, "messageBox"); box && isShown(box)) {
        if (engine::Node* ok = findNamed(box, "button1")) return ok;
    }
    // The name entry's OK: Enter in its field finishes the name and goes on to here.
    engine::Node* entry =
        findNode(scene, [](engine::Node* node) { return dynamic_cast<HighScoreInputLayer*>(node) != nullptr; });
    if (entry && isShown(entry)) {
        if (engine::Node* ok = findNamed(entry, "ok")) return ok;
    }
    if (engine::Node* replay = GameProbe(scene).endDialogButton(true)) return replay;
    // The welcome screen's start button carries no name: it is the button titled "btn_start".
    const std::string start = vorn::LocalizedString("btn_start");
    return findNode(scene, [&start](engine::Node* node) {
        if (!dynamic_cast<engine::ui::Button*>(node) || !isShown(node)) return false;
        for (engine::Node* child : node->getChildren()) {
            if (labelText(child) == start) return true;
        }
        return false;
    });
}

// A dialog on screen (a lifeline's, an end dialog, a message box) takes every touch: the
// first one found, or null.
engine::Node* openDialog(engine::Node* scene)
{
    // Both tests must hold: the overlay's own isShown() and the isShown() helper applied to it as
    // a node.
    return findNode(scene, [](engine::Node* node) {
        auto* overlay = dynamic_cast<vorn::OverlayLayer*>(node);
        return overlay && overlay->isShown() && isShown(overlay);
    });
}

bool onScreen(const engine::Vec2& designPoint)
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    // The edges count as inside. With origin (0, 40) and size 800 x 400, y = 440 passes and y =
    // 441 does not.
    return designPoint.x >= origin.x && designPoint.y >= origin.y && designPoint.x <= origin.x + size.width &&
           designPoint.y <= origin.y + size.height;
}

}  // namespace

bool DesktopInput::isKeyName(const std::string& name)
{
    if (name == "Enter" || name == "Space" || name == "Escape") return true;
    return answerOfKey(name) >= 0 || lifelineOfKey(name) >= 0;
}

DesktopInput::~DesktopInput()
{
    if (!keys_) return;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keys_);
    keys_->release();
}

std::string DesktopInput::keyNameFor(engine::KeyCode key)
{
    using engine::KeyCode;
    switch (key) {
    case KeyCode::Return:
    case KeyCode::Enter: return "Enter";
    case KeyCode::Space: return "Space";
    default: break;
    }
    const int code = static_cast<int>(key);
    if (code >= static_cast<int>(KeyCode::Num1) && code <= static_cast<int>(KeyCode::Num4)) {
        return std::string(1, static_cast<char>('1' + code - static_cast<int>(KeyCode::Num1)));
    }
    if (code >= static_cast<int>(KeyCode::A) && code <= static_cast<int>(KeyCode::Z)) {
        const std::string name(1, static_cast<char>('A' + code - static_cast<int>(KeyCode::A)));
        if (isKeyName(name)) return name;
    }
    return std::string();
}

void DesktopInput::listenToKeys()
{
    if (keys_) return;
    keys_ = engine::EventListenerKeyboard::create();
    keys_->retain();
    keys_->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        if (const std::string name = keyNameFor(key); !name.empty()) press(name);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys_, 1);
}

void DesktopInput::tap(const engine::Vec2& designPoint)
{
    // Nodes are placed in design coordinates but the view's touch handlers are given frame
    // coordinates, hence the conversion. Begin and end share one id and one point, which makes
    // them a single tap without movement.
    const engine::Vec2 at = view_->convertDesignToFrame(designPoint);
    view_->handleTouchBegin(kKeyTouchId, at.x, at.y);
    view_->handleTouchEnd(kKeyTouchId, at.x, at.y);
}

void DesktopInput::tap(const engine::Node* node)
{
    tap(centreOf(node));
}

const engine::Node* DesktopInput::target(const std::string& key) const
{
    engine::Node* scene = runningScene();
    if (!scene) return nullptr;
    if (key == "Enter" || key == "Space") return confirmTarget(scene);
    const GameProbe game(scene);
    if (const int answer = answerOfKey(key); answer >= 0) return game.answer(answer);
    if (const int line = lifelineOfKey(key); line >= 0) return game.lifelineBox(static_cast<size_t>(line));
    return nullptr;
}

bool DesktopInput::press(const std::string& key)
{
    if (key == "Escape") {
        // Sent as a down and up pair, and reported as pressed whatever the screen makes of it.
        view_->handleKey(static_cast<int>(engine::KeyCode::Back), true);
        view_->handleKey(static_cast<int>(engine::KeyCode::Back), false);
        return true;
    }
    const engine::Node* node = target(key);
    if (!node) {
        engine::log("desktop: key %s has nothing to press on this screen", key.c_str());
        return false;
    }
    if (!onScreen(centreOf(node))) {
        // A dialog still sliding in: the tap would land beside the screen, on nothing.
        engine::log("desktop: key %s: %s is not on screen yet", key.c_str(), node->getName().c_str());
        return false;
    }
    tap(node);
    return true;
}

bool DesktopInput::pick(bool right)
{
    const char* which = right ? "right" : "wrong";
    const GameProbe game(runningScene());
    const int answer = game.rightAnswer();
    if (answer < 0) {
        engine::log("desktop: pick %s: no question on screen", which);
        return false;
    }
    int chosen = answer;
    if (!right) {
        chosen = -1;
        for (int i = 0; i < 4 && chosen < 0; ++i) {
            if (i != answer && game.answerShown(i)) chosen = i;
        }
        if (chosen < 0) {
            engine::log("desktop: pick wrong: no wrong answer on screen");
            return false;
        }
    }
    const engine::Node* button = game.answer(chosen);
    if (!button) {
        engine::log("desktop: pick %s: no answer button a%d", which, chosen + 1);
        return false;
    }
    // A tap now would do nothing (a question still opening, a 50:50 at work, a verdict):
    // say so rather than let a script believe it chose.
    if (!game.answerTakesTaps(chosen)) {
        engine::log("desktop: pick %s: the answers take no taps now", which);
        return false;
    }
    if (const engine::Node* dialog = openDialog(runningScene())) {
        engine::log("desktop: pick %s: %s takes the taps now", which,
                    dialog->getName().empty() ? "a dialog" : dialog->getName().c_str());
        return false;
    }
    tap(button);
    return true;
}

}  // namespace desktop
