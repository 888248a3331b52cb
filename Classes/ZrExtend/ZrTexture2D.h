// A texture that exists before its pixels do: package pages, mini maps and
// map chunks. It carries a load status, so that sprites can be built on it
// at once and draw only once the pixels are on the device (isStatusOK).
//
// A page texture is bound to its package and tells it of every retain and
// release (ZPKLinks.h); a texture without a package frees its device memory
// when its last user lets go and only its owner still holds it.
//
// Threads: page textures are made and first retained on a decode thread,
// under the package's page-texture lock; everything else runs on the main
// thread. The status is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/textures/Texture2D.h"

class ZPKPackageLink;

enum emTextureStatus : int {
  TS_OK = 0,          // nothing pending; loaded when the texture has a device name
  TS_ReadToFree = 1,  // created or marked free, pixels not loaded
  TS_Free = 2,        // pixel memory released
  TS_ReadToLoad = 3,  // a load was requested
  TS_Loading = 4,     // a load is under way
  TS_Error = 5,       // the upload failed
};

class ZrTexture2D : public engine::Texture2D {
 public:
  ZrTexture2D();
  void retain() override;
  void release() override;
  ~ZrTexture2D() override;

  virtual emTextureStatus getTextureStatus() const;
  virtual void doFreeStatus();
  // TS_OK, but only when the texture has a device name.
  virtual void doSuccesStatus();
  // On a free texture: TS_ReadToLoad, then doCallLoadFun().
  virtual void doWaitLoadStatus();
  virtual void doLoadingStatus();
  // Releases the device storage; TS_Free.
  virtual void clearMemory();
  // Not TS_OK, or no device name.
  virtual bool isFreeStatus() const;
  // TS_OK and a device name.
  virtual bool isStatusOK() const;
  virtual void setTexturePath(const std::string& path);
  virtual void doCallLoadFun();
  virtual void doLoadErrorStatus();
  virtual bool isMemoryZip() const;
  virtual void doDone();

  void doLoadCallBack() {}
  void setZPKInstance(ZPKPackageLink* package) { _pZPKData = package; }
  const std::string& getTexturePath() const { return _strPathTexture; }
  // The texture's own name (a page is named after its page file).
  void setTextureName(const std::string& name) { _strName = name; }
  const std::string& getTextureName() const { return _strName; }

  bool hasZipData() const { return isMemoryZip(); }
  // Frees a kept buffer, then keeps `length` bytes of `buffer`: a copy, or
  // the buffer itself (taken over; it must come from new[]). Null keeps
  // nothing.
  void setZipData(unsigned char* buffer, uint32_t length, bool isPvrccz, bool copy);
  void deleteZipData();

  void setNodeDraw(bool noDraw) { _bNoDraw = noDraw; }
  bool isNoDraw() const { return _bNoDraw; }
  void setOwnLoad(bool ownLoad) { _bOwnLoad = ownLoad; }
  bool getOwnLoad() const { return _bOwnLoad; }

  // Pixel size (pixelW, pixelH), content size (w, h), texture-coordinate
  // extent (w / pixelW, h / pixelH).
  void setWidthHeight(uint32_t w, uint32_t h, uint32_t pixelW, uint32_t pixelH);

 private:
  bool _bNoDraw = false;
  std::unique_ptr<unsigned char[]> _pszZipBuffer;
  uint32_t _nZipBufferLen = 0;
  bool _bZipPvrccz = false;
  bool _bOwnLoad = false;
  std::atomic<emTextureStatus> _nTextrue2DStatus{TS_OK};
  std::string _strName;
  std::string _strPathTexture;
  ZPKPackageLink* _pZPKData = nullptr;  // not owned
};
