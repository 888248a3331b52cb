// The package's stages and its use test. The decode stage reads the file
// through the package's reader, which keeps the tables and the page key
// between loads; a stale file drops the reader, so the downloaded one is
// read, checked and parsed afresh.
#include "ZrExtend/CZPKData.h"

#include <cinttypes>
#include <cstdio>
#include <utility>
#include <vector>

#include "DB/CustomFolderSource.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "Texture/ZPKFormat.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/HeadZPK.h"
#include "ZrExtend/ZrImage.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CZPKData";

std::atomic<int> gZPKIndex{0};

template <class Map>
std::lock_guard<Map> locked(Map& map) {
  return std::lock_guard<Map>(map);
}

}  // namespace

CZPKData::CZPKData(HeadZPK* index, stuZPKDBSaveResMD5* record)
    : _pZPKRes(record),
      _headzpk(index),
      _llFolder(record->pMD5->llFolder),
      _folder(std::to_string(_llFolder)),
      _nZPKIndex(gZPKIndex++) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string writable = files->getWritablePath();
  const std::string relative = "resource1/" + _folder + ".zpk";
  _fullpath = writable + relative;
  _fullpathPackage = files->fullPathForFilename(relative);
  if (_fullpathPackage == _fullpath) _fullpathPackage.clear();
  if (isCustom()) {
    _fullpathCustom = writable + "Custom/" + std::to_string(customFolderSource().getCustomID()) +
                      "/Resource/" + _folder + ".zpk";
  }
}

// The elements go first: their frames hold references on the pages. The
// pages are unbound before they are let go, so that nothing reaches back.
CZPKData::~CZPKData() {
  for (auto& [name, element] : _mapZPKNameElement) element->release();
  _mapZPKNameElement.clear();
  releaseMemory();
  for (auto& [page, texture] : _mapPublicTexture2D) {
    if (!texture) continue;
    texture->setZPKInstance(nullptr);
    texture->release();
    texture->release();
  }
  _mapPublicTexture2D.clear();
  CZPKDataMgr::hInstance()->addZPKData(this);
}

void CZPKData::doWork(bool force) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (_ysStatus != ZPS_FREE || (!force && _bLoading)) return;
  if (isStatusOK()) return;
  _bLoading = true;
  if (isCustom() || engine::FileUtils::getInstance()->isFileExist(getCustomPath(true))) {
    queueDecode();
    return;
  }
  _ysStatus = ZPS_TO_DOWN;
  _headzpk->queues().addThreadDownLoadZPK("_ZPK_DATA_DOWN_" + _folder, this, true);
}

void CZPKData::queueDecode() {
  _ysStatus = ZPS_TO_WORK;
  _headzpk->queues().addThreadInstance("_ZPK_DATA_WORK_" + _folder, this);
}

bool CZPKData::isStatusOK() {
  auto lock = locked(_mapPublicTexture2D);
  bool any = false;
  for (const auto& [page, texture] : _mapPublicTexture2D) {
    if (!texture) continue;
    if (!texture->isStatusOK()) return false;
    any = true;
  }
  return any;
}

ZrTexture2D* CZPKData::getPublicTexture2D(int page, bool work) {
  ZrTexture2D* texture = nullptr;
  {
    auto lock = locked(_mapPublicTexture2D);
    auto found = _mapPublicTexture2D.find(page);
    if (found != _mapPublicTexture2D.end()) {
      texture = found->second;
    } else {
      auto listed = _pZPKRes->mapZPKMetaData.find(page);
      if (listed != _pZPKRes->mapZPKMetaData.end()) {
        const stuMetaData& size = *listed->second->framedata;
        texture = new ZrTexture2D;
        texture->setZPKInstance(this);
        char name[64];
        std::snprintf(name, sizeof name, "-%d.pvr.ccz", page);
        texture->setTextureName(engine::FileUtils::getInstance()->getWritablePath() + "resource1/" +
                                _folder + name);
        texture->doFreeStatus();
        texture->setWidthHeight(uint32_t(size.sizeW), uint32_t(size.sizeH), uint32_t(size.sizeW),
                                uint32_t(size.sizeH));
        texture->retain();
      }
      _mapPublicTexture2D[page] = texture;
    }
  }
  if (work && texture && texture->isFreeStatus()) doWork(false);
  return texture;
}

ZrImage* CZPKData::getPublicTexture2DImage(int page) {
  auto lock = locked(_mapBufferTexture2D);
  ZrImage*& image = _mapBufferTexture2D[page];
  if (!image) image = new ZrImage;
  return image;
}

void CZPKData::releaseMemory() {
  auto lock = locked(_mapBufferTexture2D);
  for (auto& [page, image] : _mapBufferTexture2D) image->release();
  _mapBufferTexture2D.clear();
}

CZPKDataElement* CZPKData::newZPKDataElement(stuZPKFramesData* frame) {
  const int64_t name = frame->saveFramedata->llName;
  auto lock = locked(_mapZPKNameElement);
  CZPKDataElement*& element = _mapZPKNameElement[name];
  if (!element) element = new CZPKDataElement(this, frame);
  return element;
}

std::string CZPKData::getCustomPath(bool read) const {
  if (isCustom()) return _fullpathCustom;
  if (!read || _fullpathPackage.empty()) return _fullpath;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (!files->isFileExist(_fullpath) && files->isFileExist(_fullpathPackage))
    return _fullpathPackage;
  return _fullpath;
}

void CZPKData::addZrTexture2D(ZrTexture2D*) { CZPKDataMgr::hInstance()->addZPKData(this); }

void CZPKData::removeZrTexture2D(ZrTexture2D*) {
  if (!isTexture2DUsed()) CZPKDataMgr::hInstance()->freeZPKData(this);
}

bool CZPKData::isTexture2DUsed() {
  auto lock = locked(_mapPublicTexture2D);
  for (const auto& [page, texture] : _mapPublicTexture2D) {
    if (texture && texture->getReferenceCount() > _nArraySpriteFrameCount[size_t(page)] + 2)
      return true;
  }
  return false;
}

void CZPKData::releaseTextrue2D() {
  if (isTexture2DUsed()) return;
  auto lock = locked(_mapPublicTexture2D);
  for (auto& [page, texture] : _mapPublicTexture2D) {
    if (texture && texture->isStatusOK()) texture->clearMemory();
  }
}

void CZPKData::addSpriteFrameCount(int page) {
  if (page >= 0 && page < kPages) ++_nArraySpriteFrameCount[size_t(page)];
}

bool CZPKData::getFrameInfo(int64_t name, stuFramesRead& out) {
  auto lock = locked(_mapFrameInfo);
  auto found = _mapFrameInfo.find(name);
  if (found == _mapFrameInfo.end()) return false;
  out = *found->second;
  return true;
}

void CZPKData::downloadAgain(const char* why) {
  _pTPLoad.reset();
  releaseMemory();
  const std::string path = getCustomPath(true);
  if (isCustom() || _nDownCount >= kMaxStaleDownloads) {
    android::log_print(android::LogPriority::Error, kTag, "%s: %s; it stays unloaded", path.c_str(),
                       why);
    _ysStatus = ZPS_ERROR;
    return;
  }
  ++_nDownCount;
  android::log_print(android::LogPriority::Warn, kTag, "%s: %s; downloading it again", path.c_str(),
                     why);
  _ysStatus = ZPS_TO_DOWN;
  _headzpk->queues().addThreadDownLoadZPK("_ZPK_DATA_DOWN_" + _folder, this, true);
}

bool CZPKData::doThreadWork() {
  std::lock_guard<std::mutex> lock(_mutexThread);
  EM_ZPK_STAUS expected = ZPS_TO_WORK;
  if (!_ysStatus.compare_exchange_strong(expected, ZPS_WORK)) return false;
  if (isStatusOK()) {
    _bLoading = false;
    _ysStatus = ZPS_FREE;
    return true;
  }
  const std::string path = getCustomPath(true);
  if (_pTPLoad) {
    _pTPLoad->readFile(path);
  } else {
    _pTPLoad = std::make_unique<CTPLoad>();
    _pTPLoad->readFile(path);
    _pTPLoad->readHead();
    if (_pTPLoad->md5() != _pZPKRes->pMD5->llMD5 && !isCustom()) {
      downloadAgain("the file does not match the index");
      return true;
    }
    if (isEnciphered() || isCustom()) _pTPLoad->setKey(packageKeyText(_llFolder, _pTPLoad->md5()));
    _pTPLoad->initPolygonCCZ();
    if (!_bInitInfo) {
      auto readLock = locked(_pTPLoad->getlist());
      auto ownLock = locked(_mapFrameInfo);
      _mapFrameInfo.clear();
      _mapFrameInfo.swap(_pTPLoad->getlist());
      _bInitInfo = true;
    }
  }
  _pTPLoad->initInflateCCZ();
  if (!readPages()) {
    downloadAgain("a page does not decode");
    return true;
  }
  _pTPLoad->clear();
  _ysStatus = ZPS_TO_PAINT;
  _headzpk->queues().addThreadPaintInstance(this);
  return true;
}

// Every listed page gets its texture and, unless it holds data from an
// earlier pass, the reader's inflated page; false at the first that fails.
bool CZPKData::readPages() {
  for (const auto& [page, entry] : _pZPKRes->mapZPKMetaData) {
    getPublicTexture2D(page, false);
    ZrImage* image = getPublicTexture2DImage(page);
    if (image->getData()) continue;
    ccZipMemory* inflated = _pTPLoad->searhZipMemory(uint32_t(page));
    if (!inflated || !inflated->_pszData) return false;
    const ssize_t length = inflated->_zipSize;
    if (!image->initPvr3WithImageUnzipData(
            ZrImage::UnzipBuffer(std::exchange(inflated->_pszData, nullptr)), length))
      return false;
  }
  return true;
}

bool CZPKData::doThreadPaint() {
  EM_ZPK_STAUS expected = ZPS_TO_PAINT;
  if (!_ysStatus.compare_exchange_strong(expected, ZPS_PAINT)) return false;
  std::vector<ZrTexture2D*> painted;
  bool failed = false;
  {
    auto textures = locked(_mapPublicTexture2D);
    auto images = locked(_mapBufferTexture2D);
    for (auto& [page, texture] : _mapPublicTexture2D) {
      if (!texture || texture->isStatusOK()) continue;
      auto image = _mapBufferTexture2D.find(page);
      if (image != _mapBufferTexture2D.end() && texture->initWithImage(image->second)) {
        painted.push_back(texture);
        continue;
      }
      texture->doLoadErrorStatus();
      failed = true;
      android::log_print(android::LogPriority::Error, kTag, "CZPKData::doThreadPaint error[%s]",
                         _fullpath.c_str());
    }
  }
  if (!failed) {
    for (ZrTexture2D* texture : painted) texture->doSuccesStatus();
  }
  releaseMemory();
  _bLoading = false;
  _ysStatus = ZPS_FREE;
  return true;
}

std::string CZPKData::downloadAddress() const {
  const std::string base = getDownloadSettings().contentServer;
  if (!isEnciphered()) return base + "public/phone/resource1/" + _folder + ".mpk";
  char tail[128];
  std::snprintf(tail, sizeof tail,
                "public/resource/windows/resource2/%" PRId64 "/%" PRId64 "/%" PRIX64 ".zpk",
                _pZPKRes->key->dbkey->key, _llFolder, static_cast<uint64_t>(_pZPKRes->pMD5->llMD5));
  return base + tail;
}

bool CZPKData::doThreadDownLoad() {
  std::lock_guard<std::mutex> lock(_mutexDown);
  EM_ZPK_STAUS expected = ZPS_TO_DOWN;
  if (!_ysStatus.compare_exchange_strong(expected, ZPS_DOWN)) return false;
  const std::string url = downloadAddress();
  const std::string target = getCustomPath(false);
  const uint32_t pages = _pZPKRes && _pZPKRes->pMD5 ? _pZPKRes->pMD5->count : 1;
  if (CDownloader().DownFile(url.c_str(), target.c_str(),
                             getDownloadSettings().pageFileCap(pages))) {
    queueDecode();
    return true;
  }
  android::log_print(android::LogPriority::Error, kTag, "download error[%s][%s]", url.c_str(),
                     target.c_str());
  _ysStatus = ZPS_ERROR;
  return false;
}
