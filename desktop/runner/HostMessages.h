// HostMessages: the host's messages to the player (the message call), on their way from
// the Java host classes to the desktop runner, which shows them. The host may post from
// any thread; the runner takes them on the main thread once a frame. While no runner
// receives, posted messages are dropped.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace desktop {

class HostMessages {
public:
    // How long the host asked the message to stay up.
    enum class Duration { Short, Long };
    struct Message {
        std::string text;
        Duration duration = Duration::Short;
    };

    static HostMessages* getInstance();

    void post(std::string text, Duration duration);
    // Starts or stops keeping what is posted; stopping drops what was not taken.
    void setReceiving(bool receiving);
    // What was posted since the last call, in order.
    std::vector<Message> take();

private:
    HostMessages() = default;

    std::mutex mutex_;
    bool receiving_ = false;
    std::vector<Message> pending_;
};

}  // namespace desktop
