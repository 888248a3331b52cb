// The reader of one layout value text: values cut at every ",", handed out
// in order into typed targets. A target whose value is missing keeps what
// it held, so a short text leaves the rest of a layout built-in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

class DecodeStringData {
 public:
  DecodeStringData() { vecInfoTemp.reserve(8); }

  // False for an empty text, which changes nothing; otherwise the values
  // are the text's and the next is its first.
  bool init(const std::string& text);

  // Ints stop at int's limits, numbers read as strtof does, and a colour
  // "(r|g|b)" sets the components scanned before any mismatch, each its
  // low 8 bits.
  void setValue(int& target);
  void setValue(float& target);
  void setValue(std::string& target);
  void setValue(engine::Color3B& target);
  // Two values; with one left only x (or the width) is set.
  void setValue(engine::Vec2& target);
  void setValue(engine::Size& target);

  // True when every value has been handed out.
  bool check() const { return offset >= vecInfoTemp.size(); }
  // The next value's text; only while check() is false.
  std::string getStr();

  // The readings themselves, for other readers of the same texts.
  static int toInt(const std::string& value);
  static float toNumber(const std::string& value);
  static void toColour(const std::string& value, engine::Color3B& target);

 private:
  const std::string* next();

  uint32_t offset = 0;
  std::vector<std::string> vecInfoTemp;
};
