// vorn::LoadResourceLayer: a full-window layer that loads queued images, sprite sheets,
// armature files and sounds before a screen is built, moving a progress value smoothly
// from 0 to 100 (optionally on a loading bar). At 100 it calls its completion callback and
// removes itself.
//
// Threads: images decode on the texture cache's loader and armature files on the armature
// manager's worker, both delivered on the main thread; sprite sheets are read on one worker
// of this layer. Only the delivered count is shared with that worker; the target and the
// speed are derived from it on the main thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/LayerColor.h"
#include "framework/resources/ArmatureInfo.h"

namespace engine::ui {
class LoadingBar;
}

namespace vorn {

class LoadResourceLayer : public engine::LayerColor {
public:
    using UpdateCallBack = std::function<void(float progress)>;
    using CompletionCallBack = std::function<void(engine::Ref* layer)>;

    // Either image name may be empty: no bar, no background.
    static LoadResourceLayer* create(const std::string& barImage, const std::string& backgroundImage);

    virtual UpdateCallBack getUpdateCallBack() const { return updateCallBack_; }
    virtual void setUpdateCallBack(UpdateCallBack callback) { updateCallBack_ = std::move(callback); }

    // Queuing, before startLoad(). Images, sheets and armature files are counted items.
    void addImage(const std::string& path);
    void addPlist(const std::string& plistPath, const std::string& texturePath);
    // base.plist with base.png (png) or base.pvr.ccz.
    void addPlist(const std::string& baseName, bool png);
    void addArmatureFileInfo(const std::string& configFilePath);
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    void addMusic(const std::string& path);            // an effect to preload
    void addBackgroundMusic(const std::string& path);  // music to preload
    void setCallBack(CompletionCallBack callback) { completion_ = std::move(callback); }

    void startLoad();
    // The per-frame step.
    void update(float dt) override;

    // Percent per second that covers the distance to target in about 0.2 s; at least 1
    // while the target is ahead, so the progress never stalls short of it.
    static int catchUpSpeed(float target, float progress);

    float getProgress() const { return progress_.load(); }
    float getTarget() const { return target_.load(); }
    int getTotal() const { return total_; }
    int getDelivered() const { return delivered_.load(); }
    const std::vector<std::string>& getImageQueue() const { return images_; }
    const std::vector<std::string>& getPlistQueue() const { return plists_; }

    // True until a layer preloads sounds or completes with a callback; after that no layer
    // of the run preloads sounds.
    static bool preloadmusic;

protected:
    bool init(const std::string& barImage, const std::string& backgroundImage);

private:
    // One counted item delivered; any thread.
    void progressStep();
    // Main thread: target and speed from the delivered count.
    void applyDeliveries();
    void imageStep();
    void armatureStep();
    void startPlistStep();
    void preloadSounds();

    UpdateCallBack updateCallBack_;
    std::vector<std::string> images_;
    std::vector<std::string> plists_;
    std::vector<std::string> effects_;
    std::vector<std::string> musics_;
    std::vector<ArmatureInfo> armatures_;
    CompletionCallBack completion_;
    engine::ui::LoadingBar* loadingBar_ = nullptr;  // a child; not retained here

    std::atomic<float> target_{0.0f};
    std::atomic<float> progress_{0.0f};
    std::atomic<int> speed_{0};  // percent per second
    int total_ = 0;
    std::atomic<int> delivered_{0};
    int appliedDeliveries_ = 0;  // the delivered count the target was last derived from

    int imagesQueued_ = 0;
    int imagesDelivered_ = 0;
    bool plistStepStarted_ = false;
};

}  // namespace vorn
