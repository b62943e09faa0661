// scramble IN OUT: writes IN to OUT scrambled with the data-file key of this build. The
// scrambling is its own inverse, so the same call also unscrambles. It runs the very routine
// the game unscrambles with at run time, so assets and game cannot drift apart.
#include "engine/platform/FileUtils.h"
#include "quiz/BuildSettings.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool readAll(const char* path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside the target first so a failed run never leaves a half-written OUT.
bool writeAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: scramble IN OUT\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!readAll(argv[1], bytes)) {
        std::fprintf(stderr, "scramble: cannot read %s\n", argv[1]);
        return 1;
    }
    engine::FileUtils::unscramble(bytes.data(), bytes.size(), quiz::settings::kDataKey);
    if (!writeAll(argv[2], bytes)) {
        std::fprintf(stderr, "scramble: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
