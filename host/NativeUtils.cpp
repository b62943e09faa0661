/*
 * Turns the game's requests into callHost calls, each naming a HostCall entry and passing its
 * arguments in the order the host reads them. Requests that expect a reply first wrap the caller's
 * function in a holder object and send that holder's 64-bit handle, since a function object cannot
 * cross to the host; the host later names the holder by that number. No state is kept here between
 * calls: sign-in, login and banner state are the host's. Sharing the screen is the one path with
 * real work on this side, as it renders and saves a picture before choosing which host call to
 * make.
 */
#include "host/NativeUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/FaceBookCallBack.h"
#include "host/HandleRegistry.h"
#include "host/HostBridge.h"
#include "host/HostCallFunc.h"
#include "host/ImagePickerCallBack.h"
#include "host/StartAppCallBack.h"

namespace {

using host::callHost;
using host::HostCall;

// A new social holder's handle for the social calls; 0 when none could be made.
std::int64_t socialHandle(const SocialHandler& handler)
{
    // With no holder the social call still goes out, carrying handle 0, so the action can happen
    // while its replies reach nobody.
    FaceBookCallBack* holder = FaceBookCallBack::create(handler);
    return holder ? holder->getHandle() : 0;
}

// Draws the running scene into an off-screen texture and saves it as a PNG in the
// writable path. False without a scene or a GL context.
bool captureScreen(const std::string& fileName)
{
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return false;
    // The float window size is cut to whole pixels for the texture, while the position below keeps
    // the uncut half: a 960 x 640 window gives a 960 x 640 target placed at (480, 320).
    const engine::Size size = director->getWinSize();
    auto* target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return false;
    target->setPosition(size.width * 0.5f, size.height * 0.5f);
    target->visitInto(scene);
    return target->saveToFile(fileName);
}

}  // namespace

// False means either signed out or no usable answer, because the neutral bool is false.
bool NativeUtils::isSignedIn() { return callHost<bool>(HostCall::isSignedIn); }
void NativeUtils::signIn() { callHost<void>(HostCall::gameServicesSignIn); }
void NativeUtils::signOut() { callHost<void>(HostCall::gameServicesSignOut); }

void NativeUtils::submitScore(const std::string& board, long score)
{
    // long is 32 bits on some platforms and 64 on others; the cast fixes the argument as a 64-bit
    // value. The web bridge sends that type as decimal text, so 1200 arrives as "1200".
    callHost<void>(HostCall::submitScore, board, static_cast<std::int64_t>(score));
}

void NativeUtils::unlockAchievement(const std::string& id) { callHost<void>(HostCall::unlockAchievement, id); }

void NativeUtils::incrementAchievement(const std::string& id, int steps)
{
    callHost<void>(HostCall::incrementAchievement, id, steps);
}

void NativeUtils::showAchievements() { callHost<void>(HostCall::showAchievements); }
void NativeUtils::showLeaderboards() { callHost<void>(HostCall::showLeaderboards); }
void NativeUtils::showLeaderboard(const std::string& id) { callHost<void>(HostCall::showLeaderboard, id); }

void NativeUtils::initAd(const std::string& first, const std::string& second, bool flag)
{
    callHost<void>(HostCall::initAd, first, second, flag);
}

void NativeUtils::showBanner() { callHost<void>(HostCall::showBanner); }
void NativeUtils::hideBanner() { callHost<void>(HostCall::hideBanner); }
void NativeUtils::showBannerTop() { callHost<void>(HostCall::showBannerTop); }
void NativeUtils::showBannerBottom() { callHost<void>(HostCall::showBannerBottom); }

void NativeUtils::loadAd()
{
    hideBanner();
    callHost<void>(HostCall::loadAd);
}

// There is no separate show step: calling loadAd and then showAd sends the hide and the ad request
// twice.
void NativeUtils::showAd() { loadAd(); }

void NativeUtils::onBackPressed()
{
    hideBanner();
    callHost<void>(HostCall::onBackPressed);
}

void NativeUtils::openMarket() { callHost<void>(HostCall::openMarket); }

bool NativeUtils::openURL(const std::string& url)
{
    if (url.empty()) return false;
    // The call returns no outcome, so true means only that the host was asked. The web bridge, for
    // one, drops a link that is not http or https, and the result is still true.
    callHost<void>(HostCall::openURL, url);
    return true;
}

const char* NativeUtils::storeHost()
{
    return "play.google.com";
}

bool NativeUtils::openMarketApplicationPage(const std::string& id)
{
    // The id is appended without URL escaping, so it must already be fit for a query string. The
    // address is never empty, so this returns true even for an empty id.
    return openURL(std::string("http://") + storeHost() + "/store/apps/details?id=" + id);
}

bool NativeUtils::openMarketDeveloperPage(const std::string& id)
{
    return openURL(std::string("https://") + storeHost() + "/store/apps/developer?id=" + id);
}

void NativeUtils::showMessage(const std::string& text) { callHost<void>(HostCall::showMessage, text); }

std::int64_t NativeUtils::handleOf(const void* object) { return host::HandleRegistry::getInstance().handleOf(object); }

void NativeUtils::showConfirmDialog(const std::string& title, const std::string& message,
                                    const std::string& yesLabel, const std::string& noLabel,
                                    std::function<void()> onYes, std::function<void()> onNo)
{
    // Each handler travels as an autoreleased call-function action; the host keeps it with
    // nativeRetain while its dialog is shown.
    auto* yes = host::HostCallFunc::create(std::move(onYes));
    auto* no = host::HostCallFunc::create(std::move(onNo));
    // The yes handle must come before the no handle: the web bridge takes the last two arguments,
    // here indexes 4 and 5, as chosen and other. It also runs the chosen one inside this call, so
    // onYes can run before showConfirmDialog returns.
    callHost<void>(HostCall::showConfirmDialog, title, message, yesLabel, noLabel, handleOf(yes), handleOf(no));
}

std::string NativeUtils::getDeviceName()
{
    return callHost<std::string>(HostCall::getDeviceAttrByKey, std::string("DeviceName"));
}

std::string NativeUtils::getSystemVersion() { return std::string(); }
// In the web bridge only a JSON integer counts: 42 gives 42, while the text "42" or a missing
// answer gives 0.
int NativeUtils::getVersionCode() { return callHost<int>(HostCall::getVersionCode); }
std::string NativeUtils::getPackageName() { return callHost<std::string>(HostCall::getPackageName); }
std::string NativeUtils::getVersionName() { return callHost<std::string>(HostCall::getVersionName); }
std::string NativeUtils::getAppName() { return callHost<std::string>(HostCall::getAppName); }
void NativeUtils::postOnFacebook(const std::string& text) { callHost<void>(HostCall::postOnFacebook, text); }

void NativeUtils::sendSMS(const std::string& number, const std::string& text)
{
    callHost<void>(HostCall::sendSMS, number, text);
}

void NativeUtils::sendSMS(const std::string& a, const std::string& b, const std::string& c,
                          const std::string& d, const std::string& e, const std::string& f,
                          std::function<void()> onYes, std::function<void()> onNo)
{
    auto* yes = host::HostCallFunc::create(std::move(onYes));
    auto* no = host::HostCallFunc::create(std::move(onNo));
    // The handles sit at indexes 6 and 7 here, still last and still yes before no, which is what
    // the web bridge relies on.
    callHost<void>(HostCall::sendSMSWithButtons, a, b, c, d, e, f, handleOf(yes), handleOf(no));
}

void NativeUtils::rate() { callHost<void>(HostCall::rate); }

void NativeUtils::showLocalNotification(const std::string& title, const std::string& text, int delay,
                                        int id)
{
    callHost<void>(HostCall::showLocalNotification, title, text, delay, id);
}

void NativeUtils::cancelLocalNotification(unsigned id)
{
    // Notifications are shown with a signed id, so the unsigned one is converted to match: 7 stays
    // 7, and 4294967295 becomes -1.
    callHost<void>(HostCall::cancelLocalNotification, static_cast<std::int32_t>(id));
}

bool NativeUtils::isLoginFacebook() { return callHost<bool>(HostCall::isLoginFacebook); }

void NativeUtils::showVideo(std::function<void()> onDone)
{
    // Never freed: the host may report the end more than once.
    auto* holder = new StartAppCallBack(std::move(onDone));
    // jlong and std::int64_t may be distinct types of equal width, hence the cast. The web bridge
    // reports the end within this call, so the caller must be ready for onDone before showVideo
    // returns.
    callHost<void>(HostCall::showVideo, static_cast<std::int64_t>(holder->getHandle()));
}

void NativeUtils::facebookLogin(const SocialHandler& handler)
{
    callHost<void>(HostCall::facebookLogin, socialHandle(handler));
}

void NativeUtils::facebookLogout(const SocialHandler& handler)
{
    callHost<void>(HostCall::facebookLogout, socialHandle(handler));
}

void NativeUtils::publicFeed(const std::string& text, const SocialHandler& handler)
{
    // The handle goes first although `text` is this method's first parameter; publicScore and
    // invite keep the same host order.
    callHost<void>(HostCall::publicFeed, socialHandle(handler), text);
}

void NativeUtils::publicStory(const SocialHandler& handler)
{
    callHost<void>(HostCall::publicStory, socialHandle(handler));
}

void NativeUtils::publicScore(int score, const SocialHandler& handler)
{
    callHost<void>(HostCall::publicScore, socialHandle(handler), score);
}

void NativeUtils::getFriends(const SocialHandler& handler)
{
    callHost<void>(HostCall::getFriends, socialHandle(handler));
}

void NativeUtils::invite(const std::string& text, const SocialHandler& handler)
{
    callHost<void>(HostCall::invite, socialHandle(handler), text);
}

// Both the saving and the path built for sharing use this name, so they cannot drift apart.
const char* NativeUtils::captureFileName() { return "CaptureScreenTest.png"; }

void NativeUtils::publicPhoto(const SocialHandler&)
{
    if (!captureScreen(captureFileName())) {
        engine::log("NativeUtils: the screen could not be captured, nothing shared");
        return;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + captureFileName();
    // Without a host answer this reads false, so the post branch is the fallback. The photo branch
    // sends handle 0 because no holder is made for `handler`.
    if (isLoginFacebook()) {
        callHost<void>(HostCall::publicPhoto, std::int64_t{0}, path);
    } else {
        postOnFacebook(path);
    }
}

void NativeUtils::imagePicker(ImageHandler handler)
{
    ImagePickerCallBack* holder = ImagePickerCallBack::create(std::move(handler));
    // Unlike the social calls, a missing holder stops the request: the picker is not opened, as
    // its picture would have no receiver.
    if (!holder) return;
    callHost<void>(HostCall::openImage, static_cast<std::int64_t>(holder->getHandle()));
}
