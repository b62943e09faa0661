// Provider: the social networks the profile package logs in to, as the integer codes its
// events carry, and their names for log lines.
#pragma once

namespace profile {

// Facebook is code 0, the code the online score service's login check asks for. Readers of
// an event take a missing provider as kNoProvider, so it never names a real network.
enum Provider : int { kNoProvider = -1, kFacebook = 0, kTwitter = 1, kGoogle = 2 };

// "facebook", "twitter", "google"; "unknown" for any other code.
const char* providerName(int code);
// Whether `code` names a network the package knows.
bool isKnownProvider(int code);

}  // namespace profile
