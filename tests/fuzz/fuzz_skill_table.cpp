// The skill table's texts on arbitrary texts: a number field, the cost
// list, the group-attack area over four cells and the shake text. Nothing a
// downloaded table holds may be undefined behaviour; where the C library
// is defined (no number too long for 32 bits, no zero byte) a number field
// reads as strtol reads a whole field, the lists are made of such fields,
// and the shake text gives what scanf's "{%d,%d}" gives.
//
// Input: the text itself.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "FuzzSupport.h"
#include "GameLogic/SkillTableTexts.h"

namespace {

// A whole field as strtol reads it: white space, a number, white space.
int plainNumber(const std::string& field) {
  const char* start = field.c_str();
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  if (end == start) return 0;
  for (const char* p = end; *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p))) return 0;
  return static_cast<int>(value);
}

std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (;;) {
    const size_t comma = text.find(',', at);
    out.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) return out;
    at = comma + 1;
  }
}

bool sameCells(const std::vector<stuGroupItem>& a, const std::vector<stuGroupItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const std::map<int, stuGroupItem> cells = {
      {0, {0, 1}}, {3, {-1, 2}}, {5, {1, 0}}, {728, {2, -2}}};

  const int number = skillTableNumber(text);
  const auto costs = skillCostItems(text);
  const auto area = skillGroupArea(text, cells);
  int wait = -1, time = -1;
  skillShakeText(text, wait, time);

  for (const auto& [item, same] : costs) FUZZ_CHECK(item == same && item != 0);
  FUZZ_CHECK(area.size() <= (text == "0,728" ? cells.size() : fields(text).size()));
  if (text.size() <= 2) FUZZ_CHECK(wait == 0 && time == 0);

  if (fuzz::scanfIntsDefined(text)) {
    FUZZ_CHECK(number == plainNumber(text));

    std::unordered_map<int, int> wantCosts;
    if (!text.empty() && text != "-1")
      for (const std::string& f : fields(text))
        if (!f.empty() && plainNumber(f) != 0) wantCosts[plainNumber(f)] = plainNumber(f);
    FUZZ_CHECK(costs == wantCosts);

    std::vector<stuGroupItem> wantArea;
    if (text == "0,728") {
      for (const auto& [id, cell] : cells) wantArea.push_back(cell);
    } else if (!text.empty()) {
      for (const std::string& f : fields(text)) {
        const auto cell = cells.find(plainNumber(f));
        if (cell != cells.end()) wantArea.push_back(cell->second);
      }
    }
    FUZZ_CHECK(sameCells(area, wantArea));

    if (text.size() > 2) {
      int theirs[2] = {0, 0};
      std::sscanf(text.c_str(), "{%d,%d}", &theirs[0], &theirs[1]);
      FUZZ_CHECK(wait == theirs[0] && time == theirs[1]);
    }
  }
  fuzz::quietLog().endInput();
  return 0;
}
