/*
 * File helpers for the bank tests: whole-file binary reads and writes, and a count of open
 * descriptors taken from /proc.
 */
#include "BankFixture.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

std::string BankFixture::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BankFixture::writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

int BankFixture::openDescriptors(const std::string& path)
{
    // The links in /proc hold resolved paths, so symlinks in path must be resolved before
    // comparing.
    const fs::path target = fs::weakly_canonical(path);
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // The error code keeps an unreadable link from throwing; it is skipped.
        std::error_code error;
        const fs::path linked = fs::read_symlink(entry.path(), error);
        if (!error && linked == target) ++count;
    }
    return count;
}
