/*
 * Turns mixer channels into voices with ids: slots_ maps a channel to its live id and owner, and
 * id 0 marks a free channel. play() claims a slot and starts the output; when a channel ends, the
 * output's callback, possibly on its audio thread, records channel and id in finished_. On the
 * main thread, update() matches those records against slots_, frees the slots and tells the
 * owners. mutex_ guards what both threads touch and is released before calls into the output,
 * whose callbacks take it too. play() returns 0 until open() has succeeded.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

constexpr int kInitialVoices = 16;
constexpr int kMaxVoices = 256;
// How often waitUntil re-checks its condition when no audio event wakes it.
constexpr std::chrono::milliseconds kWaitRecheck{20};

// A free function, because setCallbacks() takes plain function pointers that carry no object.
void onMusicFinished()
{
    AudioDevice::getInstance()->notifyMusicFinished();
}

}  // namespace

AudioDevice* AudioDevice::getInstance()
{
    static AudioDevice device;
    return &device;
}

AudioDevice::~AudioDevice()
{
    close();
}

void AudioDevice::setDummyDriverPreferred(bool preferred)
{
    dummyPreferred_ = preferred;
}

bool AudioDevice::open()
{
    if (opened_) {
        return true;
    }
    AudioOutput& output = audioOutput();
    if (dummyPreferred_ || !output.outputMayExist()) {
        if (openWithDummyDriver()) {
            engine::log("audio: %s, using the dummy driver",
                        dummyPreferred_ ? "no sound wanted" : "no sound device here");
            failureLogged_ = false;
            return true;
        }
        return logFailure("no sound device", output.lastError());
    }
    if (!openWithDriver(false)) {
        // Copied now, since the dummy attempt below may set a new error, and the log needs both.
        const std::string reason = output.lastError();
        if (!openWithDummyDriver()) return logFailure(reason, output.lastError());
        engine::log("audio: no output device (%s), using the dummy driver", reason.c_str());
    }
    failureLogged_ = false;
    return true;
}

bool AudioDevice::openWithDummyDriver()
{
    return openWithDriver(true);
}

bool AudioDevice::logFailure(const std::string& reason, const std::string& dummyError)
{
    // Every engine call retries; say so once rather than on each of them.
    if (!failureLogged_) {
        engine::log("audio: no output device (%s), and no dummy driver: %s", reason.c_str(), dummyError.c_str());
        failureLogged_ = true;
    }
    return false;
}

bool AudioDevice::openWithDriver(bool dummy)
{
    AudioOutput& output = audioOutput();
    if (!output.open(dummy)) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The table is sized before the callbacks are installed, so an early callback finds a slot
        // for its channel.
        slots_.assign(kInitialVoices, Slot{});
        finished_.clear();
    }
    output.allocateChannels(kInitialVoices);
    output.setCallbacks(&AudioDevice::onChannelFinished, &onMusicFinished);
    driver_ = output.driverName();
    opened_ = true;
    attachToDirector();
    return true;
}

void AudioDevice::attachToDirector()
{
    // The director's frames deliver notifications and deferred callbacks; its reset()
    // closes the device (the scheduler forgets this update then; the next open adds it).
    Director* director = Director::getInstance();
    director->getScheduler()->scheduleUpdate(this, 0, false, [this](float) { frame(); });
    if (purgeHookId_ == 0) {
        purgeHookId_ = director->addPurgeHook([] { AudioDevice::getInstance()->close(); });
    }
}

void AudioDevice::close()
{
    if (!opened_) {
        return;
    }
    // Owners free their sounds and music first; the output halts what plays them.
    const std::vector<VoiceOwner*> owners = owners_;
    // Walks a copy, so a handler that adds or removes owners cannot invalidate the iteration.
    // opened_ is still true here, so handlers can stop their voices through the device.
    for (VoiceOwner* owner : owners) {
        owner->onDeviceClosing();
    }
    {
        // Ids are wiped while the slots remain, so callbacks fired by the output's close find id 0
        // and record nothing. The lock is released before that close because the callbacks lock
        // the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        for (Slot& slot : slots_) {
            slot = Slot{};
        }
    }
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    audioOutput().close();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_.clear();
        finished_.clear();
    }
    driver_.clear();
    deferred_.clear();
    reclaimed_.clear();
    reclaimLogged_ = false;
    opened_ = false;
}

void AudioDevice::addOwner(VoiceOwner* owner)
{
    if (std::find(owners_.begin(), owners_.end(), owner) == owners_.end()) {
        owners_.push_back(owner);
    }
}

// Pending reclaim notices for the owner go too, or update() would call a dead object. Slots keep
// their owner pointer, so an owner stops its voices before unregistering.
void AudioDevice::removeOwner(VoiceOwner* owner)
{
    owners_.erase(std::remove(owners_.begin(), owners_.end(), owner), owners_.end());
    reclaimed_.erase(std::remove_if(reclaimed_.begin(), reclaimed_.end(),
                                    [owner](const Ended& e) { return e.owner == owner; }),
                     reclaimed_.end());
}

int AudioDevice::findFreeChannel()
{
    // Reads slots_ without the lock: writes happen on the main thread, and the audio callback only
    // reads the table.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == 0) {
            return static_cast<int>(i);
        }
    }
    const int used = static_cast<int>(slots_.size());
    if (used >= kMaxVoices) {
        return -1;
    }
    // Doubles up to the cap: 16, 32, 64, 128, 256. With 16 channels all used, the table grows to
    // 32 and channel 16, the first new one, is returned.
    const int grown = std::min(used * 2, kMaxVoices);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_.resize(grown);
    }
    audioOutput().allocateChannels(grown);
    return used;
}

int AudioDevice::reclaimOldestVoice()
{
    int oldest = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        // The lowest started value is the oldest play. Repeating voices are passed over, so the
        // result can be -1 even with every slot taken.
        if (slot.id != 0 && !slot.repeats && (oldest < 0 || slot.started < slots_[oldest].started)) {
            oldest = static_cast<int>(i);
        }
    }
    if (oldest < 0) {
        return -1;
    }
    if (!reclaimLogged_) {
        reclaimLogged_ = true;
        engine::log("audio: all %d voices are busy: the oldest stops for each new one", kMaxVoices);
    }
    // Told later: the caller of play() holds a chunk that an owner's handler could drop.
    reclaimed_.push_back({slots_[oldest].id, slots_[oldest].owner});
    {
        // Cleared before the halt, so the halt's callback does not record the same end a second
        // time beside the reclaimed_ entry.
        std::lock_guard<std::mutex> lock(mutex_);
        slots_[oldest] = Slot{};
    }
    audioOutput().haltChannel(oldest);
    return oldest;
}

int AudioDevice::channelOf(unsigned id) const
{
    // Free slots also hold id 0, so without this check a lookup of 0 would return a free channel.
    if (id == 0) {
        return -1;
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

unsigned AudioDevice::play(Sound* sound, int loops, float volume, float pan, VoiceOwner* owner)
{
    if (!sound || !opened_) {
        return 0;
    }
    // A voice that has ended still occupies its slot until update() runs, so it counts as busy
    // here.
    int channel = findFreeChannel();
    if (channel < 0) {
        channel = reclaimOldestVoice();
    }
    if (channel < 0) {
        engine::log("audio: all %d voices are busy", kMaxVoices);
        return 0;
    }
    unsigned id = nextId_++;
    // After id 0x7fffffff is handed out, nextId_ becomes 0x80000000 and is set back to 1, so 0 is
    // never issued.
    if (nextId_ == 0 || nextId_ > 0x7fffffffu) {
        nextId_ = 1;  // both engines' id types must hold every id
    }
    // Claim the slot before starting so a voice that ends at once is reported with its id.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Age comes from plays_, not the id, so the order holds when ids start again at 1. Any
        // nonzero loops marks the voice as repeating, a finite count such as 2 as well as -1.
        slots_[channel] = Slot{id, owner, ++plays_, loops != 0};
    }
    // Volume and placement before the start, so no sample sounds at the wrong level.
    AudioOutput& output = audioOutput();
    output.setChannelVolume(channel, volume);
    output.setChannelPan(channel, pan);
    if (!output.playChannel(channel, sound, loops)) {
        engine::log("audio: cannot start a voice: %s", output.lastError().c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        // Gives the claimed channel back, otherwise it would stay busy with no sound to end it.
        slots_[channel] = Slot{};
        return 0;
    }
    return id;
}

void AudioDevice::stop(unsigned id)
{
    const int channel = channelOf(id);
    if (channel < 0) {
        return;
    }
    // Free the slot first: the halt's own finished callback then finds no id to report.
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_[channel] = Slot{};
    }
    audioOutput().haltChannel(channel);
}

// The slot stays claimed, so a paused voice still counts as active.
void AudioDevice::pause(unsigned id)
{
    const int channel = channelOf(id);
    if (channel >= 0) {
        audioOutput().pauseChannel(channel);
    }
}

void AudioDevice::resume(unsigned id)
{
    const int channel = channelOf(id);
    if (channel >= 0) {
        audioOutput().resumeChannel(channel);
    }
}

void AudioDevice::setVolume(unsigned id, float volume)
{
    const int channel = channelOf(id);
    if (channel >= 0) {
        audioOutput().setChannelVolume(channel, volume);
    }
}

float AudioDevice::getVolume(unsigned id)
{
    const int channel = channelOf(id);
    return channel < 0 ? 0.0f : audioOutput().channelVolume(channel);
}

void AudioDevice::setPan(unsigned id, float pan)
{
    const int channel = channelOf(id);
    if (channel >= 0) {
        audioOutput().setChannelPan(channel, pan);
    }
}

bool AudioDevice::isActive(unsigned id)
{
    // Drains ended voices first, so the answer is current; owners' handlers can therefore run
    // inside this query.
    update();
    return channelOf(id) >= 0;
}

void AudioDevice::update()
{
    if (!opened_) {
        return;
    }
    std::vector<Ended> ended;
    // Taken into a local list, so a nested update() from a handler does not deliver the same
    // entries twice.
    ended.swap(reclaimed_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // For example, channel 3 ends with id 7, then is stopped and reused by id 9: the entry {3,
        // 7} no longer matches and id 9 plays on.
        for (const Finished& f : finished_) {
            // A stale entry (stopped, or the channel was reused since) no longer matches.
            if (f.channel < static_cast<int>(slots_.size()) && slots_[f.channel].id == f.id) {
                ended.push_back({f.id, slots_[f.channel].owner});
                slots_[f.channel] = Slot{};
            }
        }
        finished_.clear();
    }
    // Outside the lock: an owner may start new voices from here.
    for (const Ended& e : ended) {
        if (e.owner) {
            e.owner->onVoiceFinished(e.id);
        }
    }
}

void AudioDevice::frame()
{
    // Runs first, so a callback deferred by an owner's handler during this update is executed in
    // the same frame.
    update();
    if (deferred_.empty()) {
        return;
    }
    std::vector<std::function<void()>> due;
    due.swap(deferred_);  // what these schedule runs next frame
    for (auto& fn : due) {
        fn();
    }
}

void AudioDevice::defer(std::function<void()> fn)
{
    deferred_.push_back(std::move(fn));
}

bool AudioDevice::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Taken before done() is tested: an event arriving between the test and the wait
            // changes events_, so the wait ends at once.
            seen = events_;
        }
        // Called without the lock, so the condition may use members that lock mutex_. It is tested
        // before the deadline, so a zero timeout still gets one check and a last wait is followed
        // by a final one.
        if (done()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        std::unique_lock<std::mutex> lock(mutex_);
        event_.wait_until(lock, std::min(deadline, now + kWaitRecheck),
                          [&] { return events_ != seen; });
    }
}

void AudioDevice::notifyMusicFinished()
{
    {
        // Counted under the lock, so a waiter cannot miss it between checking its predicate and
        // going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        ++events_;
    }
    event_.notify_all();
}

void AudioDevice::onChannelFinished(int channel)
{
    // Audio thread (or inside a halt on the main thread): record only, touch nothing else.
    AudioDevice* self = getInstance();
    {
        std::lock_guard<std::mutex> lock(self->mutex_);
        // The id is stored with the channel because the channel may carry another voice by the
        // time update() reads the entry. A slot already cleared by stop() adds nothing, but
        // events_ still rises and wakes waiters.
        if (channel >= 0 && channel < static_cast<int>(self->slots_.size()) &&
            self->slots_[channel].id != 0) {
            self->finished_.push_back({channel, self->slots_[channel].id});
        }
        ++self->events_;
    }
    self->event_.notify_all();
}

}  // namespace engine
