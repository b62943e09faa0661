#include "desktop/runner/HostMessages.h"

#include <utility>

namespace desktop {

// A host that posts hundreds of messages between two frames is broken; keeping them all
// would only fill memory with toasts nobody can read.
constexpr std::size_t kMaxPending = 64;

HostMessages* HostMessages::getInstance()
{
    static HostMessages instance;
    return &instance;
}

void HostMessages::post(std::string text, Duration duration)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!receiving_ || pending_.size() >= kMaxPending) return;
    pending_.push_back({std::move(text), duration});
}

void HostMessages::setReceiving(bool receiving)
{
    std::lock_guard<std::mutex> lock(mutex_);
    receiving_ = receiving;
    if (!receiving) pending_.clear();
}

std::vector<HostMessages::Message> HostMessages::take()
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Message> taken;
    taken.swap(pending_);
    return taken;
}

}  // namespace desktop
