// vorn::GameManager: what the back key means for the whole game. Back goes one scene down
// when there is one; on the last scene the first press warns and the second quits.
#pragma once

#include <string>

#include "framework/Singleton.h"

namespace vorn {

class GameManager : public Singleton<GameManager, true> {
public:
    virtual ~GameManager() = default;

    virtual std::string getLang() const { return lang; }
    virtual void setLang(std::string code) { lang = std::move(code); }

    // Clears a pending quit; called whenever a scene is pushed.
    void reset() { quitPending = false; }
    void onBackScene();
    void onQuitGame();
    // Asks the host for a quit confirmation dialog.
    void confirmQuitGame();

    bool isQuitPending() const { return quitPending; }

private:
    friend class Singleton<GameManager, true>;
    GameManager() = default;

    std::string lang;
    bool quitPending = false;
};

}  // namespace vorn
