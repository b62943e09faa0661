// Lifelines: the four lifelines of a game in one table. Each row gives the HUD's check box
// (its name and pictures; the HUD lays the boxes out in this order from the top-right
// corner), the kind GameScene::onHelp takes, what using it does, and how the desktop names,
// keys and photographs it. Every place that lists the lifelines iterates this table.
#pragma once

#include <array>
#include <cstddef>

#include "app/shell/Resourses.h"

class GameScene;
class GameLayer;

struct Lifeline {
    const char* box;          // the HUD's check box: "help0", "help1", ...
    int kind;                 // GameScene::onHelp(kind)
    const char* picture;      // the box while the lifeline is available
    const char* usedPicture;  // the box once it is used
    // What using it does, on the scene and its question layer (both present).
    void (*use)(GameScene& scene, GameLayer& game);
    const char* title;        // for people: the desktop's help text
    const char* key;          // the desktop key that taps the box
    const char* shot;         // the demo's screenshot of it at work
    double shotAfter;         // seconds from the tap to that screenshot
};

namespace lifeline {
void fiftyFifty(GameScene& scene, GameLayer& game);
void askAudience(GameScene& scene, GameLayer& game);
void callFriend(GameScene& scene, GameLayer& game);
void changeQuestion(GameScene& scene, GameLayer& game);
}  // namespace lifeline

// In HUD order. The demo's shot times follow each one's animation: 50:50 hides at 3 s, the
// audience's bars have risen after the panel's 2 s wait, the friend names a letter at
// 2.7 s, a new question is on screen after its boxes turned.
inline constexpr std::array<Lifeline, 4> kLifelines = {{
    {"help0", 4, Resourses::image.help_5050, Resourses::image.help_5050_removed, &lifeline::fiftyFifty, "50:50", "F",
     "lifeline-5050.png", 3.6},
    {"help1", 3, Resourses::image.help_guest, Resourses::image.help_guest_removed, &lifeline::askAudience,
     "ask the audience", "H", "lifeline-audience.png", 4.5},
    {"help2", 2, Resourses::image.help_phone, Resourses::image.help_phone_removed, &lifeline::callFriend,
     "call a friend", "P", "lifeline-call.png", 3.2},
    {"help3", 1, Resourses::image.help_request, Resourses::image.help_request_removed, &lifeline::changeQuestion,
     "change the question", "N", "lifeline-change.png", 2.0},
}};

inline constexpr std::size_t kLifelineCount = kLifelines.size();

// The row of an onHelp kind; null for a kind no lifeline has.
const Lifeline* lifelineOfKind(int kind);
