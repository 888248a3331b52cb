// Java strings on Linux, for the natives that receive one and the calls
// that turn one into bytes of a charset and back. The charsets are
// glibc's iconv ones under Java's names ("GB2312", "UTF-8").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace android {

// A Java string: UTF-16 code units, as Java holds them. A native gets one
// as a jstring (null for a null Java string).
class JavaString {
 public:
  JavaString() = default;
  // As the environment's NewStringUTF: bytes that are not UTF-8 become U+FFFD.
  explicit JavaString(std::string_view utf8);
  // As new String(bytes, charset): bytes the charset cannot read become
  // U+FFFD. None for a charset iconv lacks (where Java would throw).
  static std::optional<JavaString> decode(std::string_view bytes, const char* charset);

  // As getBytes(charset): a character the charset lacks becomes "?". None
  // for a charset iconv lacks.
  std::optional<std::string> getBytes(const char* charset) const;
  // The characters as UTF-8; a lone surrogate becomes U+FFFD.
  std::string utf8() const;
  const std::u16string& units() const { return m_units; }

 private:
  std::u16string m_units;
};
using jstring = const JavaString*;

}  // namespace android
