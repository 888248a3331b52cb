// Numbers in rich-text markup and link codes, which come from servers,
// scripts and other players: the usual decimal reading (leading blanks, a
// sign, the digits; 0 when there are none), clamped to the type's range
// instead of overflowing, and never through a fixed buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

int64_t markupInt64(const std::string& text);
int markupInt(const std::string& text);
// A size or position truncated toward zero, clamped to within int's range
// (NaN gives 0), so that the largest sizes a tag asks for stay defined.
int truncated(double value);
// The number at the start of `text` (after blanks), when there is one.
bool markupNumber(const std::string& text, int* out);
// Up to three numbers separated by "," ("%d,%d,%d"); reading stops at the
// first that is missing, and those left are 0.
std::array<int, 3> markupTriple(const std::string& text);

// What a tag in another player's text may ask for: font sizes within
// [kPlayerFontMin, kPlayerFontMax], picture sides within [0, kPlayerPictureMax].
constexpr int kPlayerFontMin = 8;
constexpr int kPlayerFontMax = 64;
constexpr int kPlayerPictureMax = 128;
int playerFontSize(int asked);
int playerPictureSide(int asked);
