// One face for the process, opened on first use; FreeType faces are not
// safe across threads, so every use holds the lock.
#include "platform/engine/label/GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/android/Log.h"
#include "platform/engine/base/EngineLog.h"

namespace engine {
namespace GlyphRaster {
namespace {

// Font() stops at the first path that opens, so a glyph missing from that face is not looked up in
// the other one.
constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;

  Font() {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
    } else {
      for (const char* path : kFonts)
        if (FT_New_Face(library, path, 0, &face) == 0) break;
    }
    if (!face)
      android::log_write(android::LogPriority::Error, kLogTag,
                         "GlyphRaster: no font opens; labels paint no glyphs");
  }
  ~Font() {
    // The face belongs to the library, and FT_Done_FreeType would destroy it too, so it has to go
    // first.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
};

std::mutex g_mutex;

// The result stays in the face's single glyph slot until the next load overwrites it. The size is
// rounded to whole pixels and is at least 1, so 0.3 renders at 1.
bool render(FT_Face face, FT_UInt index, float emPixels) {
  auto px = static_cast<FT_UInt>(std::max(1L, std::lround(emPixels)));
  return FT_Set_Pixel_Sizes(face, 0, px) == 0 &&
         FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) == 0 &&
         face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
}

}  // namespace

bool rasterise(char32_t codePoint, int width, int height, float emPixels,
               std::vector<uint8_t>* coverage) {
  coverage->assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  std::lock_guard<std::mutex> lock(g_mutex);
  // Built once under the lock, so a failed opening is not tried again.
  static Font font;
  FT_Face face = font.face;
  if (!face) return false;
  FT_UInt index = FT_Get_Char_Index(face, codePoint);
  // Index 0 is the font's missing-glyph box, which must not be painted.
  if (index == 0 || !render(face, index, emPixels)) return false;
  const FT_Bitmap* bitmap = &face->glyph->bitmap;
  // A 25 x 18 bitmap in a 20 x 20 cell gives min(0.8, 1) = 0.8, so an em of 30 is rendered again
  // at 24.
  float fit = std::min(bitmap->width > static_cast<unsigned>(width)
                           ? static_cast<float>(width) / static_cast<float>(bitmap->width)
                           : 1.0f,
                       bitmap->rows > static_cast<unsigned>(height)
                           ? static_cast<float>(height) / static_cast<float>(bitmap->rows)
                           : 1.0f);
  if (fit < 1 && !render(face, index, emPixels * fit)) return false;
  bitmap = &face->glyph->bitmap;
  // Metrics are in 1/64 pixel, and the descender is normally negative. With height 20, ascender 14
  // and descender -4, the baseline is (20 - 18) / 2 + 14 = 15 rows down.
  float ascender = static_cast<float>(face->size->metrics.ascender) / 64;
  float descender = static_cast<float>(face->size->metrics.descender) / 64;
  auto baseline = static_cast<int>(
      std::lround((static_cast<float>(height) - (ascender - descender)) / 2 + ascender));
  // Rounding the size can leave the second rendering slightly over the cell. Cropping keeps the
  // copy in bounds and the upper limits of both clamps from going negative.
  int bw = std::min(static_cast<int>(bitmap->width), width);
  int bh = std::min(static_cast<int>(bitmap->rows), height);
  int left = std::clamp((width - bw) / 2, 0, width - bw);
  int top = std::clamp(baseline - face->glyph->bitmap_top, 0, height - bh);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x)
      (*coverage)[static_cast<size_t>(top + y) * static_cast<size_t>(width) +
                  static_cast<size_t>(left + x)] = bitmap->buffer[y * bitmap->pitch + x];
  return true;
}

}  // namespace GlyphRaster
}  // namespace engine
