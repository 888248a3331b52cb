// PNG through libpng. Every PNG becomes 8 bits per channel: palettes and
// small grays are expanded, 16-bit channels cut to their high byte, a tRNS
// chunk becomes an alpha channel. Gray pictures stay gray (I8 or AI88),
// colour ones become RGB888 or RGBA8888; no gamma is applied and nothing is
// premultiplied, so the pixels are the file's own.
//
// libpng reports errors by longjmp; between the setjmp and the end of the
// read or write only raw pointers live, so nothing is skipped on the way
// out.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/textures/Image.h"

namespace engine {
namespace {

struct PngSource {
  const unsigned char* data;
  size_t len;
  size_t pos;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (count > src->len - src->pos) png_error(png, "read past the end of the data");
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

void on_error(png_structp png, png_const_charp message) {
  android::log_print(android::LogPriority::Error, kLogTag, "Image: PNG: %s", message);
  png_longjmp(png, 1);
}

void on_warning(png_structp, png_const_charp) {}

struct PngPicture {
  unsigned char* pixels = nullptr;  // new[], handed to the caller
  size_t len = 0;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int channels = 0;
};

// Decodes into `out`; false after any libpng error, with nothing allocated.
bool decode_png(const unsigned char* data, size_t len, PngPicture& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource src{data, len, 0};
  unsigned char* volatile pixels = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    delete[] pixels;
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &src, read_from_memory);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_packing(png);
  png_read_update_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int channels = png_get_channels(png, info);
  size_t stride = png_get_rowbytes(png, info);
  if (stride != static_cast<size_t>(w) * channels) png_error(png, "unexpected row layout");
  pixels = new (std::nothrow) unsigned char[stride * h];
  rows = new (std::nothrow) png_bytep[h];
  if (!pixels || !rows) png_error(png, "no memory");
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + y * stride;
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  delete[] rows;
  png_destroy_read_struct(&png, &info, nullptr);
  out = PngPicture{pixels, stride * h, w, h, channels};
  return true;
}

PixelFormat format_for_channels(int channels) {
  switch (channels) {
    case 1:
      return PixelFormat::I8;
    case 2:
      return PixelFormat::AI88;
    case 3:
      return PixelFormat::RGB888;
    default:
      return PixelFormat::RGBA8888;
  }
}

void write_to_bytes(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flush_nothing(png_structp) {}

// 8-bit RGB or RGBA rows, top to bottom, into `out`.
bool encode_png(const unsigned char* pixels, int width, int height, bool alpha, Bytes* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  size_t stride = static_cast<size_t>(width) * (alpha ? 4 : 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, write_to_bytes, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + static_cast<size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool Image::saveToPNG(const std::string& fullPath) const {
  bool alpha = m_renderFormat == PixelFormat::RGBA8888;
  if (!m_data || !(alpha || m_renderFormat == PixelFormat::RGB888) ||
      m_dataLen < getLevelBytes(m_renderFormat, m_width, m_height)) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "Image: save %s: only RGBA8888 and RGB888 pictures", fullPath.c_str());
    return false;
  }
  Bytes png;
  bool ok = encode_png(m_data, m_width, m_height, alpha, &png) &&
            FileUtils::getInstance()->writeDataToFile(png, fullPath);
  if (!ok)
    android::log_print(android::LogPriority::Error, kLogTag, "Image: save %s failed",
                       fullPath.c_str());
  return ok;
}

bool Image::initWithPngData(const unsigned char* data, size_t dataLen) {
  PngPicture picture;
  if (!decode_png(data, dataLen, picture)) return false;
  std::unique_ptr<unsigned char[]> pixels(picture.pixels);
  m_width = static_cast<int>(picture.width);
  m_height = static_cast<int>(picture.height);
  m_renderFormat = format_for_channels(picture.channels);
  m_fileType = Format::PNG;
  m_buffers.push_back(std::move(pixels));
  setSingleLevel(m_buffers.back().get(), picture.len);
  return true;
}

}  // namespace engine
