// ImagePickerCallBack: the receiver of the picture the host's image picker returns. The
// picked bytes are decoded when they arrive and handed to the handler at a later
// scheduler tick, so the handler never runs inside the host's call. Handed to the host as
// a handle; one reference is the host's and the native side never drops it.
#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/base/Ref.h"
#include "framework/Noncopyable.h"
#include "host/HostHandlers.h"

class ImagePickerCallBack : private vorn::noncopyable, public engine::Ref {
public:
    // Seconds between the host's reply and the delivery.
    static constexpr float kDeliveryDelay = 0.01f;

    // A new registered holder (one reference, not autoreleased).
    static ImagePickerCallBack* create(ImageHandler handler);
    ~ImagePickerCallBack() override;

    jlong getHandle() const;
    // Decodes `size` encoded bytes (fewer than 2, or undecodable: no image) and schedules
    // the delivery.
    // A result that arrives before the previous one was delivered replaces it.
    void receive(const std::uint8_t* bytes, std::size_t size);
    // The decoded picture waiting for delivery (not owned by the caller), or null.
    engine::Image* getImage() const { return image_; }

private:
    explicit ImagePickerCallBack(ImageHandler handler);
    void deliver();

    ImageHandler handler_;
    engine::Image* image_ = nullptr;  // one reference, handed to the handler on delivery
};
