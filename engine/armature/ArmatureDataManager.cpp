/*
 * Loads armature files through a worker thread and publishes them on the main thread. A request
 * gets an id, leaves its callback and target in pending_, and goes through queue_ to the worker,
 * which posts the result to the scheduler; deliver then matches it by instance and request id,
 * stores it and runs the callback. The mutex covers only the queue and the worker's flags, because
 * the other maps and counters stay on the main thread.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <chrono>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

ArmatureDataManager* s_instance = nullptr;
// Grows with each manager built, so a result posted for a destroyed one cannot match its
// successor.
std::uint64_t s_nextInstanceId = 1;

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_instance) {
        s_instance = new ArmatureDataManager();
        // Hooks outlive resets, so one registration serves every later instance too.
        static const int purgeHook =
            Director::getInstance()->addPurgeHook([] { ArmatureDataManager::destroyInstance(); });
        (void)purgeHook;
    }
    return s_instance;
}

void ArmatureDataManager::destroyInstance()
{
    ArmatureDataManager* manager = s_instance;
    // Cleared before the delete, so code reached from the destructor, such as a target's release,
    // does not find the dying manager here.
    s_instance = nullptr;
    delete manager;
}

ArmatureDataManager::ArmatureDataManager() : instanceId_(s_nextInstanceId++) {}

ArmatureDataManager::~ArmatureDataManager()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot test its wait condition and then sleep through
        // the notification.
        stopping_ = true;
        queue_.clear();
    }
    workAvailable_.notify_all();
    // Waits for a file already being read; without any request there was no thread to join.
    if (worker_.joinable()) worker_.join();
    // Results already posted find no instance with this id and do nothing.
    for (auto& entry : pending_) {
        if (entry.second.target) entry.second.target->release();
    }
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile, Ref* target,
                                                   LoadCallback callback)
{
    enqueue(Request{0, configFile, std::string(), std::string()}, target, std::move(callback));
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                                   const std::string& configFile, Ref* target,
                                                   LoadCallback callback)
{
    enqueue(Request{0, configFile, imagePath, plistPath}, target, std::move(callback));
}

void ArmatureDataManager::enqueue(Request request, Ref* target, LoadCallback callback)
{
    request.id = nextRequestId_++;
    if (target) target->retain();
    pending_.emplace(request.id, Pending{target, std::move(callback)});
    ++batchRequested_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(request));
        // The first request starts the thread, which then serves the manager for the rest of its
        // life.
        if (!worker_.joinable()) worker_ = std::thread(&ArmatureDataManager::workerLoop, this);
    }
    workAvailable_.notify_one();
}

void ArmatureDataManager::workerLoop()
{
    while (true) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workAvailable_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            request = std::move(queue_.front());
            queue_.pop_front();
            // Raised under the same lock as the pop, so waitForIdle cannot see an empty queue
            // while a file is still unread.
            reading_ = true;
        }
        auto result = std::make_shared<Result>(read(request));
        // The posted function carries the id instead of this, because the manager may be gone when
        // it runs.
        const std::uint64_t instanceId = instanceId_;
        Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [instanceId, result] { deliver(instanceId, *result); });
        {
            // Lowered only after the result is posted, so a successful waitForIdle means the
            // scheduler already has every result.
            std::lock_guard<std::mutex> lock(mutex_);
            reading_ = false;
        }
        idle_.notify_all();
    }
}

bool ArmatureDataManager::waitForIdle(long timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return queue_.empty() && !reading_; });
}

// Runs on the worker and touches no manager state. One missing file does not end the checks, so
// each is logged.
ArmatureDataManager::Result ArmatureDataManager::read(const Request& request)
{
    FileUtils* files = FileUtils::getInstance();
    Result result{request.id, true, {}};
    result.info.configFile = request.configFile;
    result.info.imagePath = request.imagePath;
    result.info.plistPath = request.plistPath;
    result.info.configData = files->getDataFromFile(request.configFile);
    if (result.info.configData.isNull()) {
        log("ArmatureDataManager: cannot read %s", request.configFile.c_str());
        result.ok = false;
    }
    // The sheet's files are only checked here; their frames belong to the sprite-frame cache.
    for (const std::string* path : {&request.imagePath, &request.plistPath}) {
        if (!path->empty() && !files->isFileExist(*path)) {
            log("ArmatureDataManager: cannot read %s", path->c_str());
            result.ok = false;
        }
    }
    return result;
}

void ArmatureDataManager::deliver(std::uint64_t instanceId, Result& result)
{
    ArmatureDataManager* manager = s_instance;
    if (!manager || manager->instanceId_ != instanceId) return;
    auto it = manager->pending_.find(result.id);
    if (it == manager->pending_.end()) return;
    // Taken out of the map before the callback runs, so the callback can add requests and no
    // longer counts its own as pending.
    Pending pending = std::move(it->second);
    manager->pending_.erase(it);

    // A repeated load replaces the earlier entry, while a failed one leaves it in place.
    if (result.ok) {
        std::string key = result.info.configFile;
        manager->loaded_[key] = std::move(result.info);
    }
    ++manager->batchDelivered_;
    // Requests added midway can lower the value: 2 of 3 gives 0.67, then two more requests make
    // the next delivery 3 of 5, or 0.6.
    const float progress = static_cast<float>(manager->batchDelivered_) / static_cast<float>(manager->batchRequested_);
    // Reset after the division but before the callback, so requests made inside it start a new
    // batch.
    if (manager->pending_.empty()) {
        manager->batchRequested_ = 0;
        manager->batchDelivered_ = 0;
    }
    if (pending.callback) pending.callback(progress);
    // The callback may have destroyed the manager; the target is ours either way.
    if (pending.target) pending.target->release();
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile)
{
    loaded_.erase(configFile);
}

// The pointer survives later loads of other files, since the map does not move its elements, but
// not removal of this entry or destruction of the manager.
const ArmatureFileInfo* ArmatureDataManager::getArmatureFileInfo(const std::string& configFile) const
{
    auto it = loaded_.find(configFile);
    return it == loaded_.end() ? nullptr : &it->second;
}

}  // namespace engine
