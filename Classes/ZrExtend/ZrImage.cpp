// The inflate and the readers are the engine's; this class only decides who
// owns the page bytes.
#include "ZrExtend/ZrImage.h"

#include "platform/engine/textures/CCZ.h"

ZrImage::ZrImage() = default;

ZrImage::~ZrImage() {
  // The pixels may point into the page: forget them before it goes.
  clearData();
}

bool ZrImage::initPvr3WithImageUnzipData(UnzipBuffer data, ssize_t length) {
  if (!data || length < 1) return false;
  // Read the new page before the old one is freed: the old pixels may lie
  // in it until the reader has let them go.
  bool ok = initWithPVRv3DataForData(data.get(), static_cast<size_t>(length));
  _dataUnzip = std::move(data);
  _dataLenUnzip = length;
  return ok;
}

bool ZrImage::initPvr3WithImageData(const unsigned char* data, ssize_t length) {
  if (!data || length < 1 || !engine::isCCZ(data, static_cast<size_t>(length))) return false;
  std::unique_ptr<unsigned char[]> inflated;
  size_t inflatedLen = 0;
  if (!engine::inflateCCZ(data, static_cast<size_t>(length), inflated, inflatedLen)) return false;
  Format type = detectFormat(inflated.get(), inflatedLen);
  bool ok = type == Format::PVR && initWithPVRData(inflated.get(), inflatedLen);
  m_fileType = type;
  return ok;
}

bool ZrImage::initJpgWithImageData(const unsigned char*, ssize_t) { return false; }
