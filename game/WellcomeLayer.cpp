/*
 * Sets up the welcome screen: an animated logo, a sound switch and buttons to start a game or open
 * the market. The sound switch stores the choice under one key and applies it to the sound manager
 * at once. Start reads the same key to decide how long to wait, after first checking the daily
 * limit. The game scene is opened from a timer, not directly from the tap.
 */
#include "game/WellcomeLayer.h"

#include <new>

#include "action/ShakeFadeOut.h"
#include "action/fluxion/Fluxion.h"
#include "app/shell/Resourses.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/MoveBy.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "framework/resources/SoundManager.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/CheckFactory.h"
#include "framework/ui/LayoutUtils.h"
#include "framework/ui/Utils.h"
#include "game/DailyLimit.h"
#include "game/GameScene.h"
#include "game/Picture.h"
#include "host/NativeUtils.h"

namespace fx = action::fluxion;

namespace {

// Read by musicOn and written by onSoundChanged; both must use the same key or the switch forgets
// its state.
constexpr const char* kMusicKey = "music";

// Reports off until the player has made a choice, since false is the default for a missing key.
bool musicOn() { return engine::UserDefault::getInstance()->getBoolForKey(kMusicKey, false); }

}  // namespace

WellcomeLayer* WellcomeLayer::create()
{
    return engine::finishCreate(new (std::nothrow) WellcomeLayer(),
                                [&](WellcomeLayer* layer) { return layer->init(); });
}

bool WellcomeLayer::init()
{
    if (!engine::Layer::init()) return false;
    initLayer();
    return true;
}

void WellcomeLayer::initLayer()
{
    if (engine::Sprite* logo = picture::sprite(Resourses::image.logo)) {
        logo->setPosition(LayoutUtils::visibleTopCenter());
        logo->setScale(0.4f);
        addChild(logo);
        // The logo starts at the top edge and bounces down 90 units in 1 s, then shakes for
        // another second.
        logo->runAction(fx::Ease<engine::EaseBounceOut>(fx::ActionInterval<engine::MoveBy>(1.0f, engine::Vec2(0.0f, -90.0f))) >>
                        fx::ActionInterval<action::ShakeFadeOut>(1.0f, 2.0f));
    }

    engine::ui::CheckBox* sound = vorn::addCheckBox(
        this, Resourses::image.btnmfx_off, Resourses::image.btnmfx_on, engine::Vec2(1.0f, 1.0f),
        LayoutUtils::visibleTopRight() + engine::Vec2(-10.0f, -10.0f),
        [this](engine::Ref*, engine::ui::CheckBox::EventType type) {
            onSoundChanged(type == engine::ui::CheckBox::EventType::Selected);
        },
        "", vorn::TextureType::Local);
    // Brings the box in line with the stored choice, since a new box knows nothing of it.
    if (sound) sound->setSelected(musicOn());

    const engine::Vec2 middleLeft(0.0f, 0.5f);
    vorn::Utils::addButtonText(this, "btn_start", middleLeft, LayoutUtils::visibleMiddleLeft() + engine::Vec2(10.0f, 0.0f),
                               [this](engine::Ref*) { onStart(); });
    vorn::Utils::addButtonText(this, "btn_other", middleLeft,
                               LayoutUtils::visibleMiddleLeft() + engine::Vec2(10.0f, -90.0f),
                               [](engine::Ref*) { NativeUtils::openMarket(); });
}

void WellcomeLayer::onSoundChanged(bool selected)
{
    engine::UserDefault::getInstance()->setBoolForKey(kMusicKey, selected);
    vorn::SoundManager* sound = vorn::SoundManager::getInstance();
    if (selected) {
        // Sound is enabled before playBgm, so that the music is not requested while background
        // music is still switched off.
        sound->enableBgm(true);
        sound->enableEffect(true);
        sound->playBgm(Resourses::audio.background_music, false);
        return;
    }
    // Silences what is already playing; the two calls after it switch off music and effects.
    sound->stopAll();
    sound->enableBgm(false);
    sound->enableEffect(false);
}

void WellcomeLayer::onStart()
{
    // Checked before the intro sound and the timer, so a refused start leaves neither behind.
    if (daily::limitReached()) {
        // After the video the player taps start again.
        daily::offerVideo(this, nullptr, nullptr);
        return;
    }
    // A second tap before the game opens plays the intro again and restarts the wait: the
    // timer of the same key replaces the first, so only one game opens.
    vorn::SoundManager::getInstance()->play(Resourses::audio.gofind);
    // With music on, the game opens 3 s after the latest tap, leaving time for the intro; with it
    // off, the delay is zero.
    scheduleOnce([](float) { vorn::SceneManager::getInstance()->forwardScene<GameScene>(vorn::TILE_FADE); },
                 musicOn() ? 3.0f : 0.0f, kDelayKey);
}
