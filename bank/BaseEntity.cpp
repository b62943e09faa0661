/*
 * Keeps a row's texts in a map that init() makes; until then reads find nothing and inserts are
 * refused. The id lives in the same map as text, converted on each access.
 */
#include "bank/BaseEntity.h"

#include <cstdlib>

#include "bank/Columns.h"

namespace {
// Shared empties let the getters return references even when there is nothing to refer to.
const std::string kEmpty;
const BaseEntity::ValueMap kEmptyMap;
}  // namespace

bool BaseEntity::init()
{
    // A second call drops all entries and leaves references from the getters dangling.
    values = std::make_unique<ValueMap>();
    return true;
}

void BaseEntity::setId(int id) { insertValue(columns::id, std::to_string(id)); }

int BaseEntity::getId() const
{
    // Lenient like atoi: leading digits count, anything else reads as 0.
    return static_cast<int>(std::strtol(getValue(columns::id).c_str(), nullptr, 10));
}

std::string BaseEntity::toString() const
{
    std::string text;
    for (const auto& [key, value] : getValues()) {
        text += key;
        text += " = ";
        text += value;
    }
    return text;
}

bool BaseEntity::insertValue(const std::string& column, const std::string& value)
{
    if (!values) return false;
    return values->emplace(column, value).second;
}

bool BaseEntity::hasValue(const std::string& column) const
{
    return values && values->count(column) != 0;
}

const std::string& BaseEntity::getValue(const std::string& column) const
{
    if (!values) return kEmpty;
    auto found = values->find(column);
    return found == values->end() ? kEmpty : found->second;
}

const BaseEntity::ValueMap& BaseEntity::getValues() const { return values ? *values : kEmptyMap; }
