// ArmatureDataManager: keeps the armature (skeletal animation) files the game loads, by
// configuration file. It reads them off the main thread and reports each delivered file
// on the main thread, which is what a loading screen needs; it plays no animation.
//
// Threads: every method is for the main thread. One worker reads the files (through
// FileUtils) in request order and hands the results to the director's scheduler, so the
// callbacks run during a later frame. A file that cannot be read is logged and still
// called back, so nobody waits for it forever. destroyInstance() (also run by the
// director's reset) joins the worker and drops callbacks that have not run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/Data.h"

namespace engine {

class Ref;

// What is known about one loaded armature configuration.
struct ArmatureFileInfo {
    std::string configFile;  // as the game named it
    std::string imagePath;   // empty when loaded without an image and plist
    std::string plistPath;
    Data configData;         // the configuration file's bytes
};

class ArmatureDataManager {
public:
    // Called on the main thread once the file is read (or found missing), with the share
    // of the files requested since the queue last ran empty that are delivered, 0..1.
    using LoadCallback = std::function<void(float progress)>;

    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the configuration file asynchronously. The target, when given, is retained
    // until the callback has run or been dropped, so a callback bound to it stays safe.
    void addArmatureFileInfoAsync(const std::string& configFile, Ref* target, LoadCallback callback);
    void addArmatureFileInfoAsync(const std::string& configFile, LoadCallback callback)
    {
        addArmatureFileInfoAsync(configFile, nullptr, std::move(callback));
    }
    // The same with the armature's sprite-sheet image and plist, which are read too.
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFile, Ref* target, LoadCallback callback);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFile, LoadCallback callback)
    {
        addArmatureFileInfoAsync(imagePath, plistPath, configFile, nullptr, std::move(callback));
    }

    // Forgets a loaded configuration; loads still running for it deliver as usual.
    void removeArmatureFileInfo(const std::string& configFile);
    // The loaded configuration, or null when it is not loaded (or could not be read).
    const ArmatureFileInfo* getArmatureFileInfo(const std::string& configFile) const;
    // Requests not yet called back.
    std::size_t getPendingCount() const { return pending_.size(); }
    // Blocks until the worker has read everything queued (the callbacks then run in the
    // next frame), or the timeout passes; returns whether it got there. For tests.
    bool waitForIdle(long timeoutMs);

private:
    struct Request {
        std::uint64_t id;
        std::string configFile, imagePath, plistPath;
    };
    struct Pending {
        Ref* target;  // retained, may be null
        LoadCallback callback;
    };
    struct Result {
        std::uint64_t id;
        bool ok;
        ArmatureFileInfo info;
    };

    ArmatureDataManager();
    ~ArmatureDataManager();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    void enqueue(Request request, Ref* target, LoadCallback callback);
    void workerLoop();
    static Result read(const Request& request);
    static void deliver(std::uint64_t instanceId, Result& result);

    const std::uint64_t instanceId_;
    std::uint64_t nextRequestId_ = 1;
    // Main thread only.
    std::unordered_map<std::string, ArmatureFileInfo> loaded_;
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::size_t batchRequested_ = 0;
    std::size_t batchDelivered_ = 0;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::deque<Request> queue_;
    std::condition_variable idle_;
    bool reading_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
