// SocialActionType: what a social action posts (a status, a story, an image), as the
// integer codes the package's events carry, and their names for log lines.
#pragma once

namespace profile {

// 0 is no action, so a missing dictionary entry never names a real one.
enum SocialActionType : int { kNoSocialAction = 0, kUpdateStatus = 1, kUpdateStory = 2, kUploadImage = 3 };

// "UPDATE_STATUS", "UPDATE_STORY", "UPLOAD_IMAGE"; "UNKNOWN" for any other code.
const char* socialActionName(int code);

}  // namespace profile
