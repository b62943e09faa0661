// HostCallTable: every call the game makes into its host application, in one table: the
// host class, the static method and its JNI signature. The JNI bridge calls through it, the
// desktop host's test checks its host classes against it, and docs/android.md is printed
// from it (tools/host_calls.py), so the three cannot drift apart. No JNI types here.
#pragma once

#include <cstddef>

namespace host {

// X(name, host class, method, signature). The class is written as the host names it.
#define QUIZ_HOST_CALLS(X)                                                                                  \
    X(isSignedIn, "com/nerova/AndroidUtils", "isSignedIn", "()Z")                                           \
    X(gameServicesSignIn, "com/nerova/AndroidUtils", "gameServicesSignIn", "()V")                           \
    X(gameServicesSignOut, "com/nerova/AndroidUtils", "gameServicesSignOut", "()V")                         \
    X(submitScore, "com/nerova/AndroidUtils", "submitScore", "(Ljava/lang/String;J)V")                      \
    X(unlockAchievement, "com/nerova/AndroidUtils", "unlockAchievement", "(Ljava/lang/String;)V")           \
    X(incrementAchievement, "com/nerova/AndroidUtils", "incrementAchievement", "(Ljava/lang/String;I)V")    \
    X(showAchievements, "com/nerova/AndroidUtils", "showAchievements", "()V")                               \
    X(showLeaderboards, "com/nerova/AndroidUtils", "showLeaderboards", "()V")                               \
    X(showLeaderboard, "com/nerova/AndroidUtils", "showLeaderboard", "(Ljava/lang/String;)V")               \
    X(initAd, "com/nerova/AndroidUtils", "initAd", "(Ljava/lang/String;Ljava/lang/String;Z)V")              \
    X(showBanner, "com/nerova/AndroidUtils", "showBanner", "()V")                                           \
    X(hideBanner, "com/nerova/AndroidUtils", "hideBanner", "()V")                                           \
    X(showBannerTop, "com/nerova/AndroidUtils", "showBannerTop", "()V")                                     \
    X(showBannerBottom, "com/nerova/AndroidUtils", "showBannerBottom", "()V")                               \
    X(loadAd, "com/nerova/AndroidUtils", "loadAd", "()V")                                                   \
    X(onBackPressed, "com/nerova/AndroidUtils", "onBackPressed", "()V")                                     \
    X(openMarket, "com/nerova/AndroidUtils", "openMarket", "()V")                                           \
    X(openURL, "com/nerova/AndroidUtils", "openURL", "(Ljava/lang/String;)V")                               \
    X(showMessage, "com/nerova/AndroidUtils", "showMessage", "(Ljava/lang/String;)V")                       \
    X(showConfirmDialog, "com/nerova/AndroidUtils", "showConfirmDialog",                                    \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JJ)V")                      \
    X(getDeviceAttrByKey, "com/nerova/AndroidUtils", "getDeviceAttrByKey",                                  \
      "(Ljava/lang/String;)Ljava/lang/String;")                                                             \
    X(getVersionCode, "com/nerova/AndroidUtils", "getVersionCode", "()I")                                   \
    X(getPackageName, "com/nerova/AndroidUtils", "getPackageName", "()Ljava/lang/String;")                  \
    X(getVersionName, "com/nerova/AndroidUtils", "getVersionName", "()Ljava/lang/String;")                  \
    X(getAppName, "com/nerova/AndroidUtils", "getAppName", "()Ljava/lang/String;")                          \
    X(postOnFacebook, "com/nerova/AndroidUtils", "postOnFacebook", "(Ljava/lang/String;)V")                 \
    X(sendSMS, "com/nerova/AndroidUtils", "sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V")             \
    X(sendSMSWithButtons, "com/nerova/AndroidUtils", "sendSMS",                                             \
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"                           \
      "Ljava/lang/String;Ljava/lang/String;JJ)V")                                                           \
    X(rate, "com/nerova/AndroidUtils", "rate", "()V")                                                       \
    X(showLocalNotification, "com/nerova/AndroidUtils", "showLocalNotification",                            \
      "(Ljava/lang/String;Ljava/lang/String;II)V")                                                          \
    X(cancelLocalNotification, "com/nerova/AndroidUtils", "cancelLocalNotification", "(I)V")                \
    X(isLoginFacebook, "com/nerova/AndroidUtils", "isLoginFacebook", "()Z")                                 \
    X(showVideo, "com/nerova/AndroidUtils", "showVideo", "(J)V")                                            \
    X(facebookLogin, "com.nerova.SocialFacebook", "facebookLogin", "(J)V")                                  \
    X(facebookLogout, "com/nerova/AndroidUtils", "facebookLogout", "(J)V")                                  \
    X(publicFeed, "com/nerova/AndroidUtils", "publicFeed", "(JLjava/lang/String;)V")                        \
    X(publicStory, "com/nerova/AndroidUtils", "publicStory", "(J)V")                                        \
    X(publicScore, "com/nerova/AndroidUtils", "publicScore", "(JI)V")                                       \
    X(getFriends, "com/nerova/AndroidUtils", "getFriends", "(J)V")                                          \
    X(invite, "com/nerova/AndroidUtils", "invite", "(JLjava/lang/String;)V")                                \
    X(publicPhoto, "com/nerova/AndroidUtils", "publicPhoto", "(JLjava/lang/String;)V")                      \
    X(openImage, "com/nerova/AndroidUtils", "openImage", "(J)V")

// One enumerator per table row, in row order with no explicit values, so each value is the row's
// position counted from 0: isSignedIn is 0, submitScore is 3, openImage is 41. That number is the
// index into kHostCalls, so an enumerator given its own value, or added here outside the table,
// would pair calls with the wrong row. Inserting a row renumbers those after it, which does no
// harm while callers use the names.
enum class HostCall {
#define QUIZ_HOST_CALL_NAME(name, hostClass, method, signature) name,
    // Only the first column is used here, so it must be a valid and unique C++ identifier. That is
    // why the second sendSMS overload has a row named sendSMSWithButtons: the Java method names
    // may repeat, the enumerators may not.
    QUIZ_HOST_CALLS(QUIZ_HOST_CALL_NAME)
#undef QUIZ_HOST_CALL_NAME
};

// One table row as text. The pointers refer to string literals, so they stay valid for the whole
// run and nobody frees them.
struct HostCallInfo {
    // The enumerator's spelling, which can differ from the Java method name; the JNI bridge logs
    // it when the arguments do not fit.
    const char* name;
    // May be written with slashes or dots, as the facebookLogin row is. The bridge turns dots into
    // slashes before the lookup, while the trace records the text as it stands here.
    const char* hostClass;
    // Not unique by itself: two rows say sendSMS, and only the signature tells JNI which overload
    // to find.
    const char* method;
    // Also decides which arguments the bridge accepts: "(Ljava/lang/String;J)V" is read as
    // parameters "SJ" and result 'V', so the call needs a string and then a 64-bit integer; a
    // plain int is refused. The bridge's parser knows only Z, I, J and String, plus V as a result,
    // so a row using another type would be logged and never called.
    const char* signature;
};

// Expanded from the same rows as HostCall, which keeps index and enumerator in step. Being inline,
// it is one array shared by every source file that includes the header.
inline constexpr HostCallInfo kHostCalls[] = {
#define QUIZ_HOST_CALL_INFO(name, hostClass, method, signature) {#name, hostClass, method, signature},
    QUIZ_HOST_CALLS(QUIZ_HOST_CALL_INFO)
#undef QUIZ_HOST_CALL_INFO
};

// Follows the table by itself: 42 rows now, so valid indexes run from 0 to 41.
inline constexpr std::size_t kHostCallCount = sizeof(kHostCalls) / sizeof(kHostCalls[0]);

// Constant-time access to a call's row. The reference points into the static table, so callers may
// keep it.
inline constexpr const HostCallInfo& hostCallInfo(HostCall call)
{
    // A scoped enum does not convert to an index implicitly, hence the cast. There is no range
    // check: `call` must be one of the enumerators, not an arbitrary integer cast to HostCall.
    return kHostCalls[static_cast<std::size_t>(call)];
}

}  // namespace host
