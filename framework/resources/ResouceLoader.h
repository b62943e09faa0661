// ResouceLoader<T> (spelled so): reference-counted loading of items, common ones that stay
// for the whole run and named sets (normally one per scene) that are switched as a whole.
// The hooks run only when an item's count leaves or returns to exactly zero.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vorn {

// The counting key of an item; items whose keys collide share one count.
template <class T>
std::uint32_t resourceKey(const T& item);

template <>
inline std::uint32_t resourceKey<std::string>(const std::string& item)
{
    return static_cast<std::uint32_t>(std::hash<std::string>{}(item));
}

template <class T>
class ResouceLoader {
public:
    // Added to every common item by prepare(), so ordinary unloads never reach zero.
    static constexpr int COMMON_COUNT = 0x3fffffff;

    virtual ~ResouceLoader() = default;

    void addCommonResouce(const T& item)
    {
        commonResources_.push_back(item);
        prepared_ = false;
    }

    // A null key names no set: nothing is added.
    void addResouce(const char* key, const T& item)
    {
        if (key) resourceSets_[key].push_back(item);
    }

    // Counts the common items not counted yet, in list order. Each is counted once for the
    // life of the loader: adding COMMON_COUNT again on every round would overflow the count
    // by the third and could release the item.
    void prepare()
    {
        for (const T& item : commonResources_) {
            if (countedCommon_.insert(resourceKey(item)).second) load(item, COMMON_COUNT);
        }
        prepared_ = true;
    }

    void load(const T& item, int n)
    {
        const std::uint32_t key = resourceKey(item);
        if (refCounts_[key] == 0) onLoad(item);
        refCounts_[key] += n;  // looked up again: the hook may have grown the map
    }

    void unload(const T& item, int n)
    {
        const std::uint32_t key = resourceKey(item);
        refCounts_[key] -= n;
        if (refCounts_[key] == 0) onUnload(item);
    }

    // Loads set key, then releases the current set; the new set is counted first so an
    // item in both is neither released nor loaded again. With remember false the current
    // set is still released and no set is current afterwards, so nothing is released twice.
    void load(const char* key, bool remember)
    {
        if (!key) return;
        if (!prepared_) prepare();
        for (const T& item : resourceSets_[key]) load(item, 1);
        if (currentSet_) {
            const std::string previous = *currentSet_;
            unloadSet(previous);
        }
        if (remember) {
            currentSet_ = std::string(key);
        } else {
            currentSet_.reset();
        }
    }

    void unload(const char* key)
    {
        if (!key) return;
        if (!prepared_) prepare();
        unloadSet(key);
    }

    // Inspection for callers that need to know what is held.
    int getCount(const T& item) const
    {
        auto it = refCounts_.find(resourceKey(item));
        return it == refCounts_.end() ? 0 : it->second;
    }
    const std::optional<std::string>& getCurrentSet() const { return currentSet_; }
    bool hasSet(const std::string& key) const { return resourceSets_.count(key) != 0; }

protected:
    virtual void onLoad(const T& item) = 0;
    virtual void onUnload(const T& item) = 0;

private:
    void unloadSet(const std::string& key)
    {
        // Copy: an unload hook may add to the sets.
        const std::vector<T> items = resourceSets_[key];
        for (const T& item : items) unload(item, 1);
    }

    std::vector<T> commonResources_;
    std::map<std::string, std::vector<T>> resourceSets_;
    std::unordered_map<std::uint32_t, int> refCounts_;
    std::unordered_set<std::uint32_t> countedCommon_;  // keys of common items already counted
    std::optional<std::string> currentSet_;
    bool prepared_ = false;
};

}  // namespace vorn
