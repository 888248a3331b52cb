// The text helpers of Base on arbitrary texts, markers and numbers, with
// the promises their header makes: trims leave no space at the trimmed end,
// splitting and joining give the text back, the first marker is replaced,
// and the scanning replace and the markup remover end.
//
// Input: three texts cut at the first two zero bytes (text, from, to),
// the first eight bytes also read as two numbers.
#include <cstring>
#include <string>
#include <vector>

#include "Base/StringHelpers.h"
#include "FuzzSupport.h"

namespace {

std::string nextPart(std::string& rest) {
  const size_t cut = rest.find('\0');
  std::string part = rest.substr(0, cut);
  rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
  return part;
}

void checkTrims(const std::string& text) {
  std::string left = text;
  trim_left(left);
  FUZZ_CHECK(left.empty() || left.front() != ' ');
  std::string both = text;
  trim_left_right(both);
  FUZZ_CHECK(both.empty() || (both.front() != ' ' && both.back() != ' '));
  FUZZ_CHECK(trim_left_main(text).size() <= text.size());
  FUZZ_CHECK(trim_remove_xml(text).size() <= text.size());
}

void checkSplit(const std::string& text, const std::string& separator) {
  std::vector<std::string> fields;
  SplitString(text, fields, separator);
  if (separator.empty()) return;
  std::string joined;
  for (size_t i = 0; i < fields.size(); ++i) joined += (i ? separator : "") + fields[i];
  // Only an empty last field is lost.
  FUZZ_CHECK(joined == text || joined + separator == text);
}

void checkReplace(const std::string& text, const std::string& from, const std::string& to) {
  const std::string once = replaceStr(text, from, to);
  FUZZ_CHECK(from.empty() || text.find(from) == std::string::npos ? once == text
                                                                  : once != text || from == to);
  std::string all = text;
  replace_str(all, from, to);
}

void checkNumbers(const std::string& text, int first, int second) {
  std::string out;
  GetNumString(out, first, second);
  FUZZ_CHECK(!out.empty());
  (void)ValuePctTrans(first);
  (void)getZPKImageName(text, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int numbers[2] = {0, 0};
  std::memcpy(numbers, data, size < sizeof numbers ? size : sizeof numbers);
  std::string rest(reinterpret_cast<const char*>(data), size);
  const std::string text = nextPart(rest);
  const std::string from = nextPart(rest);
  const std::string to = nextPart(rest);

  checkTrims(text);
  checkSplit(text, from);
  checkReplace(text, from, to);
  checkNumbers(text, numbers[0], numbers[1]);
  fuzz::quietLog().endInput();
  return 0;
}
