/*
 * Carries out the lifelines that the table points to: two act on the question layer directly, two
 * open a HelpLayer on the scene.
 */
#include "game/Lifelines.h"

#include "game/GameLayer.h"
#include "game/GameScene.h"
#include "game/HelpLayer.h"

namespace lifeline {

void fiftyFifty(GameScene&, GameLayer& game) { game.remove5050(); }

void askAudience(GameScene& scene, GameLayer& game)
{
    // HelpLayer numbers its kinds separately: the audience is 3 in the table but 2 here.
    HelpLayer::create(&scene, HelpLayer::kAskAudience, game.rightAnswer());
}

void callFriend(GameScene& scene, GameLayer& game)
{
    HelpLayer::create(&scene, HelpLayer::kCallFriend, game.rightAnswer());
}

// A new random question of the same level, with a fresh clock.
void changeQuestion(GameScene&, GameLayer& game) { game.loadQuestion(game.level); }

}  // namespace lifeline

const Lifeline* lifelineOfKind(int kind)
{
    for (const Lifeline& line : kLifelines) {
        if (line.kind == kind) return &line;
    }
    return nullptr;
}
