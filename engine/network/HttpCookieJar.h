// HttpCookieJar: one cookie store shared by every transfer thread of the HTTP client,
// loaded from and saved to a Netscape-format cookie file. Used only inside engine/network.
#pragma once

#include <curl/curl.h>

#include <mutex>
#include <string>

namespace engine {
namespace network {

class HttpCookieJar {
public:
    // Reads the cookies already stored in `path` (a missing file is an empty store).
    explicit HttpCookieJar(const std::string& path);
    ~HttpCookieJar();
    HttpCookieJar(const HttpCookieJar&) = delete;
    HttpCookieJar& operator=(const HttpCookieJar&) = delete;

    const std::string& getPath() const { return path_; }
    // Makes `easy` send the stored cookies and keep the ones its reply sets.
    void attach(CURL* easy);
    // Writes the store to the file. Thread-safe.
    void save();

private:
    static void lock(CURL*, curl_lock_data data, curl_lock_access access, void* self);
    static void unlock(CURL*, curl_lock_data data, void* self);

    std::string path_;
    CURLSH* share_ = nullptr;
    // libcurl asks for one lock per kind of shared data; it may hold two kinds at once.
    std::mutex locks_[CURL_LOCK_DATA_LAST];
    std::mutex fileMutex_;   // one writer of the file at a time
};

}  // namespace network
}  // namespace engine
