#include "GameLogic/ItemTableTexts.h"

#include <rapidjson/document.h>

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// One "%d" at `pos`: the low byte of the number. Unsigned arithmetic wraps
// modulo 2^32, which keeps the low byte of any length of digits.
bool readNumber(std::string_view text, size_t& pos, uint8_t& out) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !isDigit(text[pos])) return false;
  uint32_t value = 0;
  while (pos < text.size() && isDigit(text[pos])) value = value * 10u + uint32_t(text[pos++] - '0');
  if (negative) value = 0u - value;
  out = static_cast<uint8_t>(value & 0xFFu);
  return true;
}

// A literal of the format; a blank in the format would match any run of
// blanks, but this one has none.
bool readLiteral(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int64_t truncatedInt64(const rapidjson::Value& v) {
  if (v.IsInt64()) return v.GetInt64();
  if (v.IsUint64()) return std::numeric_limits<int64_t>::max();  // above the int64 range
  const double d = v.GetDouble();
  // 2^63 is exactly representable; every double below it and above -2^63
  // truncates into range.
  constexpr double kLimit = 9223372036854775808.0;
  if (d >= kLimit) return std::numeric_limits<int64_t>::max();
  if (d <= -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

// A member of a suit bonus: -1 when missing or no 32-bit integer.
int32_t bonusMember(const rapidjson::Value& element, const char* name) {
  const auto member = element.FindMember(name);
  if (member == element.MemberEnd() || !member->value.IsInt()) return -1;
  return member->value.GetInt();
}

// The root object's "attr" array, or null.
const rapidjson::Value* attrArray(rapidjson::Document& doc, std::string_view text) {
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError() || !doc.IsObject()) return nullptr;
  const auto attr = doc.FindMember("attr");
  if (attr == doc.MemberEnd() || !attr->value.IsArray()) return nullptr;
  return &attr->value;
}

}  // namespace

engine::Color3B itemColourText(std::string_view text) {
  engine::Color3B colour{255, 255, 255};
  if (text.size() <= 4) return colour;
  size_t pos = 0;
  uint8_t* parts[] = {&colour.r, &colour.g, &colour.b};
  if (!readLiteral(text, pos, '{')) return colour;
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !readLiteral(text, pos, ',')) break;
    if (!readNumber(text, pos, *parts[i])) break;
  }
  return colour;
}

std::vector<tagRoleAttEffect64> suitAttrList(std::string_view text) {
  std::vector<tagRoleAttEffect64> out;
  rapidjson::Document doc;
  const rapidjson::Value* attr = attrArray(doc, text);
  if (!attr) return out;
  for (const rapidjson::Value& element : attr->GetArray()) {
    tagRoleAttEffect64 entry;
    if (element.IsObject()) {
      const auto n = element.FindMember("n");
      if (n != element.MemberEnd() && n->value.IsInt()) entry.eRoleAtt = n->value.GetInt();
      const auto v = element.FindMember("v");
      if (v != element.MemberEnd() && v->value.IsNumber()) entry.nValue = truncatedInt64(v->value);
    }
    out.push_back(entry);
  }
  return out;
}

std::map<int, std::vector<SuitArr>> suitBonusList(std::string_view text) {
  std::map<int, std::vector<SuitArr>> out;
  rapidjson::Document doc;
  const rapidjson::Value* attr = attrArray(doc, text);
  if (!attr) return out;
  for (const rapidjson::Value& element : attr->GetArray()) {
    if (!element.IsObject()) continue;  // every member missing: its value is -1
    const int32_t value = bonusMember(element, "v");
    if (value == -1) continue;
    out[bonusMember(element, "c")].push_back({bonusMember(element, "n"), value});
  }
  return out;
}
