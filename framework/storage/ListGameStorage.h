// ListGameStorage: the last more-games list received ("list_game_data_cache"), in the store
// "STORE_GAME_DATA_FILE". Loaded on first use; a missing or refused file gives an empty
// store that is written at once.
#pragma once

#include "framework/StageSingleton.h"
#include "framework/storage/Storage.h"

class ListGameStorage : public vorn::Storage, public vorn::StageSingleton<ListGameStorage> {
public:
    static constexpr const char* kFileName = "STORE_GAME_DATA_FILE";
    static constexpr const char* kCacheKey = "list_game_data_cache";

    void init();
    bool save();

private:
    friend class vorn::StageSingleton<ListGameStorage>;
    ListGameStorage() = default;
};
