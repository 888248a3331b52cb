// Conversions follow the text forms of a plist: integers in decimal, reals in
// their shortest exact form, flags as "true" and "false".
#include "platform/engine/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// A real read from a file may be any double: beyond the range of a 64-bit
// integer it stands at the nearest end, and not-a-number reads 0.
long long double_to_int64(double v) {
  // Must come first: every comparison with not-a-number is false, so it would fall through to the
  // cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  // 2^63 is one more than LLONG_MAX, hence >= here. -2^63 is itself a valid long long, hence the
  // strict < below.
  if (v >= 0x1p63) return LLONG_MAX;
  if (v < -0x1p63) return LLONG_MIN;
  // The fraction is cut toward zero: -2.7 gives -2.
  return static_cast<long long>(v);
}

std::string double_text(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// The const accessors return references, so they need an object that outlives the call; all values
// of another type share this one.
const ValueVector& empty_vector() {
  static const ValueVector v;
  return v;
}

const ValueMap& empty_map() {
  static const ValueMap m;
  return m;
}

}  // namespace

Value::Value() = default;
Value::Value(int v) : m_type(Type::INTEGER), m_int(v) {}
Value::Value(long long v) : m_type(Type::INTEGER), m_int(v) {}
Value::Value(double v) : m_type(Type::DOUBLE), m_double(v) {}
Value::Value(bool v) : m_type(Type::BOOLEAN), m_bool(v) {}
// Without this overload a literal would pick the bool constructor, because a pointer converts to
// bool before it converts to std::string.
Value::Value(const char* v) : m_type(Type::STRING), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::STRING), m_string(std::move(v)) {}
Value::Value(ValueVector v)
    : m_type(Type::VECTOR), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::MAP), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

// The member defaults are set first, so the assignment works on a valid NONE value.
Value::Value(Value&& other) noexcept { *this = std::move(other); }

Value& Value::operator=(const Value& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this == &other) return *this;
  m_type = other.m_type;
  m_int = other.m_int;
  m_double = other.m_double;
  m_bool = other.m_bool;
  m_string = std::move(other.m_string);
  m_vector = std::move(other.m_vector);
  m_map = std::move(other.m_map);
  // The rule of the class is that m_vector is set exactly when the type is VECTOR, and m_map when
  // it is MAP. The moves emptied both pointers, so the source must become NONE, or its accessors
  // would dereference null.
  other.m_type = Type::NONE;
  return *this;
}

Value::~Value() = default;

void Value::copyFrom(const Value& other) {
  m_type = other.m_type;
  m_int = other.m_int;
  m_double = other.m_double;
  m_bool = other.m_bool;
  m_string = other.m_string;
  // Copies the container itself, and with it each item through this same function, so the two
  // values share nothing.
  m_vector = other.m_vector ? std::make_unique<ValueVector>(*other.m_vector) : nullptr;
  m_map = other.m_map ? std::make_unique<ValueMap>(*other.m_map) : nullptr;
}

long long Value::asInt64() const {
  switch (m_type) {
    case Type::INTEGER:
      return m_int;
    case Type::DOUBLE:
      return double_to_int64(m_double);
    case Type::BOOLEAN:
      return m_bool ? 1 : 0;
    case Type::STRING:
      // Reads the leading number only: "12px" gives 12, "3.9" gives 3 and "abc" gives 0. So the
      // text "true" is 0 here, although asBool reads it as true.
      return std::strtoll(m_string.c_str(), nullptr, 10);
    default:
      return 0;
  }
}

// Narrows without clamping, so asInt64 is the one to use for values that may not fit an int.
int Value::asInt() const { return static_cast<int>(asInt64()); }

double Value::asDouble() const {
  switch (m_type) {
    case Type::INTEGER:
      // Whole numbers beyond 2^53 may be rounded to the nearest double.
      return static_cast<double>(m_int);
    case Type::DOUBLE:
      return m_double;
    case Type::BOOLEAN:
      return m_bool ? 1.0 : 0.0;
    case Type::STRING:
      return std::strtod(m_string.c_str(), nullptr);
    default:
      return 0;
  }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

bool Value::asBool() const {
  switch (m_type) {
    case Type::INTEGER:
      return m_int != 0;
    case Type::DOUBLE:
      return m_double != 0;
    case Type::BOOLEAN:
      return m_bool;
    case Type::STRING:
      // Just these three texts are false; the match is exact, so "False", "no" and "0.0" are all
      // true.
      return !(m_string.empty() || m_string == "0" || m_string == "false");
    default:
      return false;
  }
}

std::string Value::asString() const {
  switch (m_type) {
    case Type::INTEGER:
      return std::to_string(m_int);
    case Type::DOUBLE:
      return double_text(m_double);
    case Type::BOOLEAN:
      return m_bool ? "true" : "false";
    case Type::STRING:
      return m_string;
    default:
      return "";
  }
}

// Never changes the value, unlike the overload below.
const ValueVector& Value::asValueVector() const {
  return m_type == Type::VECTOR ? *m_vector : empty_vector();
}

// A value of another type becomes an empty vector, so that callers can fill it.
ValueVector& Value::asValueVector() {
  if (m_type != Type::VECTOR) *this = Value(ValueVector{});
  return *m_vector;
}

const ValueMap& Value::asValueMap() const { return m_type == Type::MAP ? *m_map : empty_map(); }

// As with the vector, the value itself changes type: calling this on the integer 5 discards the 5
// and leaves an empty map.
ValueMap& Value::asValueMap() {
  if (m_type != Type::MAP) *this = Value(ValueMap{});
  return *m_map;
}

bool Value::operator==(const Value& other) const {
  // No conversion takes place: the integer 1 and the real 1.0 differ, though asDouble gives the
  // same for both.
  if (m_type != other.m_type) return false;
  switch (m_type) {
    case Type::NONE:
      // The other fields are ignored, since a moved-from value may still carry its old number.
      return true;
    case Type::INTEGER:
      return m_int == other.m_int;
    case Type::DOUBLE:
      return m_double == other.m_double;
    case Type::BOOLEAN:
      return m_bool == other.m_bool;
    case Type::STRING:
      return m_string == other.m_string;
    case Type::VECTOR:
      // Compares the contents item by item, not the pointers.
      return *m_vector == *other.m_vector;
    case Type::MAP:
      return *m_map == *other.m_map;
  }
  return false;
}

}  // namespace engine
