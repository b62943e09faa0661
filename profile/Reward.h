// Reward: something the package grants the player, carried in events as a ValueMap with
// the key "name".
#pragma once

#include <string>

#include "engine/base/Value.h"

namespace profile {

class Reward {
public:
    Reward() = default;
    explicit Reward(std::string name) : name_(std::move(name)) {}
    // Reads a reward map; a missing name (or a value that is no map) reads as "".
    static Reward fromValue(const engine::Value& value);

    const std::string& getName() const { return name_; }

    engine::Value toValue() const;

private:
    std::string name_;
};

}  // namespace profile
