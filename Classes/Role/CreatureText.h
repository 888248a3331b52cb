// The texts of a creature row that hold numbers: the touch rectangles
// ("bound"), the offsets ("offset") and the name colour ("color"). They come
// from downloaded data, so the numbers are read with a checked conversion:
// a number outside the 32-bit range does not scan, exactly as a text that
// does not match; valid text reads as the C library's scanf reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Rect.h"

// Reads "{%d,%d,...}" with `count` numbers, as scanf reads that format:
// the braces and commas must stand exactly where the format has them, and
// each number may follow white space and carry a sign. Values that do not
// scan keep what they held. The number of values read.
int scanBracedInts(std::string_view text, int32_t* values, int count);

// The eight touch rectangles of "bound": pieces separated by "|", each
// "{x,y,width,height}". A piece that does not scan repeats the values of
// the one before; an all-zero piece ends the list; widths of 9 or less
// become 60 and heights of 9 or less 40; empty slots copy slot 0. A text of
// 5 characters or fewer gives eight empty rectangles.
void readBoundRects(const std::string& bound, engine::Rect (&rects)[8]);

// "{r,g,b}" with each value cut to its low byte (missing ones 0); a text
// shorter than 5 characters leaves white.
engine::Color3B readNameColor(const std::string& text);
