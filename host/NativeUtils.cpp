/*
 * Wraps static Java methods as plain C++ calls: each passes a method name, a JNI signature and the
 * arguments to host::callStatic and returns what comes back. Where the host answers later, the
 * handler is put into a holder object and only its numeric handle is sent; the host gives that
 * handle back to an entry point, which finds the holder in the registry and runs it. The
 * signatures are ordinary strings, so a changed argument list has to be changed in the string and
 * in the Java method as well.
 */
#include "host/NativeUtils.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/HandleRegistry.h"
#include "host/HostCallFunc.h"
#include "host/HostCalls.h"
#include "host/StartAppCallBack.h"

namespace {

constexpr const char* kUtils = "com/nerova/AndroidUtils";
constexpr const char* kSocial = "com.nerova.SocialFacebook";

// For host methods with no argument and no result. The signature is fixed here, so `method` must
// name a static Java method of exactly that shape.
void callVoid(const char* method)
{
    host::callStatic<void>(kUtils, method, "()V");
}

void callVoidText(const char* method, const std::string& text)
{
    host::callStatic<void>(kUtils, method, "(Ljava/lang/String;)V", text);
}

std::string callText(const char* method)
{
    return host::callStatic<std::string>(kUtils, method, "()Ljava/lang/String;");
}

// A new social holder's handle for `method`(J)V and friends; 0 when none could be made.
jlong socialHandle(const SocialHandler& handler)
{
    // The pointer is not kept: from here on the holder is reached only through its handle, when a
    // reply comes in.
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
    const engine::Size size = director->getWinSize();
    // The window size is cut to whole numbers, so 960.5 x 640 gives a 960 x 640 texture.
    auto* target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) return false;
    // Puts the target at the middle of the window, (480, 320) for 960 x 640.
    target->setPosition(size.width * 0.5f, size.height * 0.5f);
    target->visitInto(scene);
    // A failed save makes the whole capture fail, which keeps publicPhoto from sharing a file that
    // was not written.
    return target->saveToFile(fileName);
}

}  // namespace

bool NativeUtils::isSignedIn() { return host::callStatic<bool>(kUtils, "isSignedIn", "()Z"); }
void NativeUtils::signIn() { callVoid("gameServicesSignIn"); }
void NativeUtils::signOut() { callVoid("gameServicesSignOut"); }

void NativeUtils::submitScore(const std::string& board, long score)
{
    // J in the signature is a 64-bit Java long, while a C++ long has 32 bits on 32-bit Android;
    // the cast gives the argument the width the signature promises.
    host::callStatic<void>(kUtils, "submitScore", "(Ljava/lang/String;J)V", board,
                           static_cast<jlong>(score));
}

void NativeUtils::unlockAchievement(const std::string& id) { callVoidText("unlockAchievement", id); }

void NativeUtils::incrementAchievement(const std::string& id, int steps)
{
    host::callStatic<void>(kUtils, "incrementAchievement", "(Ljava/lang/String;I)V", id,
                           static_cast<jint>(steps));
}

void NativeUtils::showAchievements() { callVoid("showAchievements"); }
void NativeUtils::showLeaderboards() { callVoid("showLeaderboards"); }
void NativeUtils::showLeaderboard(const std::string& id) { callVoidText("showLeaderboard", id); }

void NativeUtils::initAd(const std::string& first, const std::string& second, bool flag)
{
    // Z stands for a Java boolean, so the C++ bool is turned into the JNI constant of that type.
    host::callStatic<void>(kUtils, "initAd", "(Ljava/lang/String;Ljava/lang/String;Z)V", first,
                           second, static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
}

void NativeUtils::showBanner() { callVoid("showBanner"); }
void NativeUtils::hideBanner() { callVoid("hideBanner"); }
void NativeUtils::showBannerTop() { callVoid("showBannerTop"); }
void NativeUtils::showBannerBottom() { callVoid("showBannerBottom"); }

void NativeUtils::loadAd()
{
    hideBanner();
    callVoid("loadAd");
}

// Goes through loadAd(), so the host gets the same two calls, "hideBanner" and then "loadAd".
void NativeUtils::showAd() { loadAd(); }

void NativeUtils::onBackPressed()
{
    // The banner is taken down before the host acts on the back press.
    hideBanner();
    callVoid("onBackPressed");
}

void NativeUtils::openMarket() { callVoid("openMarket"); }

bool NativeUtils::openURL(const std::string& url)
{
    // True means only that the request was passed on; whether the host opened the address is not
    // reported back.
    if (url.empty()) return false;
    callVoidText("openURL", url);
    return true;
}

const char* NativeUtils::storeHost()
{
    return "play.google.com";
}

bool NativeUtils::openMarketApplicationPage(const std::string& id)
{
    // The id is appended as it stands, without escaping. The address is never empty, so openURL's
    // empty check does not catch an empty id and the answer is true.
    return openURL(std::string("http://") + storeHost() + "/store/apps/details?id=" + id);
}

bool NativeUtils::openMarketDeveloperPage(const std::string& id)
{
    // As above, the id goes in unescaped: one with spaces or other reserved characters must come
    // already encoded.
    return openURL(std::string("https://") + storeHost() + "/store/apps/developer?id=" + id);
}

void NativeUtils::showMessage(const std::string& text) { callVoidText("showMessage", text); }

// The lookup has nothing but the address to go by. Pass the pointer in the type the object
// registered itself with, since a pointer to one of its base classes can hold a different address.
jlong NativeUtils::handleOf(const void* object) { return host::HandleRegistry::getInstance().handleOf(object); }

void NativeUtils::showConfirmDialog(const std::string& title, const std::string& message,
                                    const std::string& yesLabel, const std::string& noLabel,
                                    std::function<void()> onYes, std::function<void()> onNo)
{
    // Each handler travels as an autoreleased call-function action; the host keeps it with
    // nativeRetain while its dialog is shown.
    auto* yes = host::HostCallFunc::create(std::move(onYes));
    auto* no = host::HostCallFunc::create(std::move(onNo));
    // The yes handle goes before the no handle. Both are plain jlongs, so swapping them would
    // still compile and would make each button run the other's handler.
    host::callStatic<void>(kUtils, "showConfirmDialog",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JJ)V",
                           title, message, yesLabel, noLabel, handleOf(yes), handleOf(no));
}

std::string NativeUtils::getDeviceName()
{
    // The device name is one key of a general attribute query, so another attribute needs only
    // another key and no new Java method.
    return host::callStatic<std::string>(kUtils, "getDeviceAttrByKey",
                                         "(Ljava/lang/String;)Ljava/lang/String;",
                                         std::string("DeviceName"));
}

std::string NativeUtils::getSystemVersion() { return std::string(); }
int NativeUtils::getVersionCode() { return host::callStatic<int>(kUtils, "getVersionCode", "()I"); }
std::string NativeUtils::getPackageName() { return callText("getPackageName"); }
std::string NativeUtils::getVersionName() { return callText("getVersionName"); }
std::string NativeUtils::getAppName() { return callText("getAppName"); }
void NativeUtils::postOnFacebook(const std::string& text) { callVoidText("postOnFacebook", text); }

void NativeUtils::sendSMS(const std::string& number, const std::string& text)
{
    // The Java name "sendSMS" is shared with the overload below; the signature string decides
    // which of the two Java methods is called.
    host::callStatic<void>(kUtils, "sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V", number, text);
}

void NativeUtils::sendSMS(const std::string& a, const std::string& b, const std::string& c,
                          const std::string& d, const std::string& e, const std::string& f,
                          std::function<void()> onYes, std::function<void()> onNo)
{
    auto* yes = host::HostCallFunc::create(std::move(onYes));
    auto* no = host::HostCallFunc::create(std::move(onNo));
    // Six strings and two handles: the signature needs six String entries followed by JJ, in the
    // order of the arguments. As in showConfirmDialog, yes comes before no.
    host::callStatic<void>(kUtils, "sendSMS",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                           "Ljava/lang/String;Ljava/lang/String;JJ)V",
                           a, b, c, d, e, f, handleOf(yes), handleOf(no));
}

void NativeUtils::rate() { callVoid("rate"); }

void NativeUtils::showLocalNotification(const std::string& title, const std::string& text, int delay,
                                        int id)
{
    // Delay and id are both ints side by side, so the compiler would not notice a swap. The delay
    // is passed on unchanged.
    host::callStatic<void>(kUtils, "showLocalNotification", "(Ljava/lang/String;Ljava/lang/String;II)V",
                           title, text, static_cast<jint>(delay), static_cast<jint>(id));
}

void NativeUtils::cancelLocalNotification(unsigned id)
{
    // The id is reinterpreted as a signed Java int: 7 stays 7, while 4294967295 becomes -1 and so
    // matches a notification shown with id -1.
    host::callStatic<void>(kUtils, "cancelLocalNotification", "(I)V", static_cast<jint>(id));
}

bool NativeUtils::isLoginFacebook() { return host::callStatic<bool>(kUtils, "isLoginFacebook", "()Z"); }

void NativeUtils::showVideo(std::function<void()> onDone)
{
    // Never freed: the host may report the end more than once.
    auto* holder = new StartAppCallBack(std::move(onDone));
    // nativeVideoCompleted later gets this handle back and calls run() on the holder, which calls
    // onDone.
    host::callStatic<void>(kUtils, "showVideo", "(J)V", holder->getHandle());
}

void NativeUtils::facebookLogin(const SocialHandler& handler)
{
    // The call is made even when no holder could be created. The handle is then 0, and
    // facebookCallBack drops a reply that carries 0.
    host::callStatic<void>(kSocial, "facebookLogin", "(J)V", socialHandle(handler));
}

void NativeUtils::facebookLogout(const SocialHandler& handler)
{
    host::callStatic<void>(kUtils, "facebookLogout", "(J)V", socialHandle(handler));
}

void NativeUtils::publicFeed(const std::string& text, const SocialHandler& handler)
{
    // The handle comes before the text here, hence J ahead of the String in the signature; invite
    // and publicScore use the same order.
    host::callStatic<void>(kUtils, "publicFeed", "(JLjava/lang/String;)V", socialHandle(handler), text);
}

void NativeUtils::publicStory(const SocialHandler& handler)
{
    host::callStatic<void>(kUtils, "publicStory", "(J)V", socialHandle(handler));
}

void NativeUtils::publicScore(int score, const SocialHandler& handler)
{
    host::callStatic<void>(kUtils, "publicScore", "(JI)V", socialHandle(handler), static_cast<jint>(score));
}

void NativeUtils::getFriends(const SocialHandler& handler)
{
    host::callStatic<void>(kUtils, "getFriends", "(J)V", socialHandle(handler));
}

void NativeUtils::invite(const std::string& text, const SocialHandler& handler)
{
    host::callStatic<void>(kUtils, "invite", "(JLjava/lang/String;)V", socialHandle(handler), text);
}

// Both the save and the path built in publicPhoto take the name from here, so the file written and
// the file shared stay the same.
const char* NativeUtils::captureFileName() { return "CaptureScreenTest.png"; }

void NativeUtils::publicPhoto(const SocialHandler&)
{
    if (!captureScreen(captureFileName())) {
        engine::log("NativeUtils: the screen could not be captured, nothing shared");
        return;
    }
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + captureFileName();
    if (isLoginFacebook()) {
        // Handle 0 tells the host there is no holder to answer to; a reply sent with it is
        // ignored.
        host::callStatic<void>(kUtils, "publicPhoto", "(JLjava/lang/String;)V", jlong(0), path);
    } else {
        postOnFacebook(path);
    }
}

void NativeUtils::imagePicker(ImageHandler handler)
{
    ImagePickerCallBack* holder = ImagePickerCallBack::create(std::move(handler));
    // Without a holder the picture would have nowhere to go, so the picker is not opened at all.
    if (!holder) return;
    // There is no release() here: the reference from create() has to stay, or the holder would be
    // gone before the picture arrives.
    host::callStatic<void>(kUtils, "openImage", "(J)V", holder->getHandle());
}
