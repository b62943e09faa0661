/*
 * Takes a private copy of one configuration object and answers typed reads from it. The readers go
 * through one lookup that yields null for an absent key, then check the JSON type before
 * converting, so a badly typed value gives the default and not an exception.
 */
#include "framework/ui/UiStyle.h"

#include <limits>

#include "app/shell/DataUtil.h"

namespace vorn {

UiStyle::UiStyle(const std::string& name)
{
    const nlohmann::json& config = context::config;
    // Each level is checked and searched with find, since indexing a const JSON object with an
    // absent key is undefined.
    if (!config.is_object()) return;
    const auto ui = config.find("ui");
    if (ui == config.end() || !ui->is_object()) return;
    const auto style = ui->find(name);
    if (style != ui->end() && style->is_object()) object_ = *style;
}

UiStyle UiStyle::child(const std::string& name) const
{
    UiStyle style;
    const nlohmann::json* value = member(name);
    if (value != nullptr && value->is_object()) style.object_ = *value;
    return style;
}

// The pointer refers into this style's own copy, so it must not outlive the style.
const nlohmann::json* UiStyle::member(const std::string& key) const
{
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

std::string UiStyle::text(const std::string& key) const
{
    const nlohmann::json* value = member(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

int UiStyle::integer(const std::string& key) const
{
    const nlohmann::json* value = member(key);
    if (value == nullptr || !value->is_number()) return 0;
    const double number = value->get<double>();
    // Limits are tested before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives 2147483647, while 14.9 is cut to 14.
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

bool UiStyle::flag(const std::string& key) const
{
    const nlohmann::json* value = member(key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

}  // namespace vorn
