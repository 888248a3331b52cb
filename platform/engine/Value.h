// A value of a property list: nothing, an integer, a real, a flag, a text, a
// vector of values or a map from text keys to values. Values copy deeply and
// convert to one another the way plist readers expect (5 reads as "5",
// true as "true", "12" as 12).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by key, so that a written plist is the same for the same map.
using ValueMap = std::map<std::string, Value>;

class Value {
 public:
  enum class Type { NONE, INTEGER, DOUBLE, BOOLEAN, STRING, VECTOR, MAP };

  Value();
  explicit Value(int v);
  explicit Value(long long v);
  explicit Value(double v);
  explicit Value(bool v);
  explicit Value(const char* v);
  explicit Value(std::string v);
  explicit Value(ValueVector v);
  explicit Value(ValueMap v);
  Value(const Value& other);
  Value(Value&& other) noexcept;
  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;
  ~Value();

  Type getType() const { return m_type; }
  bool isNull() const { return m_type == Type::NONE; }

  int asInt() const;
  long long asInt64() const;
  float asFloat() const;
  double asDouble() const;
  bool asBool() const;
  // The text form; "" for a vector, a map or nothing.
  std::string asString() const;

  // A value of another type reads as an empty vector or map.
  const ValueVector& asValueVector() const;
  ValueVector& asValueVector();
  const ValueMap& asValueMap() const;
  ValueMap& asValueMap();

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

 private:
  void copyFrom(const Value& other);

  Type m_type = Type::NONE;
  long long m_int = 0;
  double m_double = 0;
  bool m_bool = false;
  std::string m_string;
  std::unique_ptr<ValueVector> m_vector;
  std::unique_ptr<ValueMap> m_map;
};

}  // namespace engine
