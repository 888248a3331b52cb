// The engine's UTF-16/UTF-8 and UTF-8/UTF-32 converters. Both are strict: lone or misordered
// surrogates, overlong forms, bad or missing continuation bytes, encoded
// surrogates and code points above U+10FFFF are refused, and a refused
// conversion leaves the output as it was.
#pragma once

#include <string>
#include <string_view>

namespace engine {

bool utf16ToUtf8(std::u16string_view in, std::string& out);
bool utf8ToUtf16(std::string_view in, std::u16string& out);
bool utf8ToUtf32(std::string_view in, std::u32string& out);
bool utf32ToUtf8(std::u32string_view in, std::string& out);

}  // namespace engine
