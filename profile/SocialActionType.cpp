/*
 * Turns social action codes into fixed log names; kNoSocialAction, 0, has no case and reads as
 * "UNKNOWN".
 */
#include "profile/SocialActionType.h"

namespace profile {

const char* socialActionName(int code)
{
    switch (code) {
    case kUpdateStatus: return "UPDATE_STATUS";
    case kUpdateStory: return "UPDATE_STORY";
    case kUploadImage: return "UPLOAD_IMAGE";
    default: return "UNKNOWN";
    }
}

}  // namespace profile
