#include "engine/network/HttpCookieJar.h"

#include "engine/base/Log.h"

namespace engine {
namespace network {

HttpCookieJar::HttpCookieJar(const std::string& path) : path_(path)
{
    share_ = curl_share_init();
    if (!share_) {
        log("HttpClient: cannot make the cookie store");
        return;
    }
    curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &HttpCookieJar::lock);
    curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &HttpCookieJar::unlock);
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

HttpCookieJar::~HttpCookieJar()
{
    if (share_) curl_share_cleanup(share_);
}

void HttpCookieJar::attach(CURL* easy)
{
    if (!share_) return;
    curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    // An empty file name turns the cookie engine on without reading anything.
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
}

void HttpCookieJar::save()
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

void HttpCookieJar::lock(CURL*, curl_lock_data data, curl_lock_access, void* self)
{
    static_cast<HttpCookieJar*>(self)->locks_[data].lock();
}

void HttpCookieJar::unlock(CURL*, curl_lock_data data, void* self)
{
    static_cast<HttpCookieJar*>(self)->locks_[data].unlock();
}

}  // namespace network
}  // namespace engine
