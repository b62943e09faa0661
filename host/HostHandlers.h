// The handlers the game gives the host calls that answer later: the social network's replies
// and the image picker's picture. No JNI types here.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

// A reply of the social network: a status code and a message.
using SocialHandler = std::function<void(int code, const std::string& message)>;
// Receives the picked image, or null when there is none; it owns one reference to it.
using ImageHandler = std::function<void(engine::Image* image)>;
