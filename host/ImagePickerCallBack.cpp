/*
 * Decodes the bytes of a picked image and hands the result to a handler a moment later. The
 * constructor issues the handle the host replies with; receive() parks the decoded image in
 * image_, and a scheduled call to deliver() passes its one reference on.
 */
#include "host/ImagePickerCallBack.h"

#include <new>
#include <utility>

#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "host/HandleRegistry.h"

namespace {

constexpr const char* kDeliveryKey = "ImagePickerCallBack.deliver";

}  // namespace

ImagePickerCallBack* ImagePickerCallBack::create(ImageHandler handler)
{
    return new (std::nothrow) ImagePickerCallBack(std::move(handler));
}

ImagePickerCallBack::ImagePickerCallBack(ImageHandler handler) : handler_(std::move(handler))
{
    host::HandleRegistry::getInstance().issue(this, host::HandleKind::ImagePicker);
}

ImagePickerCallBack::~ImagePickerCallBack()
{
    // Once revoked, a host call still queued for the main thread finds no object here. The pending
    // delivery captures `this`, so it is cancelled too.
    host::HandleRegistry::getInstance().revoke(this);
    engine::Director::getInstance()->getScheduler()->unschedule(kDeliveryKey, this);
    if (image_) image_->release();
}

jlong ImagePickerCallBack::getHandle() const { return host::HandleRegistry::getInstance().handleOf(this); }

void ImagePickerCallBack::receive(const std::uint8_t* bytes, std::size_t size)
{
    engine::Image* image = nullptr;
    if (bytes && size >= 2) {
        // Not autoreleased: the reference travels to the handler.
        image = new (std::nothrow) engine::Image();
        if (image && !image->initWithImageData(bytes, size)) {
            // Undecodable bytes are no picture, not an empty one.
            engine::log("ImagePickerCallBack: the picked image (%zu bytes) cannot be decoded", size);
            image->release();
            image = nullptr;
        }
    }
    if (image_) image_->release();
    image_ = image;
    // Scheduled even without an image, so the handler learns of a missing or undecodable picture
    // as null.
    engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { deliver(); }, this, 0.0f, 0, kDeliveryDelay, false, kDeliveryKey);
}

void ImagePickerCallBack::deliver()
{
    engine::Image* image = image_;
    // Cleared before the handler runs, so a receive() made from inside it cannot release the image
    // just handed over.
    image_ = nullptr;
    retain();  // the handler may let the host drop its reference to this holder
    if (handler_) {
        handler_(image);
    } else if (image) {
        // Without a handler nobody takes the reference over, so it is dropped here.
        image->release();
    }
    release();
}
