// The release rule: a page texture lets its package test its use after
// every release; a texture without a package frees its device memory when
// only one holder (its owner) is left and it was loaded.
#include "ZrExtend/ZrTexture2D.h"

#include <cstring>
#include <new>

#include "ZrExtend/ZPKLinks.h"
#include "platform/android/Log.h"

ZrTexture2D::ZrTexture2D() = default;

ZrTexture2D::~ZrTexture2D() = default;

// The count goes up before the package is told, so the package sees a total that already includes
// the new holder.
void ZrTexture2D::retain() {
  engine::Texture2D::retain();
  if (_pZPKData) _pZPKData->addZrTexture2D(this);
}

// The package pointer is read before the drop, because no member may be touched once the count has
// reached 0. Without a package, a loaded texture that goes from 2 holders to 1 loses its pixels
// while the object lives on, and doWaitLoadStatus can ask for them again.
void ZrTexture2D::release() {
  ZPKPackageLink* package = _pZPKData;
  unsigned int left = dropReference();
  if (left == 0) return;
  if (package)
    package->removeZrTexture2D(this);
  else if (left == 1 && isStatusOK())
    clearMemory();
}

emTextureStatus ZrTexture2D::getTextureStatus() const { return _nTextrue2DStatus.load(); }

void ZrTexture2D::doFreeStatus() { _nTextrue2DStatus = TS_ReadToFree; }

void ZrTexture2D::doSuccesStatus() {
  if (getName() != 0) _nTextrue2DStatus = TS_OK;
}

// The status is set before the hook runs, so an override that moves it on to TS_Loading is not
// overwritten.
void ZrTexture2D::doWaitLoadStatus() {
  if (!isFreeStatus()) return;
  _nTextrue2DStatus = TS_ReadToLoad;
  doCallLoadFun();
}

void ZrTexture2D::doLoadingStatus() { _nTextrue2DStatus = TS_Loading; }

void ZrTexture2D::clearMemory() {
  releaseGLTexture();
  _nTextrue2DStatus = TS_Free;
}

// A new texture starts as TS_OK, so it is the name test that makes one without pixels count as
// free.
bool ZrTexture2D::isFreeStatus() const {
  return _nTextrue2DStatus.load() != TS_OK || getName() == 0;
}

bool ZrTexture2D::isStatusOK() const { return _nTextrue2DStatus.load() == TS_OK && getName() != 0; }

void ZrTexture2D::setTexturePath(const std::string& path) { _strPathTexture = path; }

void ZrTexture2D::doCallLoadFun() {}

void ZrTexture2D::doLoadErrorStatus() { _nTextrue2DStatus = TS_Error; }

bool ZrTexture2D::isMemoryZip() const { return _pszZipBuffer != nullptr; }

void ZrTexture2D::doDone() {}

void ZrTexture2D::setZipData(unsigned char* buffer, uint32_t length, bool isPvrccz, bool copy) {
  deleteZipData();
  _bZipPvrccz = isPvrccz;
  if (!buffer) return;
  if (!copy) {
    _pszZipBuffer.reset(buffer);
    _nZipBufferLen = length;
    return;
  }
  // A failed allocation gives null here instead of throwing; the old buffer is gone by then and
  // the length is 0, so nothing counts as kept.
  _pszZipBuffer.reset(new (std::nothrow) unsigned char[length]);
  if (!_pszZipBuffer) {
    android::log_print(android::LogPriority::Error, "ZrTexture2D",
                       "setZipData: no memory for %u bytes of %s", length, _strName.c_str());
    return;
  }
  std::memcpy(_pszZipBuffer.get(), buffer, length);
  _nZipBufferLen = length;
}

void ZrTexture2D::deleteZipData() {
  _pszZipBuffer.reset();
  _nZipBufferLen = 0;
}

void ZrTexture2D::setWidthHeight(uint32_t w, uint32_t h, uint32_t pixelW, uint32_t pixelH) {
  setPixelSize(static_cast<int>(pixelW), static_cast<int>(pixelH));
  setContentSize(engine::Size(static_cast<float>(w), static_cast<float>(h)));
  // A 100 x 60 picture on a 128 x 64 texture gives 0.78125 and 0.9375; a zero pixel size gives 0
  // instead of a division by zero.
  setMaxS(pixelW ? static_cast<float>(w) / static_cast<float>(pixelW) : 0);
  setMaxT(pixelH ? static_cast<float>(h) / static_cast<float>(pixelH) : 0);
}
