// BaseEntity: one database row as a reference-counted record, a map from column name to
// the column's text. Records come autoreleased from DatabaseManager<T>::sqlPrepare;
// whoever keeps one past the current frame retains it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"

class BaseEntity : public engine::Ref {
public:
    // Column name -> text, in ascending byte order of the names.
    using ValueMap = std::map<std::string, std::string>;

    // Makes the empty map; true.
    virtual bool init();

    // Inserts "id" with the decimal text of id unless the record already has an "id".
    void setId(int id);
    // The integer value of "id"; 0 when the text is empty or the record has no "id".
    int getId() const;
    // Every entry in key order as key, " = ", value, with nothing between entries.
    std::string toString() const;

    // Adds an entry unless one of that name exists (the first value of a name wins);
    // true when it was added.
    bool insertValue(const std::string& column, const std::string& value);
    bool hasValue(const std::string& column) const;
    // The text of a column; "" when the record has no such column.
    const std::string& getValue(const std::string& column) const;
    // The whole map (empty before init).
    const ValueMap& getValues() const;

protected:
    BaseEntity() = default;

    std::unique_ptr<ValueMap> values;  // owned; made by init()
};
