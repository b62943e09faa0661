/*
 * Manages one malloc'd buffer with a single owner. Copies go through copy(), moves and
 * takeBuffer() leave the source empty, and clear() is the one place that frees.
 */
#include "engine/base/Data.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

const Data Data::Null;

Data::Data(const Data& other) { copy(other.bytes_, other.size_); }

Data::Data(Data&& other) noexcept : bytes_(other.bytes_), size_(other.size_)
{
    other.bytes_ = nullptr;
    other.size_ = 0;
}

Data& Data::operator=(const Data& other)
{
    if (this != &other) copy(other.bytes_, other.size_);
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        clear();
        bytes_ = other.bytes_;
        size_ = other.size_;
        other.bytes_ = nullptr;
        other.size_ = 0;
    }
    return *this;
}

Data::~Data() { clear(); }

void Data::copy(const uint8_t* bytes, size_t size)
{
    if (!bytes || size == 0) {
        clear();
        return;
    }
    auto* fresh = static_cast<uint8_t*>(std::malloc(size));
    if (!fresh) {
        log("Data: out of memory copying %zu bytes", size);
        clear();
        return;
    }
    // The old buffer is freed only after the bytes are copied, so the source may lie inside this
    // object's own buffer.
    std::memcpy(fresh, bytes, size);
    clear();
    bytes_ = fresh;
    size_ = size;
}

void Data::fastSet(uint8_t* bytes, size_t size)
{
    // Handing back the buffer already held changes only the size; clearing first would free the
    // bytes being set.
    if (bytes == bytes_) {
        size_ = bytes ? size : 0;
        return;
    }
    clear();
    bytes_ = bytes;
    size_ = bytes ? size : 0;
}

uint8_t* Data::takeBuffer(size_t* size)
{
    uint8_t* taken = bytes_;
    if (size) *size = size_;
    bytes_ = nullptr;
    size_ = 0;
    return taken;
}

void Data::clear()
{
    std::free(bytes_);
    bytes_ = nullptr;
    size_ = 0;
}

bool Data::operator==(const Data& other) const
{
    // Two empty buffers are equal without calling memcmp, which must not be given null pointers.
    return size_ == other.size_ && (size_ == 0 || std::memcmp(bytes_, other.bytes_, size_) == 0);
}

}  // namespace engine
