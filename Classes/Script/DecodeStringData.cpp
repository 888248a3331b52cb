/*
 * Cuts a text at its commas and hands the pieces out in order, converted to the type of the
 * target. The setters and getStr all draw from next(), which moves one shared offset, so the order
 * of calls must follow the order of values in the text. Colours use "|" inside, so the comma split
 * leaves them whole.
 */
#include "Script/DecodeStringData.h"

#include <cctype>
#include <cstdlib>

#include "Base/StringHelpers.h"
#include "ZrExtend/MarkupNumbers.h"

bool DecodeStringData::init(const std::string& text) {
  if (text.empty()) return false;
  offset = 0;
  SplitString(text, vecInfoTemp, ",");
  return !vecInfoTemp.empty();
}

const std::string* DecodeStringData::next() {
  if (offset >= vecInfoTemp.size()) return nullptr;
  // Points into vecInfoTemp, so it is good only until the next init().
  return &vecInfoTemp[offset++];
}

int DecodeStringData::toInt(const std::string& value) { return markupInt(value); }

float DecodeStringData::toNumber(const std::string& value) {
  return std::strtof(value.c_str(), nullptr);
}

// As sscanf reads "(%d|%d|%d)": each component only after the literal
// before it matched, and none after the first mismatch.
void DecodeStringData::toColour(const std::string& value, engine::Color3B& target) {
  uint8_t* parts[3] = {&target.r, &target.g, &target.b};
  const char literals[3] = {'(', '|', '|'};
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (at >= value.size() || value[at] != literals[i]) return;
    ++at;
    size_t digits = at;
    while (digits < value.size() && std::isspace(static_cast<unsigned char>(value[digits])))
      ++digits;
    if (digits < value.size() && (value[digits] == '-' || value[digits] == '+')) ++digits;
    const size_t first = digits;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits])))
      ++digits;
    // Components already read stay set: "(10|x|30)" changes red to 10 and leaves green and blue.
    if (digits == first) return;
    *parts[i] = static_cast<uint8_t>(markupInt(value.substr(at, digits - at)) & 0xFF);
    // Now stands where the next "|" must be. The closing bracket is not checked, so "(1|2|3" sets
    // all three.
    at = digits;
  }
}

void DecodeStringData::setValue(int& target) {
  if (const std::string* value = next()) target = toInt(*value);
}

void DecodeStringData::setValue(float& target) {
  if (const std::string* value = next()) target = toNumber(*value);
}

void DecodeStringData::setValue(std::string& target) {
  if (const std::string* value = next()) target = *value;
}

void DecodeStringData::setValue(engine::Color3B& target) {
  if (const std::string* value = next()) toColour(*value, target);
}

void DecodeStringData::setValue(engine::Vec2& target) {
  setValue(target.x);
  setValue(target.y);
}

void DecodeStringData::setValue(engine::Size& target) {
  setValue(target.width);
  setValue(target.height);
}

std::string DecodeStringData::getStr() {
  const std::string* value = next();
  return value ? *value : std::string();
}
