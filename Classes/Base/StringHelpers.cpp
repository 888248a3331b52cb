// Plain byte-wise text helpers; the texts are UTF-8 or GBK and every marker
// and separator is ASCII, so byte searches are safe in both.
#include "Base/StringHelpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kPctBase = 100000;
constexpr const char* kFullWidthColonGBK = "\xA3\xBA";

}  // namespace

void trim_left(std::string& text) {
  size_t first = text.find_first_not_of(' ');
  // A text of spaces alone has no first other character and is erased whole.
  text.erase(0, first == std::string::npos ? text.size() : first);
}

void trim_left_right(std::string& text) {
  trim_left(text);
  size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string trim_remove_xml(const std::string& text) {
  std::string result = text;
  for (;;) {
    size_t open = result.find('<');
    size_t close = result.find('>');
    // Looked at again after each removal: "<a>b>c<d>" becomes "b>c<d>" and stops there, as its
    // first ">" now precedes the "<".
    if (open == std::string::npos || close == std::string::npos || close < open) return result;
    result.erase(open, close - open + 1);
    if (result.find('<') == std::string::npos) return result;
  }
}

std::string trim_left_main(const std::string& text) {
  // npos is the largest size_t, so the minimum picks whichever marker exists, or the earlier of
  // two.
  size_t cut = std::min(text.find_first_of(" :"), text.find(kFullWidthColonGBK));
  if (cut == std::string::npos || cut == 0) return text;
  return text.substr(0, cut);
}

std::string replaceStr(const std::string& text, const std::string& marker,
                       const std::string& value) {
  size_t at = marker.empty() ? std::string::npos : text.find(marker);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + marker.size());
}

void replace_str(std::string& text, const std::string& from, const std::string& to) {
  if (text.empty() || from.empty() || to.empty()) return;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Stepping over the inserted text keeps a replacement that contains `from`, such as "a" to
    // "aa", from looping forever.
    at += to.size();
  }
}

void SplitString(const std::string& text, std::vector<std::string>& out,
                 const std::string& separator) {
  out.clear();
  if (text.empty()) return;
  if (separator.empty()) {
    out.push_back(text);
    return;
  }
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  // With "," as separator, "a,,b," gives "a", "" and "b": after the last separator nothing is left
  // to add.
  if (start < text.size()) out.push_back(text.substr(start));
}

bool IsValuePct(int value) { return value > kPctBase || value < -kPctBase; }

// Meant for values that pass IsValuePct: 101550 gives 1550 / 100 = 15, and -101550 gives -15. A
// plain value would land in the second branch, where 50 becomes 1000.
int ValuePctTrans(int value) {
  int64_t v = value;
  return static_cast<int>(value > kPctBase ? (v - kPctBase) / 100 : (v + kPctBase) / 100);
}

void GetNumString(std::string& out, int first, int second) {
  // The first value alone chooses the form of both: 101500 and 102000 give "15%-20%", while 5 and
  // 8 give "5-8".
  bool pct = IsValuePct(first);
  std::string a = std::to_string(pct ? ValuePctTrans(first) : first) + (pct ? "%" : "");
  if (second < 0) {
    out = a;
    return;
  }
  out = a + "-" + std::to_string(pct ? ValuePctTrans(second) : second) + (pct ? "%" : "");
}

bool staysBelow(std::string_view path, std::string_view separators) {
  if (!path.empty() && separators.find(path.front()) != std::string_view::npos) return false;
  size_t start = 0;
  // A start equal to the size is still a valid, empty part; one past it, reached after the last
  // part, ends the loop before substr could throw.
  while (start <= path.size()) {
    size_t end = path.find_first_of(separators, start);
    if (end == std::string_view::npos) end = path.size();
    // Parts are compared whole, so "a..b" passes here, though isPlainName refuses it.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool isPlainName(std::string_view name) {
  return name.find_first_of("/\\") == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

int64_t leadingDecimal(std::string_view text) {
  const char* end = text.data();
  while (end != text.data() + text.size() && *end >= '0' && *end <= '9') ++end;
  int64_t number = 0;
  // The range holds digits only, so a minus sign, which from_chars would accept, gives an empty
  // range and 0. "12ab" gives 12.
  if (std::from_chars(text.data(), end, number).ec != std::errc()) return 0;
  return number;
}

std::string pictureNameOf(const std::string& path) {
  for (std::string_view extension : {std::string_view(".png"), std::string_view(".pvr.ccz")})
    if (path.size() >= extension.size() &&
        path.compare(path.size() - extension.size(), extension.size(), extension) == 0)
      return path.substr(0, path.size() - extension.size());
  return path;
}

std::string getZPKImageName(const std::string& id, int offset) {
  // Returned as it stands, so leading zeros survive; any other offset goes through a number and
  // drops them: "007" moved by 1 is "8".
  if (offset == 0) return id;
  long long number = std::strtoll(id.c_str(), nullptr, 10);
  long long moved = 0;
  // A sum outside 64 bits leaves the id unchanged instead of wrapping around.
  if (__builtin_add_overflow(number, static_cast<long long>(offset), &moved)) return id;
  return std::to_string(moved);
}

std::string GetHeadFilePath(int) { return "200100010065026"; }
