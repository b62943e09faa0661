#include "app/shell/FileUtil.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <iostream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace vorn {

namespace {

// Deeper documents are refused before parsing: whatever walks the value later (the launch
// log's dump, the readers) recurses once per level.
constexpr int kMaxJsonDepth = 256;

// Whether the arrays and objects of `text` nest deeper than the limit (strings skipped).
bool nestsTooDeep(const std::string& text)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

bool FileUtil::fileExists(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

bool FileUtil::directoryExists(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        std::cout << "Directory not found." << std::endl;
        return false;
    }
    return S_ISDIR(info.st_mode);
}

bool FileUtil::moveFile(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileUtil::copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        std::cout << "Failed to open the source file." << std::endl;
        return false;
    }
    // Looking ahead also tells an unreadable source (a directory opens, then fails to read).
    const bool empty = in.peek() == std::ifstream::traits_type::eof();
    if (in.bad()) {
        std::cout << "Failed to open the source file." << std::endl;
        return false;
    }
    // A file copied onto itself (the same path, or another name of the same file) is
    // already what was asked; opening the target for writing would truncate the source.
    std::error_code sameError;
    if (std::filesystem::equivalent(from, to, sameError)) return true;

    // The bytes go to a side file that is renamed into place, so a failed or interrupted
    // copy leaves the old target as it was.
    const std::string partial = to + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cout << "Failed to create the target file." << std::endl;
        return false;
    }
    // Inserting an empty buffer sets failbit on the copy, so an empty source inserts
    // nothing: it is still a successful copy.
    if (!empty) out << in.rdbuf();
    out.close();
    if (!out || std::rename(partial.c_str(), to.c_str()) != 0) {
        std::cout << "Failed to write the target file." << std::endl;
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

bool FileUtil::writeDataToFile(const unsigned char* data, unsigned long length,
                               const std::string& path, bool append)
{
    std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!file) return false;
    const std::size_t written = length ? std::fwrite(data, 1, length, file) : 0;
    const bool closed = std::fclose(file) == 0;
    return closed && written == length;
}

bool FileUtil::removeFile(const std::string& path)
{
    return std::remove(path.c_str()) == 0;
}

bool FileUtil::createDirectory(const std::string& path)
{
    auto makeIfMissing = [](const std::string& dir) {
        struct stat info {};
        if (::stat(dir.c_str(), &info) == 0) return true;
        return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
    };
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        if (slash == 0) continue;  // the root of an absolute path
        if (!makeIfMissing(path.substr(0, slash))) return false;
    }
    return makeIfMissing(path);
}

std::string FileUtil::decode(unsigned char* bytes, int size)
{
    if (!bytes || size <= 0) return std::string();
    engine::FileUtils::unscramble(bytes, static_cast<std::size_t>(size),
                                  engine::FileUtils::getInstance()->getKey());
    std::size_t length = 0;
    while (length < static_cast<std::size_t>(size) && bytes[length] != 0) ++length;
    std::string text(reinterpret_cast<const char*>(bytes), length);
    const std::size_t lastBrace = text.rfind('}');
    if (lastBrace == std::string::npos) return std::string();
    text.resize(lastBrace + 1);
    return text;
}

nlohmann::json FileUtil::getConfig(const std::string& name)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    engine::Data data = files->getDataFromFile(path);
    if (data.isNull() || data.getSize() == 0) return nullptr;
    const std::string text = decode(data.getBytes(), static_cast<int>(data.getSize()));
    const auto refuse = [&text, &path](const char* message) -> nlohmann::json {
        engine::log("Conent %s", text.c_str());
        engine::log("ERROR %s", message);
        // The two lines above do not say which file it was.
        engine::log("FileUtil: %s is not a readable data file", path.c_str());
        return nullptr;
    };
    if (nestsTooDeep(text)) {
        return refuse(("nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels").c_str());
    }
    // Every kind the JSON library throws (a number out of range is not a parse error).
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return refuse(error.what());
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}

}  // namespace vorn
