// Helpers the fuzz targets share: a private scratch directory for files a reader must
// find on disk, a quiet engine log, and a check that turns a broken property into a
// finding (libFuzzer saves the input that aborted).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// This process's scratch directory (made once, under /dev/shm when there is one), ending
// in "/". FileUtils' resource root and writable path point at it after quietEngine().
const std::string& scratchDir();
// Writes the bytes to scratchDir() + name (folders made); the full path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);
// Engine log off the terminal (it would slow every run down) and FileUtils on the scratch.
void quietEngine();
// Prints the message and aborts.
[[noreturn]] void fail(const char* what, const char* file, int line);

}  // namespace fuzz

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) ::fuzz::fail(#condition, __FILE__, __LINE__); \
    } while (0)
