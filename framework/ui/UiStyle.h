// One object of the "ui" configuration (vorn::context::config["ui"][name]), read without
// changing the shared value: an absent or mistyped member reads as "", 0 or false.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace vorn {

class UiStyle {
public:
    // "ui".name; an empty style when the configuration has no such object.
    explicit UiStyle(const std::string& name);
    // A member object of this style, for example UiStyle("dialog").child("button1").
    UiStyle child(const std::string& name) const;

    std::string text(const std::string& key) const;
    // JSON numbers cut to whole numbers.
    int integer(const std::string& key) const;
    bool flag(const std::string& key) const;

private:
    UiStyle() = default;
    const nlohmann::json* member(const std::string& key) const;

    nlohmann::json object_;  // a copy: styles are small and read when a widget is made
};

}  // namespace vorn
