/*
 * Turns provider codes into log names and checks them; a new code must be added to both the switch
 * and the comparison.
 */
#include "profile/Provider.h"

namespace profile {

const char* providerName(int code)
{
    switch (code) {
    case kFacebook: return "facebook";
    case kTwitter: return "twitter";
    case kGoogle: return "google";
    default: return "unknown";
    }
}

bool isKnownProvider(int code)
{
    return code == kFacebook || code == kTwitter || code == kGoogle;
}

}  // namespace profile
