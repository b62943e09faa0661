/*
 * Copies the four configured seeds into members, so a setter changes this copy and not the
 * settings.
 */
#include "framework/storage/StorageManager.h"

#include "quiz/StorageSettings.h"

namespace vorn {

StorageManager::StorageManager()
    : seed1_(quiz::settings::kStorageSeed[0]),
      seed2_(quiz::settings::kStorageSeed[1]),
      seed3_(quiz::settings::kStorageSeed[2]),
      seed4_(quiz::settings::kStorageSeed[3])
{
}

}  // namespace vorn
