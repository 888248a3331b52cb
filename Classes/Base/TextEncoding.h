// Conversions between GBK (the encoding of the Lua side) and UTF-8 (the
// native side) through iconv, and UTF-16 protocol names to UTF-8. Each call
// has its own converter and output room, so they are safe from any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Empty for an empty text and on any failure (invalid or cut sequence).
std::string GBKToUTF8(const std::string& text);
std::string UTF8ToGBK(const std::string& text);
// GBK from outside (a server's text) as UTF-8 in which every byte that
// starts no valid GBK character, and a character cut at the end, become
// U+FFFD; the rest converts as GBKToUTF8 does.
std::string GBKToUTF8Replacing(std::string_view text);

// Clears `output`, converts `input` from one iconv charset to another into
// it; 0 on success, -1 on failure (unknown charset, bad input, no room).
int code_convert(const char* from, const char* to, const char* input, size_t inputLength,
                 char* output, size_t outputRoom);

// A UTF-16 protocol name (a role or guild name of the messages), up to its
// zero unit or the end of the view, as UTF-8 of at most 255 bytes, cut only
// between whole characters. Empty for text that is not valid UTF-16.
std::string convertName(std::u16string_view name);
