// vorn::StageSingleton<T>: an instance made with new on the first getInstance(), whose
// init() then runs; it is never deleted (it lives for the rest of the process).
// Main thread only: the first call is not guarded.
#pragma once

namespace vorn {

template <class T>
class StageSingleton {
public:
    static T* getInstance()
    {
        if (!instance_) {
            instance_ = new T();
            instance_->init();
        }
        return instance_;
    }

protected:
    StageSingleton() = default;
    ~StageSingleton() = default;

private:
    static inline T* instance_ = nullptr;
};

}  // namespace vorn
