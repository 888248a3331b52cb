// The cipher itself is AesTool's; this file only frames it.
#include "Script/ScriptText.h"

#include "Tools/AesTool.h"

namespace {

constexpr size_t kTestedBytes = 5;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = 3;

bool passes(unsigned char c) { return c == '\n' || c == '\r' || (c >= 0x20 && c <= 0x7E); }

}  // namespace

bool isNeedDecrypt(const unsigned char* data, size_t size) {
  size_t tested = size < kTestedBytes ? size : kTestedBytes;
  for (size_t i = 0; i < tested; ++i) {
    if (!passes(data[i])) return true;
    // A comment opening within the tested bytes means source; a "-" in the
    // last tested position counts as one.
    if (data[i] == '-' && (i + 1 == kTestedBytes || (i + 1 < size && data[i + 1] == '-')))
      return false;
  }
  return false;
}

std::string scriptReading(const unsigned char* data, size_t size, bool decipher) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (decipher) AesTool::DecryptBuff(reinterpret_cast<unsigned char*>(text.data()), text.size());
  if (text.compare(0, kByteOrderMarkSize, kByteOrderMark) == 0) text.erase(0, kByteOrderMarkSize);
  return text;
}
