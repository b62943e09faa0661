/*
 * Runs the quiz as a chain of questions driven by a one-second tick and delayed actions.
 * loadQuestion draws a question and closes the boxes, showQuestion fills and reopens them, a tap
 * reaches onAnswerSelected, tick decides when to judge, accept shows the verdict, and afterVerdict
 * loads the next question or opens an end dialog. clockRunning gates the tick, while
 * selectedAnswer, judgeCountdown and secondsLeft start over with each load. Steps find their nodes
 * by name or tag, so initLayer must build the tree before newGame. Answers count from 0 here, but
 * from 1 in the bank's true_ans.
 */
#include "game/GameLayer.h"

#include <cstdlib>
#include <new>

#include "action/fluxion/Fluxion.h"
#include "app/shell/DataUtil.h"
#include "app/shell/Resourses.h"
#include "bank/Columns.h"
#include "bank/DatabaseManager.h"
#include "bank/QuestionEntity.h"
#include "bank/QuestionQuery.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/base/RandomHelper.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/Blink.h"
#include "framework/ui/Format.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/Random.h"
#include "framework/ui/UIUtils.h"
#include "game/DailyLimit.h"
#include "game/FailLayer.h"
#include "game/GameScene.h"
#include "game/GameoverLayer.h"
#include "game/HubLayer.h"
#include "game/Picture.h"
#include "game/QuestionText.h"
#include "host/NativeUtils.h"

namespace fx = action::fluxion;

namespace {

constexpr int kOverlayTag = 100;
constexpr int kFiftyFiftyTag = 5050;  // the 50:50's wait on the layer
constexpr float kBoxScaleSeconds = 0.2f;
constexpr float kVerdictSeconds = 3.0f;
// The blink outlasts the verdict by two seconds, so it is still running when a right answer loads
// the next question; loadQuestion therefore stops the overlays' actions and hides them.
constexpr float kBlinkSeconds = 5.0f;
constexpr int kBlinks = 5;
constexpr const char* kAnswerFont = "RobotoCondensed-Regular.ttf";
constexpr const char* kTabFont = "Roboto-Medium.ttf";
constexpr const char* kLetters[4] = {"A", "B", "C", "D"};
// The order ties the bank to the buttons: column n fills answerButtons[n] and is the right one
// when true_ans is n + 1.
constexpr const char* kColumns[4] = {columns::a, columns::b, columns::c, columns::d};

using QuestionBank = DatabaseManager<QuestionEntity>;

vorn::SoundManager* sound()
{
    return vorn::SoundManager::getInstance();
}

engine::ui::ImageView* overlayOf(engine::Node* button)
{
    return button ? dynamic_cast<engine::ui::ImageView*>(button->getChildByTag(kOverlayTag)) : nullptr;
}

engine::Label* textOf(engine::Node* node)
{
    return node ? dynamic_cast<engine::Label*>(node->getChildByName("text")) : nullptr;
}

void setText(engine::Node* node, const std::string& text)
{
    if (engine::Label* label = textOf(node)) label->setString(text);
}

// The fanfare of a right answer; C and D have two, chosen by the framework's generator.
const char* fanfare(int right)
{
    switch (right) {
    case 0: return Resourses::audio.true_a;
    case 1: return Resourses::audio.true_b;
    case 2: return vorn::random() % 10 <= 4 ? Resourses::audio.true_c : Resourses::audio.true_c2;
    default: return vorn::random() % 10 <= 4 ? Resourses::audio.true_d : Resourses::audio.true_d2;
    }
}

}  // namespace

GameLayer* GameLayer::create()
{
    return engine::finishCreate(new (std::nothrow) GameLayer(), [](GameLayer* layer) {
        // The state a game starts from; init starts the first one.
        layer->level = 1;
        layer->secondsLeft = kGameRules.secondsPerQuestion;
        layer->money = 0;
        layer->judgeCountdown = kGameRules.judgeCountdown;
        layer->selectedAnswer = -1;
        layer->clockRunning = false;
        return layer->init();
    });
}

GameLayer::~GameLayer()
{
    if (currentQuestion) currentQuestion->release();
}

bool GameLayer::init()
{
    if (!engine::Layer::init()) return false;
    initLayer();
    return true;
}

// Builds the tree first and starts the game near the end, because newGame reaches loadQuestion,
// which at once uses the "question" box, the four buttons and the "radioGroup". The tabs get their
// real texts later, from showQuestion. The clock label may be null, and tick checks for that.
void GameLayer::initLayer()
{
    const engine::Vec2 boxAt = LayoutUtils::visibleCenter() + engine::Vec2(0, 70);
    auto* box = picture::sprite(Resourses::image.boxgame);
    box->setPosition(boxAt);
    addChild(box, 10, "question");
    const engine::Size boxSize = box->getContentSize();

    auto* question = engine::Label::createWithTTF("", kAnswerFont, 20, engine::Size::ZERO,
                                                  engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (question) {  // null without its font (logged by the label)
        question->setMaxLineWidth(boxSize.width - 40);
        question->setPosition(engine::Vec2(boxSize.width / 2, boxSize.height / 2));
        box->addChild(question, 0, "text");
    }

    auto* group = engine::ui::RadioButtonGroup::create();
    group->setName("radioGroup");
    addChild(group, 0);

    for (int n = 0; n < 4; ++n) answerButtons[n] = makeAnswerButton(n, group);
    const engine::Size buttonSize = answerButtons[0]->getContentSize();
    const float w = buttonSize.width;
    const float h = buttonSize.height;
    // A and B form the left column, C and D the right. For buttons 400 wide and 80 high, the
    // columns lie 250 left and 275 right of the box's centre, and the second row is 60 below the
    // first.
    const engine::Vec2 a = boxAt + engine::Vec2(-w / 2 - 50, -boxSize.height / 2 - h / 2);
    const engine::Vec2 c = boxAt + engine::Vec2(w / 2 + 75, -boxSize.height / 2 - h / 2);
    const engine::Vec2 positions[4] = {a, a + engine::Vec2(0, -h / 2 - 20), c, c + engine::Vec2(0, -h / 2 - 20)};
    for (int n = 0; n < 4; ++n) {
        answerButtons[n]->setPosition(positions[n]);
        addChild(answerButtons[n], 0);
    }

    auto* clock = picture::sprite(Resourses::image.time);
    clock->setPosition(boxAt + engine::Vec2(0, -boxSize.height / 2 - clock->getContentSize().height / 2));
    addChild(clock, 0);
    engine::Label* time = vorn::UIUtils::createLabel(vorn::toString(secondsLeft), "Roboto-Bold.ttf", 40,
                                                     clock->getPosition());
    if (time) {
        time->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        time->setTextColor(engine::Color4B::WHITE);
        time->setName("time");
        addChild(time, 0);
    }

    addTab("tabQues", boxAt + engine::Vec2(-boxSize.width / 2, 0), "Câu hỏi 1", false);
    addTab("tabMoney", boxAt + engine::Vec2(boxSize.width / 2, 0), "", true);

    newGame();
    collapseOnLoad = true;
    sound()->play(Resourses::audio.ready);
    // Scheduled once for the life of the layer: later questions and games use the same tick, and
    // clockRunning is what pauses it.
    schedule([this, time](float dt) { tick(dt, time); }, 1.0f, "timeLeft");
}

// The button joins the group in the order A to D, as initLayer calls this for n from 0 up; the
// index the group reports becomes selectedAnswer and picks from answerButtons. The overlay stays
// hidden until a verdict needs it.
engine::ui::RadioButton* GameLayer::makeAnswerButton(int n, engine::ui::RadioButtonGroup* group)
{
    auto* button = engine::ui::RadioButton::create(Resourses::image.question_default, Resourses::image.question_right);
    button->setZoomScale(0);
    button->setName(vorn::format("a%i", n + 1));
    const engine::Size size = button->getContentSize();

    auto* overlay = engine::ui::ImageView::create(Resourses::image.question_default);
    overlay->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    overlay->setTag(kOverlayTag);
    overlay->setVisible(false);
    button->addChild(overlay);

    const char* badges[4] = {Resourses::image.question_A, Resourses::image.question_B, Resourses::image.question_C,
                             Resourses::image.question_D};
    auto* badge = picture::sprite(badges[n]);
    badge->setAnchorPoint(engine::Vec2(0, 0.5f));
    badge->setPosition(engine::Vec2(-10, size.height / 2));
    button->addChild(badge);

    group->addRadioButton(button);
    engine::Label* text = vorn::UIUtils::createLabel("", kAnswerFont, 20,
                                                     engine::Vec2(badge->getContentSize().width, size.height / 2));
    if (text) {
        text->setTextColor(engine::Color4B::WHITE);
        text->setName("text");
        button->addChild(text);
    }
    button->setSelected(false);
    return button;
}

// Needs the "question" box in the layer already, since its height places the tab. edge is the
// middle of the box's left or right side, and the tab is raised until the tops meet: with centred
// anchors, a box 300 high and a tab 40 high give 150 - 20 = 130.
void GameLayer::addTab(const char* name, const engine::Vec2& edge, const std::string& text, bool rightAligned)
{
    auto* tab = picture::sprite(Resourses::image.boxgame_tabQues);
    const engine::Size size = tab->getContentSize();
    const float boxHalfHeight = getChildByName("question")->getContentSize().height / 2;
    tab->setPosition(edge + engine::Vec2(0, boxHalfHeight - size.height / 2));
    addChild(tab, 8, name);
    const engine::Vec2 at = rightAligned ? engine::Vec2(size.width - 5, size.height / 2) : engine::Vec2(5, size.height / 2);
    engine::Label* label = vorn::UIUtils::createLabel(text, kTabFont, 20, at);
    if (!label) return;
    label->setTextColor(engine::Color4B::WHITE);
    if (rightAligned) {
        label->setAnchorPoint(engine::Vec2(1, 0.5f));
        label->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    }
    label->setName("text");
    tab->addChild(label);
}

// loadQuestion resets the clock and the selection itself but leaves level and money alone, so they
// must be reset here. The day's count grows even when the first question is not found, as
// loadQuestion returns normally then.
void GameLayer::newGame()
{
    collapseOnLoad = true;
    level = 1;
    money = 0;
    secondsLeft = kGameRules.secondsPerQuestion;
    selectedAnswer = -1;
    // A 50:50 still waiting belongs to the game that ended; the new game's boxes are fresh.
    stopActionByTag(kFiftyFiftyTag);
    loadQuestion(1);
    // The day's count of games, which the end dialogs and the welcome screen limit.
    daily::setGamesToday(daily::gamesToday() + 1);
}

// Resets the clock and the choice, locks the buttons, closes the boxes, draws the question and has
// showQuestion run after 0.3 seconds, 0.2 of closing and 0.1 of waiting. The clock already runs
// during that time. A number past the last level ends the game as won: after a right answer to
// question 14, afterVerdict asks for 15. The member level is not changed here; newGame and
// afterVerdict set it first.
void GameLayer::loadQuestion(int next)
{
    sound()->preloadEffect(vorn::format(Resourses::audio.ques_pattern, next));
    if (next > kGameRules.levels) {
        sound()->play(Resourses::audio.pass14);
        GameScene* scene = getGameScene();
        if (!scene) scene = vorn::SceneManager::getInstance()->getScene<GameScene>();
        if (scene) scene->onGameover(true);
        return;
    }
    clockRunning = true;
    secondsLeft = kGameRules.secondsPerQuestion;
    judgeCountdown = kGameRules.judgeCountdown;
    selectedAnswer = -1;
    if (auto* time = dynamic_cast<engine::Label*>(getChildByName("time"))) time->setString(vorn::toString(secondsLeft));
    NativeUtils::showBannerBottom();

    // The answers take no taps until the new texts are in: a tap on the old ones would
    // count for this question while its opening clears the highlight.
    takeAnswers(false);
    const float collapsed = collapseOnLoad ? 0.0f : 1.0f;
    // A question still opening (the question changed at once) gives way: its texts and
    // voice would come after this one's.
    getChildByName("question")->stopAllActions();
    for (engine::ui::RadioButton* button : answerButtons) {
        button->stopAllActions();
        if (engine::ui::ImageView* overlay = overlayOf(button)) {
            overlay->setVisible(false);
            overlay->stopAllActions();
        }
        // Brings back the answers that a 50:50 hid on the question before.
        button->setVisible(true);
        button->runAction(fx::ActionInterval<engine::ScaleTo>(kBoxScaleSeconds, 1.0f, collapsed));
    }

    QuestionBank* bank = QuestionBank::getInstance();
    const std::vector<QuestionEntity*> found = bank->sqlPrepare(questionQuery(bank->getTableName(), next));
    // When nothing is found the previous question is dropped too, so rightAnswer gives -1 and
    // column an empty text.
    engine::assignRetained(currentQuestion, found.empty() ? nullptr : found.front());
    if (!currentQuestion) {
        endWithoutQuestion(next);
        return;
    }
    if (rightAnswer() < 0) {
        engine::log("GameLayer: true_ans \"%s\" of level %i is not 1 to 4", column(columns::trueAns).c_str(), next);
    }

    engine::Node* box = getChildByName("question");
    box->runAction(fx::ActionInterval<engine::ScaleTo>(kBoxScaleSeconds, 1.0f, collapsed) >>
                   fx::ActionInterval<engine::DelayTime>(0.1f) >>
                   fx::Action<engine::CallFunc>([this, next] { showQuestion(next); }));
    if (auto* group = dynamic_cast<engine::ui::RadioButtonGroup*>(getChildByName("radioGroup"))) {
        group->addEventListener([this](engine::ui::RadioButton*, int index,
                                       engine::ui::RadioButtonGroup::EventType type) {
            if (type == engine::ui::RadioButtonGroup::EventType::SelectChanged) onAnswerSelected(index);
        });
    }
}

// The bank has no question of this level: the game ends with the dialog its money earns
// rather than judging a question that is not there. On the next frame, so that a game
// started while the scene is being made still finds its scene.
void GameLayer::endWithoutQuestion(int missing)
{
    engine::log("GameLayer: no question of level %i; the game ends", missing);
    // loadQuestion has already started the clock, and the tick would go on counting down a game
    // that is over.
    clockRunning = false;
    if (auto* group = dynamic_cast<engine::ui::RadioButtonGroup*>(getChildByName("radioGroup"))) {
        group->addEventListener(nullptr);
    }
    runAction(fx::Action<engine::CallFunc>([this] {
        if (GameScene* scene = getGameScene()) scene->onGameover(money > 0);
    }));
}

// Runs once the closing is done, fills in the new texts and opens the boxes over 0.2 seconds.
// "tabMoney" shows the prize of this question, not the sum won: question 3 shows 600. The old
// highlight is cleared before taps are allowed again, so that it cannot wipe out a new choice.
void GameLayer::showQuestion(int shown)
{
    sound()->play(vorn::format(Resourses::audio.ques_pattern, shown));
    setText(getChildByName("tabQues"), questionTitle(vorn::LocalizedString("question"), shown));
    setText(getChildByName("tabMoney"), vorn::toString(kGameRules.prize(shown)));
    engine::Node* box = getChildByName("question");
    setText(box, column(columns::question));
    for (int n = 0; n < 4; ++n) setText(answerButtons[n], column(kColumns[n]));
    for (engine::ui::RadioButton* button : answerButtons) {
        button->setSelected(false);
        button->runAction(fx::ActionInterval<engine::ScaleTo>(kBoxScaleSeconds, 1.0f, 1.0f));
    }
    takeAnswers(true);
    box->runAction(fx::ActionInterval<engine::ScaleTo>(kBoxScaleSeconds, 1.0f, 1.0f));
}

void GameLayer::takeAnswers(bool open)
{
    for (engine::ui::RadioButton* button : answerButtons) button->setTouchEnabled(open);
}

// Records the choice and speaks its letter; the verdict is left to tick. A changed choice does not
// reset judgeCountdown, so switching answers buys no longer wait.
void GameLayer::onAnswerSelected(int index)
{
    selectedAnswer = index;
    if (index < 0 || index > 3) return;
    engine::log("Ban chon phuong an %s ", kLetters[index]);
    const char* voices[4] = {Resourses::audio.ans_a, Resourses::audio.ans_b, Resourses::audio.ans_c,
                             Resourses::audio.ans_d};
    sound()->play(voices[index]);
}

void GameLayer::tick(float, engine::Label* time)
{
    if (!clockRunning) return;
    secondsLeft -= 1;
    // Zero is still a playing second: from 30 the label reaches 0 on the 30th tick, and the 31st
    // ends the game. This test comes before the judging, so a choice still waiting then gets no
    // verdict.
    if (secondsLeft < 0) {
        if (GameScene* scene = getGameScene()) scene->onGameover(money > 0);
        sound()->play(Resourses::audio.out_of_time);
        clockRunning = false;
        return;
    }
    if (time) time->setString(vorn::toString(secondsLeft));
    engine::log("select Index %i", selectedAnswer);
    if (selectedAnswer < 0) return;
    judgeCountdown -= 1;
    // The suspense: from 10, the sixth tick that sees a choice leaves 4, which a draw of 5 takes
    // below zero; the tenth leaves 0, where even a draw of 1 is enough.
    if (judgeCountdown - engine::randInt(1, 5) < 0) {
        accept(false);
        return;
    }
    const int elapsed = kGameRules.secondsPerQuestion - secondsLeft;
    // The quick verdict is open only early in a question. Elapsed seconds count from loadQuestion:
    // 1 is below any draw, 4 only below a draw of 5, and from 5 on the way is closed. Only a right
    // choice gets it; a wrong one waits for the countdown above.
    if (elapsed >= engine::randInt(2, 5)) return;
    if (selectedAnswer + 1 == trueAnswer()) accept(true);
}

// tick passes fast only after matching the choice with true_ans, so it counts as right without a
// second test. Stopping the clock keeps tick from judging the same question again while the
// verdict is on screen. afterVerdict gets the result captured here.
void GameLayer::accept(bool fast)
{
    engine::log("Cau tra loi dung la %s", column(columns::trueAns).c_str());
    clockRunning = false;
    // The judged answer is final: a later tap would move the highlight and speak another
    // letter over the verdict. The next question's texts free the buttons.
    takeAnswers(false);
    const int right = rightAnswer();
    // Asking for a choice first keeps -1 from equalling -1 when nothing is chosen and the right
    // answer is unknown.
    const bool isRight = fast || (selectedAnswer >= 0 && selectedAnswer == right);
    if (fast) {
        sound()->play(Resourses::audio.true_fast);
    } else if (isRight) {
        sound()->play(fanfare(right));
    }
    engine::ui::RadioButton* chosen = selectedAnswer >= 0 && selectedAnswer <= 3 ? answerButtons[selectedAnswer] : nullptr;
    if (isRight) {
        blink(chosen, Resourses::image.question_right);
        if (GameScene* scene = getGameScene()) scene->blikBackGround();
    } else {
        if (right >= 0) blink(answerButtons[right], Resourses::image.question_right);
        blink(chosen, Resourses::image.question_wrong);
        const char* voices[4] = {Resourses::audio.lose_a, Resourses::audio.lose_b, Resourses::audio.lose_c,
                                 Resourses::audio.lose_d};
        if (chosen) sound()->play(voices[selectedAnswer]);
    }
    runAction(fx::ActionInterval<engine::DelayTime>(kVerdictSeconds) >>
              fx::Action<engine::CallFunc>([this, isRight] { afterVerdict(isRight); }));
}

void GameLayer::blink(engine::ui::RadioButton* button, const char* picture)
{
    if (engine::ui::ImageView* overlay = overlayOf(button)) {
        overlay->runAction(vorn::Blink::create(kBlinkSeconds, kBlinks, Resourses::image.question_default, picture));
    }
}

// The prize belongs to the level just answered, so it is added before level goes up: questions 1
// and 2 answered right make 200 + 400 = 600. It must also be in money before loadQuestion, which
// past the last level ends the game at once. A wrong answer takes nothing away; the sum only
// decides which dialog opens.
void GameLayer::afterVerdict(bool right)
{
    if (right) {
        money += kGameRules.prize(level);
        level += 1;
        loadQuestion(level);
        engine::Node* parent = getParent();
        if (auto* hub = parent ? dynamic_cast<HubLayer*>(parent->getChildByName("HubLayer")) : nullptr) {
            hub->updateMoney(vorn::toString(money));
        }
        return;
    }
    NativeUtils::showAd();
    // The end dialog opens over this layer, which lies below the HUD: without this the
    // lifeline boxes would take taps through the dialog, which must take every touch.
    engine::Node* parent = getParent();
    if (auto* hub = parent ? dynamic_cast<HubLayer*>(parent->getChildByName("HubLayer")) : nullptr) {
        hub->lockLifelines();
    }
    if (money > 0) {
        sound()->play(Resourses::audio.win);
        GameoverLayer::create(this, money);
    } else {
        sound()->play(Resourses::audio.lose);
        FailLayer::create(this);
    }
}

// The hide waits on the layer, not on a question: a question changed meanwhile loses two
// of its own wrong answers. The answers keep taking taps, as the clock keeps running.
void GameLayer::remove5050()
{
    sound()->play(Resourses::audio.sound5050);
    engine::Action* wait = runAction(fx::ActionInterval<engine::DelayTime>(3.0f) >>
                                     fx::Action<engine::CallFunc>([this] { hideTwoWrongAnswers(); }));
    if (wait) wait->setTag(kFiftyFiftyTag);
}

void GameLayer::hideTwoWrongAnswers()
{
    sound()->play(Resourses::audio.sound5050);
    // Has room for four because no index is skipped when rightAnswer is -1. Otherwise three are
    // filled, and the draws of 0 to 2 cover them.
    int wrong[4];
    int count = 0;
    const int right = rightAnswer();  // of the question on screen now
    for (int n = 0; n < 4; ++n) {
        if (n != right) wrong[count++] = n;
    }
    int i = engine::randInt(0, 2);
    engine::randInt(0, 2);  // drawn and not used
    int j = engine::randInt(0, 2);
    while (j == i) j = engine::randInt(0, 2);
    // An answer the player picked meanwhile stays; the wrong one not drawn goes instead.
    const int undrawn = 3 - i - j;
    // The slots 0, 1 and 2 add up to 3, so undrawn is the one left. With B right, wrong holds 0,
    // 2, 3; draws of i = 0 and j = 2 leave slot 1. If A is selected, i becomes 1, and C and D are
    // hidden. As i and j differ, at most one of them is replaced.
    if (wrong[i] == selectedAnswer) i = undrawn;
    if (wrong[j] == selectedAnswer) j = undrawn;
    answerButtons[wrong[i]]->setVisible(false);
    answerButtons[wrong[j]]->setVisible(false);
}

int GameLayer::trueAnswer() const
{
    // atoi gives 0 for text that does not begin with a number; that matches no choice, since tick
    // compares it with selectedAnswer + 1, which is at least 1 there.
    return currentQuestion ? std::atoi(column(columns::trueAns).c_str()) : 0;
}

int GameLayer::rightAnswer() const
{
    const int value = trueAnswer();
    return value >= 1 && value <= 4 ? value - 1 : -1;
}

std::string GameLayer::column(const char* name) const
{
    return currentQuestion ? currentQuestion->getValue(name) : std::string();
}
