#include "framework/resources/LoadResourceLayer.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "engine/actions/ScopedRetain.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/cache/SpriteFrameCache.h"
#include "engine/cache/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/LoadingBar.h"
#include "framework/ui/LayoutUtils.h"

namespace vorn {
namespace {

// Progress covers the distance to a new target in about this many seconds.
constexpr float kCatchUpRate = 5.0f;
// With nothing counted the progress runs 0 to 100 at this speed.
constexpr int kEmptySpeed = 150;

// Keeps the layer alive while a loader holds a callback of it; released with the callback,
// also when a loader drops it without calling.
std::shared_ptr<engine::Ref> holdWhileLoading(engine::Ref* layer)
{
    layer->retain();
    return std::shared_ptr<engine::Ref>(layer, [](engine::Ref* r) { r->release(); });
}

}  // namespace

bool LoadResourceLayer::preloadmusic = true;

LoadResourceLayer* LoadResourceLayer::create(const std::string& barImage,
                                             const std::string& backgroundImage)
{
    return engine::finishCreate(new (std::nothrow) LoadResourceLayer(),
                                [&](LoadResourceLayer* l) { return l->init(barImage, backgroundImage); });
}

bool LoadResourceLayer::init(const std::string& barImage, const std::string& backgroundImage)
{
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    scheduleUpdateWithPriority(0);
    if (!backgroundImage.empty()) {
        if (auto* background = engine::Sprite::create(backgroundImage)) {
            background->setPosition(LayoutUtils::visibleCenter());
            addChild(background);
        }
    }
    if (!barImage.empty()) {
        loadingBar_ = engine::ui::LoadingBar::create(barImage, 0.0f);
        if (loadingBar_) {
            loadingBar_->setPosition(LayoutUtils::visibleCenter());
            addChild(loadingBar_, 1);
        }
    }
    return true;
}

void LoadResourceLayer::addImage(const std::string& path)
{
    images_.push_back(path);
    total_ += 1;
}

void LoadResourceLayer::addPlist(const std::string& plistPath, const std::string& texturePath)
{
    plists_.push_back(plistPath);
    images_.push_back(texturePath);
    total_ += 2;
}

void LoadResourceLayer::addPlist(const std::string& baseName, bool png)
{
    addPlist(baseName + ".plist", baseName + (png ? ".png" : ".pvr.ccz"));
}

void LoadResourceLayer::addArmatureFileInfo(const std::string& configFilePath)
{
    armatures_.push_back({"", "", configFilePath});
    total_ += 1;
}

void LoadResourceLayer::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                            const std::string& configFilePath)
{
    armatures_.push_back({plistPath, imagePath, configFilePath});
    total_ += 1;
}

void LoadResourceLayer::addMusic(const std::string& path) { effects_.push_back(path); }
void LoadResourceLayer::addBackgroundMusic(const std::string& path) { musics_.push_back(path); }

void LoadResourceLayer::startLoad()
{
    // The sprite-frame cache registers a director hook when it is first made: make it here,
    // on the main thread, never first on the sheet worker.
    if (!plists_.empty()) engine::SpriteFrameCache::getInstance();
    // An empty image step stands for "nothing to wait for"; with armature files queued it
    // would count an item nobody queued, so they alone decide when loading completes.
    if (images_.empty()) {
        if (armatures_.empty()) imageStep();
    } else {
        imagesQueued_ = static_cast<int>(images_.size());
        auto* cache = engine::TextureCache::getInstance();
        for (const std::string& image : images_) {
            auto hold = holdWhileLoading(this);
            cache->addImageAsync(image, [this, hold](engine::Texture2D*) { imageStep(); });
        }
        images_.clear();
    }

    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const ArmatureInfo& info : armatures_) {
        auto step = [this](float) { armatureStep(); };
        if (!info.imagePath.empty()) {
            armatures->addArmatureFileInfoAsync(info.imagePath, info.plistPath, info.configFilePath,
                                                this, step);
        } else {
            armatures->addArmatureFileInfoAsync(info.configFilePath, this, step);
        }
    }
    armatures_.clear();
}

void LoadResourceLayer::progressStep() { ++delivered_; }

// Main thread only, so the target only ever rises: it follows the delivered count, whatever
// order the sheet worker and the main thread deliver in.
void LoadResourceLayer::applyDeliveries()
{
    const int delivered = delivered_.load();
    if (delivered == appliedDeliveries_ || total_ <= 0) return;
    appliedDeliveries_ = delivered;
    const float target = static_cast<float>(delivered) * 100.0f / static_cast<float>(total_);
    target_.store(target);
    speed_.store(catchUpSpeed(target, progress_.load()));
}

int LoadResourceLayer::catchUpSpeed(float target, float progress)
{
    const int speed = static_cast<int>((target - progress) * kCatchUpRate);
    // With hundreds of items one delivery moves the target by less than 0.2 %: a speed cut
    // to 0 would leave the progress short of its target for ever.
    return (speed == 0 && target > progress) ? 1 : speed;
}

void LoadResourceLayer::imageStep()
{
    if (total_ <= 0) {
        target_.store(100.0f);
        speed_.store(kEmptySpeed);
        return;
    }
    progressStep();
    applyDeliveries();
    if (++imagesDelivered_ == imagesQueued_ && !plistStepStarted_) startPlistStep();
}

void LoadResourceLayer::armatureStep()
{
    if (total_ <= 0) {
        target_.store(100.0f);
        speed_.store(kEmptySpeed);
        return;
    }
    progressStep();
    applyDeliveries();
}

void LoadResourceLayer::startPlistStep()
{
    plistStepStarted_ = true;
    if (plists_.empty()) return;
    // The worker holds the layer; the reference is dropped on the main thread, where
    // reference counts are touched. The worker only counts deliveries; the main thread's
    // per-frame step turns them into the target.
    retain();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();  // made in startLoad
    std::thread([this, scheduler, frames] {
        for (const std::string& plist : plists_) {
            frames->addSpriteFramesWithFile(plist);
            progressStep();
        }
        plists_.clear();
        scheduler->performFunctionInMainThread([this] { release(); });
    }).detach();
}

void LoadResourceLayer::update(float dt)
{
    // Either callback may remove this layer: it stays alive until the step ends.
    engine::ScopedRetain hold(this);
    applyDeliveries();
    const float target = target_.load();
    float progress = progress_.load() + static_cast<float>(speed_.load()) * dt;
    if (progress >= target) {
        // A long frame would carry the progress past the target, and so to 100 before the
        // last item is delivered: it stops at the target instead.
        progress = std::max(target, progress_.load());
        speed_.store(0);
    }
    progress_.store(progress);
    if (loadingBar_) loadingBar_->setPercent(progress);
    if (updateCallBack_) updateCallBack_(progress);

    if (progress >= 100.0f) {
        unscheduleUpdate();
        if (completion_) {
            preloadmusic = false;
            completion_(this);
            removeFromParentAndCleanup(true);
            return;
        }
    }
    if (preloadmusic && progress > 50.0f) preloadSounds();
}

void LoadResourceLayer::preloadSounds()
{
    auto* audio = engine::SimpleAudioEngine::getInstance();
    for (const std::string& music : musics_) {
        engine::log("%s", music.c_str());
        audio->preloadBackgroundMusic(music);
    }
    for (const std::string& effect : effects_) {
        engine::log("%s", effect.c_str());
        audio->preloadEffect(effect);
    }
    preloadmusic = false;
}

}  // namespace vorn
