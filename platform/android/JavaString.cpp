// Each conversion opens its own iconv handle, so strings convert on any
// thread at once. Java's replacements are kept: "?" for a character the
// target charset lacks, U+FFFD for bytes the source charset cannot read.
#include "platform/android/JavaString.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace android {
namespace {

constexpr const char* kUnits = "UTF-16LE";
constexpr std::string_view kReplacementUnit = "\xFD\xFF";  // U+FFFD in UTF-16LE
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// How many input bytes a failed step passes over: the whole sequence iconv
// refused, as far as the input tells it.
using SkipRule = size_t (*)(const char* in, size_t left);

bool isHigh(unsigned unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLow(unsigned unit) { return unit >= 0xDC00 && unit < 0xE000; }

unsigned unitAt(const char* in) {
  return static_cast<unsigned char>(in[0]) | static_cast<unsigned char>(in[1]) << 8;
}

// One character of UTF-16LE: a surrogate pair counts as one, as Java's
// encoders count it.
size_t skipCharacter(const char* in, size_t left) {
  if (left >= 4 && isHigh(unitAt(in)) && isLow(unitAt(in + 2))) return 4;
  return left < 2 ? left : 2;
}

size_t skipByte(const char*, size_t) { return 1; }

std::optional<std::string> convert(const char* to, const char* from, std::string_view input,
                                   SkipRule skip, std::string_view mend) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t done = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, dst);
    if (done != static_cast<size_t>(-1) || errno == E2BIG) continue;
    // EILSEQ in the middle, EINVAL for a sequence the input cuts short.
    const size_t n = errno == EINVAL ? inLeft : skip(in, inLeft);
    in += n;
    inLeft -= n;
    out += mend;
  }
  char* dst = buffer;
  size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);  // a stateful charset's closing bytes
  out.append(buffer, dst);
  iconv_close(cd);
  return out;
}

std::string unitBytes(const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

std::u16string unitsOf(const std::string& bytes) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(unitAt(bytes.data() + i));
  return units;
}

}  // namespace

JavaString::JavaString(std::string_view utf8) {
  if (auto s = decode(utf8, "UTF-8")) m_units = std::move(s->m_units);
}

std::optional<JavaString> JavaString::decode(std::string_view bytes, const char* charset) {
  auto units = convert(kUnits, charset, bytes, skipByte, kReplacementUnit);
  if (!units) return std::nullopt;
  JavaString s;
  s.m_units = unitsOf(*units);
  return s;
}

std::optional<std::string> JavaString::getBytes(const char* charset) const {
  return convert(charset, kUnits, unitBytes(m_units), skipCharacter, "?");
}

std::string JavaString::utf8() const {
  return convert("UTF-8", kUnits, unitBytes(m_units), skipCharacter, kReplacementUtf8).value_or("");
}

}  // namespace android
