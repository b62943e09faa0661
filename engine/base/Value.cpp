/*
 * Keeps one tagged value: type_ says which of the scalar union, the string, the boxed vector or
 * the boxed map is live, and the readers choose by it. Text becomes numbers through parseDouble
 * and parseInt, and floating numbers become text through shortestText. Copies are deep, while
 * moves hand the content over and leave the source Null. Both assignments build a temporary, clear
 * the target, then move the temporary in. A Vector or Map type goes with a non-null pointer, which
 * the accessors, comparison and description rely on when they dereference it.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <cerrno>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// Returned by reference from asValueVector() and asValueMap() when the value holds another type,
// so they need static lifetime and must stay empty.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Start of a number in text: leading blanks and a '+' are accepted, as people write them.
const char* skipToNumber(const std::string& s)
{
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    // std::from_chars takes no leading '+', so "+12" would fail in parseInt without this step.
    if (*p == '+') ++p;
    return p;
}

double parseDouble(const std::string& s)
{
    // strtod, not the floating from_chars that some C++ libraries lack (the web build's),
    // held to from_chars' answers: no hexadecimal, 0 for no number and for a value that
    // overflows or underflows to zero. The engine never changes the C locale's '.'.
    const char* p = skipToNumber(s);
    const char* digits = *p == '-' ? p + 1 : p;
    // strtod would skip blanks after the sign too.
    if (std::isspace(static_cast<unsigned char>(*p))) return 0.0;
    // strtod would read "0x1F" as 31. Here it gives 0, as a decimal parse that stops at the 'x'
    // would, and "-0x1F" keeps its sign as -0.0.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return digits == p ? 0.0 : -0.0;
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't reset it on success, so a stale ERANGE would
    // spoil the test below.
    errno = 0;
    const double v = std::strtod(p, &end);
    if (end == p) return 0.0;
    // ERANGE may also accompany a tiny denormal result, which is kept. Only overflow ("1e999") and
    // a result of zero are turned into 0.
    if (errno == ERANGE && (std::isinf(v) || v == 0.0)) return 0.0;
    return v;
}

// Reads the leading integer and ignores what follows, so "12.9" gives 12. When from_chars fails,
// the double route decides: "9999999999" is held at the int maximum, ".5" truncates to 0, and text
// without a number gives 0.
int parseInt(const std::string& s)
{
    const char* p = skipToNumber(s);
    int v = 0;
    auto r = std::from_chars(p, s.c_str() + s.size(), v);
    if (r.ec == std::errc()) return v;
    // Out of int range or not an integer prefix ("1e3"): go through double.
    double d = parseDouble(s);
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// Converting a NaN or out-of-range double to int is undefined behaviour, so NaN becomes 0 and the
// ends are clamped before the cast. Values between them truncate towards zero: -2.7 gives -2.
int clampToInt(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

// The text must be parsed in the type of v. Read as a double, "0.1" differs from 0.1f, and the
// search in shortestText would go on to needless digits.
template <class T>
bool readsBackAs(const char* text, T v)
{
    if constexpr (std::is_same_v<T, float>) return std::strtof(text, nullptr) == v;
    else return std::strtod(text, nullptr) == v;
}

// The shortest text that reads back as v, as to_chars writes it (which not every C++ library
// has for floating types): the fewest significant digits that round-trip, written fixed
// or with an exponent, whichever is shorter (fixed on a tie).
template <class T>
std::string shortestText(T v)
{
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return sign + "nan";
    if (std::isinf(v)) return sign + "inf";
    char buffer[320];  // room for the largest double written fixed
    int precision = 0;
    // precision counts digits after the point, so a pass tries precision + 1 significant digits.
    // 17 significant digits are enough for any double, which bounds the search.
    for (; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(std::fabs(v)));
        if (readsBackAs(buffer, std::fabs(v))) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(std::fabs(v)));
    // buffer: d[.ddd]e±XX
    const std::string text(buffer);
    // Splits the text into bare digits and a decimal exponent: 1500 arrives as "1.5e+03" and
    // leaves digits "15", exponent 3 and n 2.
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // The exponent is padded to at least two digits, as printf does, so the length comparison
    // below counts them: "1e+05" is 5 characters.
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

    std::string fixed;
    // No digit falls after the point when the exponent reaches n - 1. 1500 is written "1500",
    // shorter than "1.5e+03", but 100000 gives way to "1e+05".
    if (exponent >= n - 1) {
        // A whole number is written fixed with all its digits, exactly (as %f would).
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::fabs(v)));
        fixed = buffer;
    } else if (exponent >= 0) {
        // The point goes after exponent + 1 digits: 12.5 has digits "125" and exponent 1, giving
        // "12.5".
        fixed = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." + digits.substr(exponent + 1);
    } else {
        // Zeros fill the gap after the point: 0.05 has digits "5" and exponent -2, so one zero is
        // added. 0.001 ties with "1e-03" at 5 characters and stays fixed.
        fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

}  // namespace

const Value Value::Null;

Value::Value(bool v) : type_(Type::Bool) { scalar_.bool_ = v; }
Value::Value(unsigned char v) : type_(Type::Byte) { scalar_.byte_ = v; }
Value::Value(int v) : type_(Type::Int) { scalar_.int_ = v; }
Value::Value(float v) : type_(Type::Float) { scalar_.float_ = v; }
Value::Value(double v) : type_(Type::Double) { scalar_.double_ = v; }
Value::Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
Value::Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
Value::Value(const ValueVector& v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(v)) {}
Value::Value(ValueVector&& v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(const ValueMap& v) : type_(Type::Map), map_(std::make_unique<ValueMap>(v)) {}
Value::Value(ValueMap&& v) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }
Value::~Value() = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copy first: `other` may live inside this value's own vector or map.
        Value copy(other);
        // This may destroy `other` itself when it is nested in this value, so only the copy is
        // used from here on.
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // Detaches the content before clear(), so a value can be assigned from an element of its
        // own vector or map.
        Value taken(std::move(other));
        clear();
        moveFrom(taken);
    }
    return *this;
}

// Copies nested containers in depth, since copying their elements comes back here through the copy
// constructor. The two values share no storage afterwards.
void Value::copyFrom(const Value& other)
{
    type_ = other.type_;
    scalar_ = other.scalar_;
    string_ = other.string_;
    vector_ = other.vector_ ? std::make_unique<ValueVector>(*other.vector_) : nullptr;
    map_ = other.map_ ? std::make_unique<ValueMap>(*other.map_) : nullptr;
}

void Value::moveFrom(Value& other) noexcept
{
    type_ = other.type_;
    scalar_ = other.scalar_;
    string_ = std::move(other.string_);
    vector_ = std::move(other.vector_);
    map_ = std::move(other.map_);
    // The source's pointers are now null, so its type must go back to Null, or its accessors would
    // dereference them. The string is cleared because a moved-from string has unspecified content.
    other.type_ = Type::Null;
    other.string_.clear();
}

// Also destroys the nested vector or map, so references obtained earlier from the accessors become
// dangling.
void Value::clear()
{
    type_ = Type::Null;
    scalar_ = {};
    string_.clear();
    vector_.reset();
    map_.reset();
}

bool Value::isNumber() const
{
    switch (type_) {
    case Type::Bool:
    case Type::Byte:
    case Type::Int:
    case Type::Float:
    case Type::Double:
        return true;
    default:
        return false;
    }
}

bool Value::asBool() const
{
    switch (type_) {
    case Type::Bool: return scalar_.bool_;
    case Type::Byte: return scalar_.byte_ != 0;
    case Type::Int: return scalar_.int_ != 0;
    case Type::Float: return scalar_.float_ != 0.0f;
    case Type::Double: return scalar_.double_ != 0.0;
    case Type::String:
        if (string_ == "true") return true;
        if (string_ == "false") return false;
        // Other text counts as true when it parses to a nonzero number: "2" is true, while "yes"
        // and "" are false.
        return parseDouble(string_) != 0.0;
    default: return false;
    }
}

unsigned char Value::asByte() const
{
    if (type_ == Type::Byte) return scalar_.byte_;
    // The int is reduced modulo 256 and not clamped: 300 gives 44 and -1 gives 255.
    return static_cast<unsigned char>(asInt());
}

int Value::asInt() const
{
    switch (type_) {
    case Type::Bool: return scalar_.bool_ ? 1 : 0;
    case Type::Byte: return scalar_.byte_;
    case Type::Int: return scalar_.int_;
    case Type::Float: return clampToInt(scalar_.float_);
    case Type::Double: return clampToInt(scalar_.double_);
    // "false" needs no case of its own, as it holds no number and parses to 0.
    case Type::String: return string_ == "true" ? 1 : parseInt(string_);
    default: return 0;
    }
}

float Value::asFloat() const
{
    if (type_ == Type::Float) return scalar_.float_;
    return static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (type_) {
    case Type::Bool: return scalar_.bool_ ? 1.0 : 0.0;
    case Type::Byte: return scalar_.byte_;
    case Type::Int: return scalar_.int_;
    case Type::Float: return scalar_.float_;
    case Type::Double: return scalar_.double_;
    case Type::String: return string_ == "true" ? 1.0 : parseDouble(string_);
    default: return 0.0;
    }
}

std::string Value::asString() const
{
    switch (type_) {
    case Type::Bool: return scalar_.bool_ ? "true" : "false";
    case Type::Byte: return std::to_string(scalar_.byte_);
    case Type::Int: return std::to_string(scalar_.int_);
    // Runs with T = float, so 0.1f gives "0.1" and not the longer digits of its double value.
    case Type::Float: return shortestText(scalar_.float_);
    case Type::Double: return shortestText(scalar_.double_);
    case Type::String: return string_;
    default: return std::string();
    }
}

const ValueVector& Value::asValueVector() const
{
    return type_ == Type::Vector ? *vector_ : kEmptyVector;
}

const ValueMap& Value::asValueMap() const
{
    return type_ == Type::Map ? *map_ : kEmptyMap;
}

// A value of another type loses its content here, so a caller that only wants to read should use
// asValueVector(). The reference lasts until this value is cleared, reassigned or destroyed.
ValueVector& Value::getValueVector()
{
    if (type_ != Type::Vector) {
        clear();
        type_ = Type::Vector;
        vector_ = std::make_unique<ValueVector>();
    }
    return *vector_;
}

ValueMap& Value::getValueMap()
{
    if (type_ != Type::Map) {
        clear();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

// Types are compared first, so the later cases read the same member on both sides. Floating values
// compare with ==, so a NaN is unequal even to itself.
bool Value::operator==(const Value& other) const
{
    if (type_ != other.type_) return false;
    switch (type_) {
    case Type::Null: return true;
    case Type::Bool: return scalar_.bool_ == other.scalar_.bool_;
    case Type::Byte: return scalar_.byte_ == other.scalar_.byte_;
    case Type::Int: return scalar_.int_ == other.scalar_.int_;
    case Type::Float: return scalar_.float_ == other.scalar_.float_;
    case Type::Double: return scalar_.double_ == other.scalar_.double_;
    case Type::String: return string_ == other.string_;
    case Type::Vector: return *vector_ == *other.vector_;
    case Type::Map: return *map_ == *other.map_;
    }
    return false;
}

// Recurses into containers, giving for example [1, "a"]. Quotes inside strings aren't escaped, and
// map entries come in the unordered map's iteration order, so the text suits reading and not
// parsing or comparing.
std::string Value::getDescription() const
{
    switch (type_) {
    case Type::Null: return "null";
    case Type::String: return "\"" + string_ + "\"";
    case Type::Vector: {
        std::string out = "[";
        for (size_t i = 0; i < vector_->size(); ++i) {
            if (i) out += ", ";
            out += (*vector_)[i].getDescription();
        }
        return out + "]";
    }
    case Type::Map: {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, value] : *map_) {
            if (!first) out += ", ";
            first = false;
            out += "\"" + key + "\": " + value.getDescription();
        }
        return out + "}";
    }
    default: return asString();
    }
}

}  // namespace engine
