// Conversions between the UTF-16 text fields of messages and the UTF-8 text
// of the native code. Both keep the destination unchanged when the source is
// not valid text, and both bound what they write by the destination's size
// in bytes, cutting only between whole characters.
#pragma once

#include <cstddef>
#include <string_view>

#include "Base/s_net_cmd.h"

// Units before the zero unit; 0 for none.
size_t _utf_length(const WCHAR* text);

// UTF-16 up to its zero unit into at most len bytes of dest, zero-ended.
// The last argument is not consulted. Always 0.
int Utf16ToUtf8(const WCHAR* src, char* dest, int len, int srclen);
// The same for a bounded source, such as a text field of a received message:
// the text ends at the first zero unit or at the end of the view.
int Utf16ToUtf8(std::u16string_view src, char* dest, int len);

// UTF-8 into at most len bytes of dest as UTF-16 units, followed by a zero
// unit when at least two bytes of room remain (a text that fills the field
// has none). The last argument is not consulted. Always 0.
int Utf8ToUtf16(const char* src, WCHAR* dest, int len, int srclen);
