// vorn::StorageManager: the four seeds of the storage digest (XXH32 of a data file, once
// per seed). They start as the build's settings; a file written with other seeds is
// refused when read back. The seeds are secrets of the build: never log them.
#pragma once

#include "framework/StageSingleton.h"

namespace vorn {

class StorageManager : public StageSingleton<StorageManager> {
public:
    virtual unsigned getSeed1() const { return seed1_; }
    virtual void setSeed1(unsigned seed) { seed1_ = seed; }
    virtual unsigned getSeed2() const { return seed2_; }
    virtual void setSeed2(unsigned seed) { seed2_ = seed; }
    virtual unsigned getSeed3() const { return seed3_; }
    virtual void setSeed3(unsigned seed) { seed3_ = seed; }
    virtual unsigned getSeed4() const { return seed4_; }
    virtual void setSeed4(unsigned seed) { seed4_ = seed; }

    // Run once by getInstance(); there is nothing to load.
    bool init() { return true; }

protected:
    friend class StageSingleton<StorageManager>;
    StorageManager();
    virtual ~StorageManager() = default;

private:
    unsigned seed1_;
    unsigned seed2_;
    unsigned seed3_;
    unsigned seed4_;
};

}  // namespace vorn
