// The image of a package page: it owns the inflated page it was given, so
// the pixels can stay inside that buffer instead of being copied (the
// in-place PVR v3 reader), and frees it with the image. The page comes from
// the zip pool, whose buffers are malloc'd.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/textures/Image.h"

class ZrImage : public engine::Image {
 public:
  struct FreeBytes {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
  };
  // A malloc'd buffer.
  using UnzipBuffer = std::unique_ptr<unsigned char, FreeBytes>;

  ZrImage();
  ~ZrImage() override;

  // Takes over `data` (an inflated PVR v3 page) and reads it in place; the
  // pixels point into it unless they were decoded in software. The buffer
  // is kept, read or not, until the image goes or takes another.
  bool initPvr3WithImageUnzipData(UnzipBuffer data, ssize_t length);
  // A CCZ container: inflated, its content's type stored as the image's
  // file type and, when it is PVR, read by the copying PVR v3 reader; the
  // inflated copy is freed. False for no data, a length below 1 or data
  // that is not a container.
  bool initPvr3WithImageData(const unsigned char* data, ssize_t length);
  // Not read this way: always false.
  bool initJpgWithImageData(const unsigned char* data, ssize_t length);

 private:
  UnzipBuffer _dataUnzip;
  ssize_t _dataLenUnzip = 0;
};
