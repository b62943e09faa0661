/*
 * Follows one heap buffer through handing over, deep copying, taking back and moving, and checks
 * who owns the bytes after each step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Data.h"

namespace {

TEST(Data, OwnershipMovesWithFastSetAndTakeBuffer)
{
    // Must come from malloc, since the buffer is later released with free.
    auto* bytes = static_cast<uint8_t*>(std::malloc(4));
    std::memcpy(bytes, "abcd", 4);
    engine::Data data;
    data.fastSet(bytes, 4);
    EXPECT_EQ(data.getBytes(), bytes);

    engine::Data copy = data;  // deep copy
    EXPECT_NE(copy.getBytes(), data.getBytes());
    EXPECT_EQ(copy, data);

    size_t size = 0;
    uint8_t* taken = data.takeBuffer(&size);
    EXPECT_EQ(taken, bytes);
    EXPECT_EQ(size, 4u);
    EXPECT_TRUE(data.isNull());
    std::free(taken);  // ours now; the sanitizer build catches a double free

    engine::Data moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());
    EXPECT_EQ(std::memcmp(moved.getBytes(), "abcd", 4), 0);

    // A null source empties the object, even with a length of 3.
    moved.copy(nullptr, 3);
    EXPECT_TRUE(moved.isNull());
}

}  // namespace
