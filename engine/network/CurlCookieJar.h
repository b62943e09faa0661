// CurlCookieJar: libcurl's cookie store behind HttpCookieStore, shared by every transfer
// thread of the HTTP client, loaded from and saved to a Netscape-format cookie file. Part of
// the libcurl transport (CurlHttpTransport.cpp).
#pragma once

#include <curl/curl.h>

#include <mutex>
#include <string>

#include "engine/network/HttpTransport.h"

namespace engine {
namespace network {

class CurlCookieJar final : public HttpCookieStore {
public:
    // Reads the cookies already stored in `path` (a missing file is an empty store).
    explicit CurlCookieJar(const std::string& path);
    ~CurlCookieJar() override;
    CurlCookieJar(const CurlCookieJar&) = delete;
    CurlCookieJar& operator=(const CurlCookieJar&) = delete;

    const std::string& getPath() const override { return path_; }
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
