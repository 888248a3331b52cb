// Glyph pictures for painted labels, drawn with FreeType from the system's
// font: WenQuanYi Micro Hei (Latin and CJK), else DejaVu Sans. A glyph is
// fitted into its cell: drawn at the given size, smaller when it would not
// fit, centred across the cell, its baseline where the font's line box
// centred in the cell puts it, and kept inside the cell.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {
namespace GlyphRaster {

// `coverage` becomes width x height bytes (0 to 255, rows top to bottom).
// False, with the coverage clear, when no font opens (logged once) or the
// font has no such glyph.
bool rasterise(char32_t codePoint, int width, int height, float emPixels,
               std::vector<uint8_t>* coverage);

}  // namespace GlyphRaster
}  // namespace engine
