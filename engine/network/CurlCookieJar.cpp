#include "engine/network/CurlCookieJar.h"

#include "engine/base/Log.h"

namespace engine {
namespace network {

CurlCookieJar::CurlCookieJar(const std::string& path) : path_(path)
{
    // libcurl counts its holders; the jar is one until it goes.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    share_ = curl_share_init();
    if (!share_) {
        log("HttpClient: cannot make the cookie store");
        return;
    }
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CurlCookieJar::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlCookieJar::unlock);
    curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
    curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);

    // A throwaway handle reads the file into the shared store right away.
    CURL* easy = curl_easy_init();
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, path_.c_str());
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "RELOAD");
    curl_easy_cleanup(easy);
}

CurlCookieJar::~CurlCookieJar()
{
    if (share_) curl_share_cleanup(share_);
    curl_global_cleanup();
}

void CurlCookieJar::attach(CURL* easy)
{
    if (!share_) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    // An empty file name turns the cookie engine on without reading anything.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

void CurlCookieJar::save()
{
    if (!share_) return;
    std::lock_guard<std::mutex> guard(fileMutex_);
    CURL* easy = curl_easy_init();
    if (!easy) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    curl_easy_setopt(easy, CURLOPT_COOKIEJAR, path_.c_str());
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "FLUSH");
    // Unset the jar so the cleanup does not write the file a second time.
    curl_easy_setopt(easy, CURLOPT_COOKIEJAR, static_cast<char*>(nullptr));
    curl_easy_cleanup(easy);
}

void CurlCookieJar::lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
{
    static_cast<CurlCookieJar*>(self)->locks_[data].lock();
}

void CurlCookieJar::unlock(CURL*, curl_lock_data data, void* self)
{
    static_cast<CurlCookieJar*>(self)->locks_[data].unlock();
}

}  // namespace network
}  // namespace engine
