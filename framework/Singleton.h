// vorn::Singleton<T, true>: a process-wide T made on the first getInstance() under a
// once-only guard and destroyed at exit. T befriends Singleton<T, true> when its
// constructor is private.
#pragma once

#include <memory>
#include <mutex>

#include "framework/Noncopyable.h"

namespace vorn {

template <class T, bool DestroyAtExit = true>
class Singleton;

template <class T>
class Singleton<T, true> : private noncopyable {
public:
    static T* getInstance()
    {
        std::call_once(onceFlag(), [] { holder().reset(new T()); });
        return holder().get();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::once_flag& onceFlag()
    {
        static std::once_flag flag;
        return flag;
    }
    static std::unique_ptr<T>& holder()
    {
        static std::unique_ptr<T> instance;  // destroyed at exit
        return instance;
    }
};

}  // namespace vorn
