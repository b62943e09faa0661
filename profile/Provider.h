// Provider: the social networks the profile package logs in to, as the integer codes its
// events carry, and their names for log lines.
#pragma once

namespace profile {

// 0 is no provider, so a missing dictionary entry never names a real network.
enum Provider : int { kNoProvider = 0, kFacebook = 1, kTwitter = 2, kGoogle = 3 };

// "facebook", "twitter", "google"; "unknown" for any other code.
const char* providerName(int code);
// Whether `code` names a network the package knows.
bool isKnownProvider(int code);

}  // namespace profile
