// vorn::ArmatureInfo: the files of one queued armature (skeletal animation) load.
#pragma once

#include <string>

namespace vorn {

struct ArmatureInfo {
    std::string plistPath;
    std::string imagePath;
    std::string configFilePath;
};

}  // namespace vorn
