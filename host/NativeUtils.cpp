#include "host/NativeUtils.h"

#include <jni.h>

#include <cstdint>

#include "engine/actions/CallFunc.h"
#include "host/HostCalls.h"

namespace {

constexpr const char* kUtils = "com/nerova/AndroidUtils";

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

}  // namespace

bool NativeUtils::isSignedIn() { return host::callStatic<bool>(kUtils, "isSignedIn", "()Z"); }
void NativeUtils::signIn() { callVoid("gameServicesSignIn"); }
void NativeUtils::signOut() { callVoid("gameServicesSignOut"); }

void NativeUtils::submitScore(const std::string& board, long score)
{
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

void NativeUtils::showAd() { loadAd(); }

void NativeUtils::onBackPressed()
{
    hideBanner();
    callVoid("onBackPressed");
}

void NativeUtils::openMarket() { callVoid("openMarket"); }

bool NativeUtils::openURL(const std::string& url)
{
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
    return openURL(std::string("http://") + storeHost() + "/store/apps/details?id=" + id);
}

bool NativeUtils::openMarketDeveloperPage(const std::string& id)
{
    return openURL(std::string("https://") + storeHost() + "/store/apps/developer?id=" + id);
}

void NativeUtils::showMessage(const std::string& text) { callVoidText("showMessage", text); }

jlong NativeUtils::handleOf(const void* object)
{
    // The whole address: a 64-bit process cannot squeeze it into 32 bits.
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(object));
}

void NativeUtils::showConfirmDialog(const std::string& title, const std::string& message,
                                    const std::string& yesLabel, const std::string& noLabel,
                                    std::function<void()> onYes, std::function<void()> onNo)
{
    // Each handler travels as an autoreleased call-function action; the host keeps it with
    // nativeRetain while its dialog is shown.
    auto* yes = engine::CallFunc::create(std::move(onYes));
    auto* no = engine::CallFunc::create(std::move(onNo));
    host::callStatic<void>(kUtils, "showConfirmDialog",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JJ)V",
                           title, message, yesLabel, noLabel, handleOf(yes), handleOf(no));
}

std::string NativeUtils::getDeviceName()
{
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
    host::callStatic<void>(kUtils, "sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V", number, text);
}

void NativeUtils::rate() { callVoid("rate"); }

void NativeUtils::showLocalNotification(const std::string& title, const std::string& text, int delay,
                                        int id)
{
    host::callStatic<void>(kUtils, "showLocalNotification", "(Ljava/lang/String;Ljava/lang/String;II)V",
                           title, text, static_cast<jint>(delay), static_cast<jint>(id));
}

void NativeUtils::cancelLocalNotification(unsigned id)
{
    host::callStatic<void>(kUtils, "cancelLocalNotification", "(I)V", static_cast<jint>(id));
}

bool NativeUtils::isLoginFacebook() { return host::callStatic<bool>(kUtils, "isLoginFacebook", "()Z"); }
