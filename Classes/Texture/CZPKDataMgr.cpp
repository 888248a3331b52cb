// A package is asked whether it is in use only outside the list's mutex.
#include "Texture/CZPKDataMgr.h"

CZPKDataMgr* CZPKDataMgr::hInstance() {
  static CZPKDataMgr* manager = new CZPKDataMgr;  // outlives every package, at exit too
  return manager;
}

void CZPKDataMgr::addZPKData(const ZPKReleasable* package) {
  std::lock_guard<std::mutex> lock(_mutex);
  _mapZPKData.erase(package->getZPKIndex());
}

void CZPKDataMgr::freeZPKData(ZPKReleasable* package) {
  // Asked before the lock is taken, as the answer may need the package's own lock.
  if (package->isTexture2DUsed()) return;
  std::lock_guard<std::mutex> lock(_mutex);
  _mapZPKData[package->getZPKIndex()] = {package, kWaitSeconds};
}

std::vector<ZPKReleasable*> CZPKDataMgr::takeDue() {
  std::vector<ZPKReleasable*> due;
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto it = _mapZPKData.begin(); it != _mapZPKData.end();) {
    it->second.waitTime -= 1.0f;
    // Zero still waits: an entry of 10 stands at 0 after ten ticks and leaves at -1 on the
    // eleventh.
    if (it->second.waitTime >= 0) {
      ++it;
      continue;
    }
    due.push_back(it->second.package);
    it = _mapZPKData.erase(it);
  }
  return due;
}

void CZPKDataMgr::update(float dt) {
  _fTime += dt;
  if (_fTime < 1.0f) return;
  // The rest is dropped, not carried over: a single frame of 2.5 seconds counts as one tick.
  _fTime = 0;
  for (ZPKReleasable* package : takeDue()) {
    // Asked again because a page may have come into use since the package was entered. Such a
    // package just leaves the list until freeZPKData() enters it anew.
    if (!package->isTexture2DUsed()) package->releaseTextrue2D();
  }
}
