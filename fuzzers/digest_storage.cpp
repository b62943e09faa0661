// Digest-protected storage: the input is a stored data file (a property list) and, after
// a line "--dig--", its digest file, as a damaged or edited disk may leave them. Read with
// and without the digest check; what was read, saved and read again must give the same
// bytes and pass the check (saves and digests rely on exact round trips).
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/FileUtils.h"
#include "framework/storage/Storage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find("--dig--\n");
    const std::string dataFile = all.substr(0, cut);
    const std::string digestFile = cut == std::string::npos ? std::string() : all.substr(cut + 8);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeStringToFile(dataFile, vorn::Storage::getDataFilePath("fuzz"));
    files->writeStringToFile(digestFile, vorn::Storage::getDigestFilePath("fuzz"));

    vorn::Storage checked;
    checked.readDataFromFile("fuzz", true);
    vorn::Storage storage;
    if (!storage.readDataFromFile("fuzz", false) || storage.getContext().empty()) return 0;
    storage.getValueString("k", "");
    storage.getValueInt("k", 0);
    storage.getValueVector("k");

    FUZZ_CHECK(storage.saveDataToFile("again", true));
    const std::string first = files->getStringFromFile(vorn::Storage::getDataFilePath("again"));
    vorn::Storage reread;
    FUZZ_CHECK(reread.readDataFromFile("again", true));
    FUZZ_CHECK(reread.saveDataToFile("again2", true));
    FUZZ_CHECK(files->getStringFromFile(vorn::Storage::getDataFilePath("again2")) == first);
    return 0;
}
