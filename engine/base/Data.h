// Data: an owned, malloc'd byte buffer (a whole file read, an image to decode). Copying
// copies the bytes; moving hands the buffer over.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class Data {
public:
    static const Data Null;

    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;
    ~Data();

    uint8_t* getBytes() const { return bytes_; }
    size_t getSize() const { return size_; }
    // True when no bytes are held (a failed read, or an empty file).
    bool isNull() const { return bytes_ == nullptr || size_ == 0; }

    // Replaces the content with a copy of `size` bytes.
    void copy(const uint8_t* bytes, size_t size);
    // Takes ownership of `bytes`, which must come from malloc; it is freed with free.
    void fastSet(uint8_t* bytes, size_t size);
    // Gives the buffer to the caller (who frees it with free) and leaves this Data empty.
    uint8_t* takeBuffer(size_t* size = nullptr);
    void clear();

    bool operator==(const Data& other) const;
    bool operator!=(const Data& other) const { return !(*this == other); }

private:
    uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
