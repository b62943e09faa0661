// vorn::noncopyable: base of the framework's singletons, which must never be copied.
#pragma once

namespace vorn {

class noncopyable {
protected:
    noncopyable() = default;
    ~noncopyable() = default;

public:
    noncopyable(const noncopyable&) = delete;
    noncopyable& operator=(const noncopyable&) = delete;
};

}  // namespace vorn
