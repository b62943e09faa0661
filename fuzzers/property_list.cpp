// Property lists: the input is a property-list file, read as a dict and as an array. What
// was read is written and read again: the second file must equal the first byte for
// byte (stored values, digests over them, rely on exact round trips).
#include "FuzzSupport.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

namespace {

template <typename Read, typename Write>
void roundTrip(const Read& read, const Write& write)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const auto first = read("fuzz.plist");
    if (first.empty()) return;
    const std::string a = fuzz::scratchDir() + "a.plist";
    const std::string b = fuzz::scratchDir() + "b.plist";
    FUZZ_CHECK(write(first, a));
    const auto second = read(a);
    FUZZ_CHECK(!second.empty());
    FUZZ_CHECK(write(second, b));
    FUZZ_CHECK(files->getStringFromFile(a) == files->getStringFromFile(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::writeScratch("fuzz.plist", data, size);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    roundTrip([files](const std::string& name) { return files->getValueMapFromFile(name); },
              [files](const engine::ValueMap& map, const std::string& path) {
                  return files->writeValueMapToFile(map, path);
              });
    roundTrip([files](const std::string& name) { return files->getValueVectorFromFile(name); },
              [files](const engine::ValueVector& vector, const std::string& path) {
                  return files->writeValueVectorToFile(vector, path);
              });
    return 0;
}
