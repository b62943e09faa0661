// NativeUtils: the game's calls into the host application, each one entry of the host
// call table (HostCallTable.h: a static method of "com/nerova/AndroidUtils" or of the social
// class), made through the linked host bridge (HostBridge.h). Without a host (or a method) a
// call does nothing and answers the neutral value. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/HostHandlers.h"

class NativeUtils {
public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(const std::string& board, long score);
    static void unlockAchievement(const std::string& id);
    static void incrementAchievement(const std::string& id, int steps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const std::string& id);

    static void initAd(const std::string& first, const std::string& second, bool flag);
    static void showBanner();
    static void hideBanner();
    static void showBannerTop();
    static void showBannerBottom();
    // Both hide the banner, then ask for a full-screen ad.
    static void loadAd();
    static void showAd();
    static void onBackPressed();

    static void openMarket();
    // False without a call for an empty address.
    static bool openURL(const std::string& url);
    static bool openMarketApplicationPage(const std::string& id);
    static bool openMarketDeveloperPage(const std::string& id);

    static void showMessage(const std::string& text);
    // The host shows a dialog and runs onYes or onNo for the button chosen.
    static void showConfirmDialog(const std::string& title, const std::string& message,
                                  const std::string& yesLabel, const std::string& noLabel,
                                  std::function<void()> onYes, std::function<void()> onNo);

    static std::string getDeviceName();
    static std::string getSystemVersion();
    static int getVersionCode();
    static std::string getPackageName();
    static std::string getVersionName();
    static std::string getAppName();

    static void postOnFacebook(const std::string& text);
    static void sendSMS(const std::string& number, const std::string& text);
    // Six texts passed through in order, then the handles of the two buttons' handlers.
    static void sendSMS(const std::string& a, const std::string& b, const std::string& c,
                        const std::string& d, const std::string& e, const std::string& f,
                        std::function<void()> onYes, std::function<void()> onNo);
    static void rate();
    static void showLocalNotification(const std::string& title, const std::string& text, int delay,
                                      int id);
    static void cancelLocalNotification(unsigned id);
    static bool isLoginFacebook();

    // The host shows a rewarded video and reports its end through nativeVideoCompleted.
    static void showVideo(std::function<void()> onDone);

    // Social calls: each hands the host a new FaceBookCallBack holding `handler`, which
    // receives the replies through facebookCallBack. Login goes to the social class.
    static void facebookLogin(const SocialHandler& handler);
    static void facebookLogout(const SocialHandler& handler);
    static void publicFeed(const std::string& text, const SocialHandler& handler);
    static void publicStory(const SocialHandler& handler);
    static void publicScore(int score, const SocialHandler& handler);
    static void getFriends(const SocialHandler& handler);
    static void invite(const std::string& text, const SocialHandler& handler);
    // Saves the screen to "CaptureScreenTest.png" in the writable path and shares it: as a
    // photo when logged in to the social network, else as a post with the file's path.
    // Nothing is shared when the capture fails. `handler` is not called.
    static void publicPhoto(const SocialHandler& handler);

    // The host's image picker; `handler` receives the picture at a later tick.
    static void imagePicker(ImageHandler handler);

    // The store's web host of the store-page addresses.
    static const char* storeHost();
    // The handle the host knows a registered native object by (0 for none or unregistered).
    static std::int64_t handleOf(const void* object);
    // The file publicPhoto saves the screen to, in the writable path.
    static const char* captureFileName();
};
