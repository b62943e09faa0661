// Singleton<T>: one T, made with new by the first getInstance() and deleted by
// destroyInstance(), after which the next getInstance() makes a fresh one (tests, a new
// writable path). Main thread only. T derives from Singleton<T> and befriends it, so its
// constructor and destructor may stay private. Where callers know the teardown by another
// name (releaseInstance, deleteInstance), that name calls destroyInstance().
#pragma once

namespace engine {

template <class T>
class Singleton {
public:
    static T* getInstance()
    {
        T*& instance = slot();
        if (!instance) instance = new T();
        return instance;
    }

    static void destroyInstance()
    {
        T*& instance = slot();
        delete instance;
        instance = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static T*& slot()
    {
        static T* instance = nullptr;
        return instance;
    }
};

}  // namespace engine
