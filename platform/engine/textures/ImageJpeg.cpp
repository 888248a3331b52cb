// JPEG through libjpeg: reading gives RGB888 (I8 for a gray picture), with
// libjpeg's default decoder settings; writing makes a baseline colour JPEG
// without alpha.
//
// libjpeg reports errors through error_exit, which longjmps back here;
// between the setjmp and the end of the work only raw pointers live.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/base/EngineLog.h"
#include "platform/engine/textures/Image.h"

namespace engine {
namespace {

// Wraps libjpeg for Image in both directions, with one error route shared by reading and writing.
// decode_jpeg and encode_jpeg each place a JpegError on their stack, hook on_error into it and arm
// its jump buffer before the first libjpeg call, so a fatal error lands in their own cleanup
// branch and comes out as false. The Image methods around them check the format, take over or free
// the buffers, and set the members once decoding has succeeded.
struct JpegError {
  // Has to stay the first member: on_error gets a pointer to this field and casts it back to the
  // whole JpegError.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which ends the process. It must not return, because libjpeg
// does not expect to go on after error_exit. The text is formatted before the jump, while cinfo is
// still intact.
void on_error(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  cinfo->err->format_message(cinfo, message);
  android::log_print(android::LogPriority::Error, kLogTag, "Image: JPEG: %s", message);
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Drops the text libjpeg would print to stderr. Warnings about damaged data do not stop the
// decoder, so such a picture can still be returned.
void on_message(j_common_ptr) {}

struct JpegPicture {
  unsigned char* pixels = nullptr;  // new[], handed to the caller
  size_t len = 0;
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  int channels = 0;
};

bool decode_jpeg(const unsigned char* data, size_t len, JpegPicture& out) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_error;
  err.mgr.output_message = on_message;
  // Volatile because it changes after setjmp: a plain local would have an indeterminate value once
  // longjmp returns here, and the delete[] below needs the real one.
  unsigned char* volatile pixels = nullptr;
  if (setjmp(err.jump)) {
    delete[] pixels;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(len));
  jpeg_read_header(&cinfo, TRUE);
  // libjpeg turns YCbCr into RGB but has no conversion from CMYK or YCCK to RGB, so those files
  // are refused here. Must come before jpeg_start_decompress, which fixes the output layout.
  if (cinfo.jpeg_color_space == JCS_GRAYSCALE) {
    cinfo.out_color_space = JCS_GRAYSCALE;
  } else if (cinfo.jpeg_color_space == JCS_YCbCr || cinfo.jpeg_color_space == JCS_RGB) {
    cinfo.out_color_space = JCS_RGB;
  } else {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "Image: JPEG: colour space %d not supported", cinfo.jpeg_color_space);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);
  // Output sizes are valid only after jpeg_start_decompress. Rows are packed without padding: a 5
  // x 3 RGB picture has a stride of 15 and a total of 45, and row 2 starts at byte 30.
  size_t stride = static_cast<size_t>(cinfo.output_width) * cinfo.output_components;
  size_t total = stride * cinfo.output_height;
  pixels = new (std::nothrow) unsigned char[total];
  if (!pixels) {
    android::log_print(android::LogPriority::Error, kLogTag, "Image: JPEG: no memory");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // jpeg_read_scanlines advances output_scanline itself, which both picks the next row and ends
  // the loop.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + static_cast<size_t>(cinfo.output_scanline) * stride;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  // Filled only after jpeg_finish_decompress, which can still jump and free the pixels, and before
  // the destroy call, since it reads cinfo.
  out =
      JpegPicture{pixels, total, cinfo.output_width, cinfo.output_height, cinfo.output_components};
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Compresses RGB rows into a buffer libjpeg allocates; the caller frees it.
bool encode_jpeg(const unsigned char* pixels, int width, int height, int channels,
                 unsigned char** out, unsigned long* outLen) {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = on_error;
  err.mgr.output_message = on_message;
  unsigned char* volatile row = nullptr;
  if (setjmp(err.jump)) {
    delete[] row;
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, out, outLen);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  // Always three components, even for RGBA input: the loop below repacks each row and leaves the
  // fourth byte out.
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Reads in_color_space, so that must be set first; it also resets the quality tables, so
  // jpeg_set_quality must follow. The TRUE there limits table entries to what baseline JPEG
  // allows.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  row = new (std::nothrow) unsigned char[static_cast<size_t>(width) * 3];
  // Takes the same cleanup branch as a libjpeg error; delete[] on the null row does nothing.
  if (!row) std::longjmp(err.jump, 1);
  for (int y = 0; y < height; ++y) {
    // Source rows step by the picture's own channel count: with width 4 and 4 channels, row 2
    // starts at byte 32, while the packed row holds just 12 bytes.
    const unsigned char* src = pixels + static_cast<size_t>(y) * width * channels;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * channels + c];
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  delete[] row;
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

bool Image::saveToJPEG(const std::string& fullPath) const {
  int channels = m_renderFormat == PixelFormat::RGBA8888 ? 4
                 : m_renderFormat == PixelFormat::RGB888 ? 3
                                                         : 0;
  // A format other than the two gives 0 channels and is refused. The length check keeps
  // encode_jpeg from reading past the pixels: 10 x 10 RGBA8888 needs 400 bytes.
  if (!m_data || channels == 0 || m_dataLen < getLevelBytes(m_renderFormat, m_width, m_height)) {
    android::log_print(android::LogPriority::Error, kLogTag,
                       "Image: save %s: only RGBA8888 and RGB888 pictures", fullPath.c_str());
    return false;
  }
  // Starts null so that jpeg_mem_dest allocates the buffer itself, with malloc; that is why it is
  // released with std::free and not delete[].
  unsigned char* jpeg = nullptr;
  unsigned long jpegLen = 0;
  bool ok = encode_jpeg(m_data, m_width, m_height, channels, &jpeg, &jpegLen);
  if (ok) ok = FileUtils::getInstance()->writeDataToFile(Bytes(jpeg, jpeg + jpegLen), fullPath);
  std::free(jpeg);
  if (!ok)
    android::log_print(android::LogPriority::Error, kLogTag, "Image: save %s failed",
                       fullPath.c_str());
  return ok;
}

bool Image::initWithJpgData(const unsigned char* data, size_t dataLen) {
  JpegPicture picture;
  if (!decode_jpeg(data, dataLen, picture)) return false;
  std::unique_ptr<unsigned char[]> pixels(picture.pixels);
  m_width = static_cast<int>(picture.width);
  m_height = static_cast<int>(picture.height);
  // decode_jpeg yields either one channel or three, so everything but gray is RGB888.
  m_renderFormat = picture.channels == 1 ? PixelFormat::I8 : PixelFormat::RGB888;
  m_fileType = Format::JPG;
  m_buffers.push_back(std::move(pixels));
  // The local pointer is empty after the move, so the address is taken from the stored one; the
  // pixel block itself has not moved.
  setSingleLevel(m_buffers.back().get(), picture.len);
  return true;
}

}  // namespace engine
