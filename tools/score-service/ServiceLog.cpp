/*
 * Builds each entry as finished JSON text, then writes and flushes it to one process-wide stream.
 * The public calls only assemble their fields; write() adds time and level and takes the lock.
 */
#include "ServiceLog.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include <nlohmann/json.hpp>

namespace {

std::mutex& lock()
{
    static std::mutex mutex;
    return mutex;
}

// A reference, so toFile() can swap the stream. Use it only while holding lock().
FILE*& sink()
{
    static FILE* file = stderr;
    return file;
}

std::string utcStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps the part below a second; 5 ms is printed as .005.
    const long millis = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
    return text;
}

}  // namespace

bool ServiceLog::toFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "a");
    if (!file) return false;
    // setvbuf must come before any other use of the stream, so it runs before the file is shared.
    std::setvbuf(file, nullptr, _IOLBF, 0);
    std::lock_guard<std::mutex> guard(lock());
    sink() = file;
    return true;
}

std::string ServiceLog::quoted(const std::string& text)
{
    // Invalid UTF-8 is replaced, so logging a malformed path does not throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// fields must be at least one complete JSON member without the outer braces, its text already
// through quoted(). level goes in unescaped.
void ServiceLog::write(const char* level, const std::string& fields)
{
    const std::string line = "{\"time\":\"" + utcStamp() + "\",\"level\":\"" + level + "\"," + fields + "}\n";
    std::lock_guard<std::mutex> guard(lock());
    std::fwrite(line.data(), 1, line.size(), sink());
    std::fflush(sink());
}

void ServiceLog::info(const std::string& message) { write("info", "\"message\":" + quoted(message)); }

void ServiceLog::error(const std::string& message) { write("error", "\"message\":" + quoted(message)); }

void ServiceLog::request(const std::string& id, const std::string& method, const std::string& path, int status,
                         const std::string& peer, double milliseconds)
{
    char ms[32];
    std::snprintf(ms, sizeof ms, "%.3f", milliseconds);
    // A 404 is logged as info, a 503 as error.
    write(status >= 500 ? "error" : "info", "\"request\":" + quoted(id) + ",\"method\":" + quoted(method) +
                                                ",\"path\":" + quoted(path) + ",\"status\":" + std::to_string(status) +
                                                ",\"peer\":" + quoted(peer) + ",\"ms\":" + ms);
}
