// The host's callbacks: the input is what a host could send back, a handle (8 bytes), a
// byte of which calls to make, and the image picker's bytes. Unknown handles must find
// nothing and take no reference; picked bytes are decoded and delivered on a later tick.
#include <cstring>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "host/HandleRegistry.h"
#include "host/ImagePickerCallBack.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 9) return 0;
    jlong raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const std::uint8_t ops = data[8];
    data += 9;
    size -= 9;

    int delivered = 0;
    ImagePickerCallBack* picker = ImagePickerCallBack::create([&delivered](engine::Image* image) {
        ++delivered;
        if (image) {
            FUZZ_CHECK(!image->isEmpty());
            image->release();
        }
    });
    FUZZ_CHECK(picker);
    host::HandleRegistry& registry = host::HandleRegistry::getInstance();
    const jlong live = picker->getHandle();
    // Near the live handle, or any value at all.
    const jlong handle = (ops & 1) ? (live ^ (raw & 0xFF)) : raw;
    const bool known = handle == live;

    FUZZ_CHECK((registry.find(handle, host::HandleKind::ImagePicker, "fuzz") != nullptr) == known);
    FUZZ_CHECK(registry.find(handle, host::HandleKind::Video, "fuzz") == nullptr);
    host::HandleKind kind;
    FUZZ_CHECK((registry.lookUp(handle, kind, "fuzz") != nullptr) == known);
    if (ops & 2) {
        FUZZ_CHECK(registry.noteHostRetain(handle) == known);
        FUZZ_CHECK(registry.takeHostRetain(handle) == known);
    }
    FUZZ_CHECK(!registry.takeHostRetain(handle));  // nothing more to release

    picker->receive(data, size);
    if (ops & 4) picker->receive(data, size / 2);  // a second reply replaces the first
    engine::Director::getInstance()->getScheduler()->update(0.05f);
    FUZZ_CHECK(delivered == 1);
    picker->release();
    FUZZ_CHECK(!registry.contains(live));
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
