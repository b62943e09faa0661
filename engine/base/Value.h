// Value: a small variant (null, bool, byte, int, float, double, string, vector, map) that
// property lists, stored settings and sprite-sheet data are read into and written from.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Byte, Int, Float, Double, String, Vector, Map };

    static const Value Null;

    Value() = default;
    Value(bool v);
    Value(unsigned char v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);  // a null pointer makes an empty string
    Value(std::string v);
    Value(const ValueVector& v);
    Value(ValueVector&& v);
    Value(const ValueMap& v);
    Value(ValueMap&& v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    // Whether the value is one of bool, byte, int, float, double.
    bool isNumber() const;

    // Lenient conversions: numbers convert among themselves (truncating towards zero),
    // strings are parsed ("12" -> 12, "true"/"false" for bools), anything else gives 0,
    // false or "". asString of a float or double is its shortest exact decimal text.
    bool asBool() const;
    unsigned char asByte() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // The held vector or map; a shared empty one when the value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    // Mutable access: turns the value into an empty vector or map first when it is not one.
    ValueVector& getValueVector();
    ValueMap& getValueMap();

    // Same type and same content (deep). 1 and 1.0 are different values.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A readable one-line rendering for logs and test failure messages.
    std::string getDescription() const;

    void clear();

private:
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;

    Type type_ = Type::Null;
    union {
        bool bool_;
        unsigned char byte_;
        int int_;
        float float_;
        double double_;
    } scalar_{};
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

}  // namespace engine
