/*
 * Finds assets by name, reads and writes whole files, turns XML property lists into Value trees
 * and back, and holds the key for scrambled data. Reading a list runs from lookup to bytes to
 * parsePlist, which checks the nesting before plistDict and plistArray recurse into each other.
 * Writing runs the other way, through plistText and writeWholeFile. The paths and the lookup cache
 * share one mutex: public methods take it, while resolveSearchPath, clearCache and createDirectory
 * do not lock, so they can be called with it held.
 */
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/XmlText.h"

namespace engine {
namespace {

// An empty string stays empty because "" stands for the resource root in the path lists; adding a
// slash would turn it into the root of the file system.
std::string withTrailingSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isRegularFile(const std::string& path)
{
    return fileSystem().isFile(path);
}

bool isDirectory(const std::string& path)
{
    return fileSystem().isDirectory(path);
}

// Tries the game's own variable, then the XDG folder, then the home directory, then /tmp, so the
// result is never empty and ends in "/".
std::string defaultWritablePath()
{
    // A variable that is set but empty counts as unset. The folder is used as given, with no
    // "quiz/" added below it.
    if (const char* env = std::getenv("QUIZ_WRITABLE_PATH"); env && *env) {
        return withTrailingSlash(env);
    }
    // The per-user data folder of the XDG base directories; only an absolute one counts.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        // With /data in the variable the result is /data/quiz/.
        return withTrailingSlash(xdg) + "quiz/";
    }
    const std::string home = fileSystem().homeDirectory();
    if (home.empty()) return "/tmp/quiz/";
    // The home directory already ends in "/", so /home/u/ gives /home/u/.local/share/quiz/.
    return home + ".local/share/quiz/";
}

std::string currentDirectory()
{
    return fileSystem().currentDirectory();
}

// Reads a whole file; empty Data on failure (logged).
Data readWholeFile(const std::string& path)
{
    Data data;
    std::vector<uint8_t> bytes;
    std::string error;
    switch (fileSystem().read(path, bytes, error)) {
    case FileSystem::Read::CannotOpen:
        log("FileUtils: cannot open %s: %s", path.c_str(), error.c_str());
        break;
    case FileSystem::Read::CannotRead:
        log("FileUtils: cannot read %s", path.c_str());
        break;
    case FileSystem::Read::Whole:
        // An empty file leaves data as it was constructed, so callers get the same empty result as
        // after a failure; the difference is that nothing is logged.
        if (!bytes.empty()) data.copy(bytes.data(), bytes.size());
        break;
    }
    return data;
}

// Through a temporary file beside `path`, on disk before it is renamed over `path`, so an
// interrupted write never leaves a torn file behind.
bool writeWholeFile(const void* bytes, size_t size, const std::string& path)
{
    if (path.empty()) {
        log("FileUtils: cannot write to an empty path");
        return false;
    }
    if (!FileWriter::replace(path, bytes, size)) {
        // This relies on FileWriter::replace leaving errno at the cause of the failure, even after
        // it has removed its temporary file.
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// --- property lists ----------------------------------------------------------------------

// Arrays and dicts deeper than this are refused: reading and writing recurse per level.
constexpr int kMaxPlistDepth = 256;

// Whether the element tree under `top` (top itself is level 1) is deeper than `limit`,
// walked without recursion.
bool elementsNestDeeperThan(const pugi::xml_node& top, int limit)
{
    // Depth is the level of the current node, and the children of top are level 2. With limit 2, a
    // tree of top, a and b nested in turn is refused at b, which is level 3.
    int depth = 2;
    pugi::xml_node node = top.first_child();
    while (node && node != top) {
        // Text nodes are walked but do not count as a level, so the text inside an element at the
        // limit does not make the tree too deep.
        if (node.type() == pugi::node_element && depth > limit) return true;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling or top is reached. Stopping at top keeps the walk
        // from wandering into the siblings of top itself.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != top) node = node.next_sibling();
    }
    return false;
}

// Whether a value nests arrays and maps deeper than the limit, walked without recursion.
bool valueNestsTooDeep(const Value& top)
{
    // Each entry pairs a value with the number of containers around it. The list holds pointers
    // into the tree, so no subtree is copied.
    std::vector<std::pair<const Value*, int>> pending{{&top, 0}};
    while (!pending.empty()) {
        // The pair is copied out before pop_back; a reference into the vector would dangle once
        // the entry is gone and the pushes below reuse its place.
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (value->getType() == Value::Type::Vector) {
            // A container at depth 255 is the 256th level and passes; one at depth 256 is refused.
            // Scalars add no level of their own.
            if (depth + 1 > kMaxPlistDepth) return true;
            for (const Value& item : value->asValueVector()) pending.emplace_back(&item, depth + 1);
        } else if (value->getType() == Value::Type::Map) {
            if (depth + 1 > kMaxPlistDepth) return true;
            for (const auto& entry : value->asValueMap()) pending.emplace_back(&entry.second, depth + 1);
        }
    }
    return false;
}

// Declared ahead because plistDict and plistArray call it for their items, and it calls them for
// nested containers.
Value plistToValue(const pugi::xml_node& node);

// Pairs each key element with the next element after it, stepping over the whitespace text nodes
// that parsePlist keeps. Elements found where a key is expected are skipped.
ValueMap plistDict(const pugi::xml_node& dict)
{
    ValueMap map;
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) continue;
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        // A last key with no element after it is dropped, and the pairs read so far are kept.
        if (!value) break;
        // Assignment through the index means that the later of two equal keys wins.
        map[child.child_value()] = plistToValue(value);
        // Moves on to the value, so the loop's own step continues after it and does not look at
        // the value as a possible key.
        child = value;
    }
    return map;
}

ValueVector plistArray(const pugi::xml_node& array)
{
    ValueVector vector;
    for (pugi::xml_node child : array.children()) {
        // Whitespace between items arrives as text nodes, which must not become items.
        if (child.type() == pugi::node_element) vector.push_back(plistToValue(child));
    }
    return vector;
}

// Reads leading digits and ignores what follows, so "12abc" gives 12. Spaces and plus signs are
// skipped first because from_chars accepts neither.
Value plistInteger(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '+') ++text;
    long long v = 0;
    auto r = std::from_chars(text, text + std::strlen(text), v);
    // Text without a number, and numbers beyond the range of long long, both give 0.
    if (r.ec != std::errc()) return Value(0);
    // A value that fits 32 bits stays an int; 3000000000 does not fit and goes on to become a
    // double.
    if (v >= INT32_MIN && v <= INT32_MAX) return Value(static_cast<int>(v));
    return Value(static_cast<double>(v));  // keeps large counts without wrapping
}

// Chooses the conversion by element name. The recursion is bounded because parsePlist has already
// refused documents that nest too deep.
Value plistToValue(const pugi::xml_node& node)
{
    const char* name = node.name();
    if (!std::strcmp(name, "dict")) return Value(plistDict(node));
    if (!std::strcmp(name, "array")) return Value(plistArray(node));
    if (!std::strcmp(name, "string")) return Value(node.child_value());
    if (!std::strcmp(name, "integer")) return plistInteger(node.child_value());
    // The inner Value holds the text and its asDouble does the conversion, so reals are read by
    // Value just as they are written by its asString.
    if (!std::strcmp(name, "real")) return Value(Value(node.child_value()).asDouble());
    if (!std::strcmp(name, "true")) return Value(true);
    if (!std::strcmp(name, "false")) return Value(false);
    // date and data are kept as their text; nothing here reads them.
    return Value(node.child_value());
}

// Appends one element for the value to parent, recursing once per container level. It has no depth
// limit itself, so plistText must check the tree before calling it.
void valueToPlist(const Value& value, pugi::xml_node parent)
{
    switch (value.getType()) {
    case Value::Type::Bool:
        // The element name carries the value, so a bool is written as an element with no text.
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Byte:
    // A Byte shares the integer element, so its original type is lost and it reads back as an int.
    case Value::Type::Int:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    case Value::Type::Float:
    case Value::Type::Double:
        parent.append_child("real").text().set(value.asString().c_str());
        break;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) valueToPlist(item, array);
        break;
    }
    case Value::Type::Map: {
        pugi::xml_node dict = parent.append_child("dict");
        const ValueMap& map = value.asValueMap();
        std::vector<const std::string*> keys;
        keys.reserve(map.size());
        for (const auto& entry : map) keys.push_back(&entry.first);
        // Compares the key texts, not the addresses, byte by byte: the keys b, a and B are written
        // as B, a, b.
        std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
        for (const std::string* key : keys) {
            dict.append_child("key").text().set(key->c_str());
            valueToPlist(map.at(*key), dict);
        }
        break;
    }
    case Value::Type::String:
    case Value::Type::Null:  // a property list has no null: kept as an empty string
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    }
}

// The property list's text; empty (logged) when it nests too deep to be read back.
std::string plistText(const Value& top, const std::string& path)
{
    // The check has to come before the document is built, since valueToPlist recurses as deep as
    // the value goes.
    if (valueNestsTooDeep(top)) {
        log("FileUtils: property list for %s nests deeper than %d levels; not written", path.c_str(),
            kMaxPlistDepth);
        return std::string();
    }
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    valueToPlist(top, plist);
    return xmlText(doc);
}

// An empty text means that plistText refused the value. The write is then skipped, so a file
// already at the path keeps its content.
bool writePlist(const Value& top, const std::string& path)
{
    const std::string text = plistText(top, path);
    return !text.empty() && writeWholeFile(text.data(), text.size(), path);
}

// The top element of a property list (the one inside <plist>, or the root itself).
pugi::xml_node plistTop(const pugi::xml_document& doc)
{
    pugi::xml_node root = doc.document_element();
    if (root && !std::strcmp(root.name(), "plist")) {
        for (pugi::xml_node child : root.children()) {
            if (child.type() == pugi::node_element) return child;
        }
        // A plist element with no element inside gives a null node, which callers must test before
        // using it.
        return pugi::xml_node();
    }
    return root;
}

// Parses into a document owned by the caller, because the nodes handed around later are handles
// into it and are valid only as long as it lives.
bool parsePlist(const Data& data, const std::string& name, pugi::xml_document& doc)
{
    // Whitespace-only text is content too: a string of spaces must read back as itself.
    pugi::xml_parse_result result =
        doc.load_buffer(data.getBytes(), data.getSize(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!result) {
        log("FileUtils: property list %s does not parse: %s at %ld", name.c_str(),
            result.description(), static_cast<long>(result.offset));
        return false;
    }
    // A missing top element is not an error here; plistDictOf and getValueVectorFromFile report it
    // when they look for their container.
    pugi::xml_node top = plistTop(doc);
    // The scalars of the deepest container sit one element further down.
    if (top && elementsNestDeeperThan(top, kMaxPlistDepth + 1)) {
        log("FileUtils: property list %s nests deeper than %d levels", name.c_str(), kMaxPlistDepth);
        return false;
    }
    return true;
}

bool loadPlist(const FileUtils& files, const std::string& name, pugi::xml_document& doc)
{
    // Resolving first lets a missing file be logged as a missing property list. An absolute result
    // then passes through the lookup in getDataFromFile without a second search.
    std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: property list %s not found", name.c_str());
        return false;
    }
    Data data = files.getDataFromFile(path);
    if (data.isNull()) return false;
    return parsePlist(data, name, doc);
}

ValueMap plistDictOf(const pugi::xml_document& doc, const std::string& name)
{
    pugi::xml_node top = plistTop(doc);
    if (!top || std::strcmp(top.name(), "dict") != 0) {
        log("FileUtils: property list %s holds no dict", name.c_str());
        return ValueMap();
    }
    return plistDict(top);
}

}  // namespace

// Starts with the root as the one search path and no resolution folder. The environment is read
// here once, and the writable folder is not made until getWritablePath is first called.
FileUtils::FileUtils()
    : resourceRoot_(currentDirectory()), searchPaths_{""}, resolutionOrder_{""},
      writablePath_(defaultWritablePath())
{
}

// --- search paths --------------------------------------------------------------------------

std::string FileUtils::resolveSearchPath(const std::string& entry) const
{
    // Plain joining works because the root is either empty or ends in "/": /game/ and res/ give
    // /game/res/, and an empty entry gives the root itself. The caller holds mutex_.
    return isAbsolutePath(entry) ? entry : resourceRoot_ + entry;
}

// The caller must hold mutex_. Locking here would deadlock, as std::mutex cannot be taken twice by
// one thread.
void FileUtils::clearCache() { fullPathCache_.clear(); }

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::string entry = withTrailingSlash(path);
    // Compared after the slash is added, so "res" and "res/" are one entry. A path already listed
    // keeps its place, even when front is asked for.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), entry) != searchPaths_.end()) return;
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), entry);
    } else {
        searchPaths_.push_back(entry);
    }
    clearCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    bool hasRoot = false;
    for (const std::string& path : paths) {
        std::string entry = withTrailingSlash(path);
        if (std::find(searchPaths_.begin(), searchPaths_.end(), entry) != searchPaths_.end()) continue;
        // The root counts as present when given as "" or by its full path: with root /game/, the
        // path "/game" becomes "/game/" and matches.
        hasRoot = hasRoot || entry.empty() || resolveSearchPath(entry) == resourceRoot_;
        searchPaths_.push_back(entry);
    }
    // The root goes last, so files in the folders the caller named win over files of the same name
    // in the root.
    if (!hasRoot) searchPaths_.push_back("");
    clearCache();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> full;
    full.reserve(searchPaths_.size());
    for (const std::string& entry : searchPaths_) full.push_back(resolveSearchPath(entry));
    return full;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order)
{
    std::lock_guard<std::mutex> lock(mutex_);
    resolutionOrder_.clear();
    for (const std::string& dir : order) {
        std::string entry = withTrailingSlash(dir);
        // The first of two equal folders keeps its place: hd, sd, hd is stored as "hd/", "sd/",
        // followed by the "" added below.
        if (std::find(resolutionOrder_.begin(), resolutionOrder_.end(), entry) == resolutionOrder_.end()) {
            resolutionOrder_.push_back(entry);
        }
    }
    if (std::find(resolutionOrder_.begin(), resolutionOrder_.end(), "") == resolutionOrder_.end()) {
        resolutionOrder_.push_back("");
    }
    clearCache();
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return resolutionOrder_;
}

void FileUtils::setDefaultResourceRootPath(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Relative search paths are stored unresolved, so they follow the new root without being
    // rewritten; cached full paths do not, hence the clearing.
    resourceRoot_ = withTrailingSlash(dir);
    clearCache();
}

std::string FileUtils::getDefaultResourceRootPath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return resourceRoot_;
}

// --- lookups and reads ---------------------------------------------------------------------

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) return std::string();
    // Absolute names skip the search, the cache and the lock, and are checked on disk at each
    // call.
    if (isAbsolutePath(name)) return isRegularFile(name) ? name : std::string();

    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = fullPathCache_.find(name);
    // A hit is returned without asking the disk again, which is why removeFile has to clear the
    // cache.
    if (cached != fullPathCache_.end()) return cached->second;
    // The search path outranks the resolution folder. With root /game/, search paths "mods/" and
    // "" and resolution folders "hd/" and "", a.png is tried as /game/mods/hd/a.png,
    // /game/mods/a.png, /game/hd/a.png and /game/a.png.
    for (const std::string& entry : searchPaths_) {
        const std::string base = resolveSearchPath(entry);
        for (const std::string& dir : resolutionOrder_) {
            std::string candidate = base + dir + name;
            if (isRegularFile(candidate)) {
                fullPathCache_.emplace(name, candidate);
                return candidate;
            }
        }
    }
    // Misses are not cached: the file may be written later (the writable path, a download).
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isDirectory(path);
    // Works on a copy of the list, so the lock is not held during the disk checks. Resolution
    // folders are not tried, and the answer is not cached.
    for (const std::string& base : getSearchPaths()) {
        if (isDirectory(base + path)) return true;
    }
    return false;
}

Data FileUtils::getDataFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("FileUtils: file %s not found", name.c_str());
        return Data();
    }
    // The file can disappear between the lookup and this read; readWholeFile then logs it and
    // returns empty Data.
    return readWholeFile(path);
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    Data data = getDataFromFile(name);
    if (data.isNull()) return std::string();
    // The size is passed explicitly, so zero bytes inside the file do not cut the string short.
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
}

// --- writable path -------------------------------------------------------------------------

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag stays false when the folder cannot be made, so the next call tries again. The path
    // is returned either way, and its presence does not prove that the folder exists.
    if (!writablePathMade_) {
        writablePathMade_ = createDirectory(writablePath_);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withTrailingSlash(dir);
    // Records whether the new folder was made, replacing the state of the old one. The lookup
    // cache can stay, since lookups do not use writablePath_.
    writablePathMade_ = createDirectory(writablePath_);
}

// --- property lists ------------------------------------------------------------------------

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const
{
    pugi::xml_document doc;
    if (!loadPlist(*this, name, doc)) return ValueMap();
    return plistDictOf(doc, name);
}

ValueMap FileUtils::getValueMapFromData(const Data& data, const std::string& name) const
{
    pugi::xml_document doc;
    if (data.isNull() || !parsePlist(data, name, doc)) return ValueMap();
    return plistDictOf(doc, name);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const
{
    pugi::xml_document doc;
    if (!loadPlist(*this, name, doc)) return ValueVector();
    pugi::xml_node top = plistTop(doc);
    // The top element must be an array; a list whose top is a dict is refused here, not wrapped
    // into a vector.
    if (!top || std::strcmp(top.name(), "array") != 0) {
        log("FileUtils: property list %s holds no array", name.c_str());
        return ValueVector();
    }
    return plistArray(top);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writePlist(Value(map), path);
}

std::string FileUtils::getStringFromValueMap(const ValueMap& map, const std::string& path) const
{
    // Uses the same plistText as writeValueMapToFile, so the text matches what that method stores,
    // but no file is touched.
    return plistText(Value(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const
{
    return writePlist(Value(vector), path);
}

// --- plain file operations -----------------------------------------------------------------

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeWholeFile(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const Data& data, const std::string& path) const
{
    // A size of 0 is valid and leaves an empty file at the path.
    return writeWholeFile(data.getBytes(), data.getSize(), path);
}

bool FileUtils::removeFile(const std::string& path)
{
    if (std::string error; !fileSystem().remove(path, error)) {
        log("FileUtils: cannot remove %s: %s", path.c_str(), error.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The cache is keyed by lookup name, not by full path, so the entries for the removed file
    // cannot be found directly and the whole cache goes.
    clearCache();
    return true;
}

// Takes no lock, because getWritablePath and setWritablePath call it while holding mutex_.
bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    if (std::string error; !fileSystem().makeDirectories(path, error)) {
        log("FileUtils: cannot create directory %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// --- data-file key holder ------------------------------------------------------------------

void FileUtils::setKey(const char* key)
{
    // A null pointer and an empty string both mean no key; the null test must come first, before
    // the pointer is read.
    if (!key || !*key) {
        key_.clear();
        hasKey_.store(false);
        keyFlag_.store(false);
        return;
    }
    // The key is stored before the flags are raised, so a thread that sees hasKey() turn true also
    // sees the full text.
    key_ = key;
    // Logs the length alone. A key of another length is still kept, and unscramble wraps around at
    // its real size.
    if (key_.size() != 16) log("FileUtils: data-file key has %zu characters, expected 16", key_.size());
    hasKey_.store(true);
    // Overrides an earlier setKeyFlag(false); a caller that wants the key without unscrambling
    // must turn the flag off after this call.
    keyFlag_.store(true);
}

void FileUtils::unscramble(uint8_t* bytes, size_t size, const std::string& key)
{
    // The empty-key test also keeps the remainder below from dividing by zero.
    if (!bytes || size <= 10 || key.empty()) return;
    const size_t keySize = key.size();
    for (size_t i = 10; i < size; ++i) {
        // With a 16-character key, byte 10 uses key[0], byte 25 uses key[15] and byte 26 starts
        // again at key[0].
        bytes[i] ^= static_cast<uint8_t>(key[(i - 10) % keySize]);
    }
}

}  // namespace engine
