// A background chunk's stages. The file is outside input twice over (the
// cache folder and the content server): MapPictureFile checks its head and
// its length before its body is read.
#include "Map/CZMPNode.h"

#include <condition_variable>
#include <mutex>
#include <set>

#include "GameLogic/ZrAnimationCache.h"
#include "Map/CCTMXTiledMapFast.h"
#include "Map/MapManager.h"
#include "Map/StageHold.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "ZrExtend/ZrImage.h"
#include "ZrExtend/ZrSprite.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CZMPNode";

// A loaded texture's pixel memory goes back; the texture object stays.
void giveMemoryBack(ZrTexture2D* texture) {
  if (!texture->isStatusOK()) return;
  texture->doFreeStatus();
  texture->clearMemory();
}

bool fileExists(const std::string& path) {
  return engine::FileUtils::getInstance()->isFileExist(path);
}

// One download of a chunk file at a time: a chunk freed and shown again
// while its download runs gets a second node, and two downloads of one
// file would write one temporary file together.
class FileDownloads {
 public:
  void lock(const std::string& path) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_cv.wait(lock, [&] { return !m_busy.contains(path); });
    m_busy.insert(path);
  }
  void unlock(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_busy.erase(path);
    m_cv.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::set<std::string> m_busy;
};

// Never destroyed: at exit the loader threads end in the application's
// destructor, after the statics made later than it are gone, and a
// download ending then still lets its file go.
FileDownloads& fileDownloads() {
  static FileDownloads* downloads = new FileDownloads;
  return *downloads;
}

}  // namespace

CZMPNode::CZMPNode() {
  Node::init();
  setAnchorPoint(engine::Vec2(0, 0));
  _pSpriteMini = ZrSprite::createWithTexture(nullptr);
  if (_pSpriteMini) _pSpriteMini->retain();
}

CZMPNode::~CZMPNode() {
  engine::safeRelease(_pSpriteMini);
  engine::safeRelease(_pImageLoad);
  if (_pTexture2D) {
    giveMemoryBack(_pTexture2D);
    _pTexture2D->deleteZipData();
    engine::safeRelease(_pTexture2D);
  }
}

void CZMPNode::setVisible(bool visible) { Node::setVisible(visible); }

void CZMPNode::loadZMP(int col, int row, int, const CCTMXTiledMapFast* parent) {
  _nDonwLoadCount = 0;
  _mapPos = CCMapPoint(col, row);
  _ImageName = std::to_string(col) + "_" + std::to_string(row);
  _strMapCopy = parent->getMapCopy();
  _chunkSize = parent->getMapNodeSize();
  _strPathFull = engine::FileUtils::getInstance()->getWritablePath() + "map/" + _strMapCopy + "/" +
                 _ImageName + ".map";
  setVisible(true);
  loadTexture();
}

void CZMPNode::loadTexture() {
  if (_nLoadStatus.load() != 0 || _strPathFull.empty() || _pImageLoad) return;
  if (!_pTexture2D) {
    _pTexture2D = new ZrTexture2D();
    _pTexture2D->setTextureName(_strPathFull);
    const auto width = static_cast<uint32_t>(_chunkSize.width);
    const auto height = static_cast<uint32_t>(_chunkSize.height);
    _pTexture2D->setWidthHeight(width, height, width, height);
    _pTexture2D->doFreeStatus();
    _pTexture2D->setAntiAliasTexParameters();
  }
  if (!_pSprite) {
    _pSprite = ZrSprite::createWithTexture(_pTexture2D);
    if (_pSprite) {
      addChild(_pSprite);
      _pSprite->setAnchorPoint(engine::Vec2(0, 0));
      _pSprite->setPosition(0, 0);
      _pSprite->setVisible(true);
    }
  }
  if (_pSpriteMini) _pSpriteMini->initWithTexture(_pTexture2D);
  if (_pTexture2D->isStatusOK()) return;
  _nLoadToken = _nFreeToken.load();
  holdForStages(this);
  if (fileExists(_strPathFull)) {
    queueDecode();
  } else {
    queueDownload();
  }
}

void CZMPNode::freeNode() {
  ++_nFreeToken;
  Node::setVisible(false);
  if (_pSpriteMini) _pSpriteMini->removeFromParent();
  if (_pSprite) {
    _pSprite->removeFromParent();
    _pSprite = nullptr;
  }
  if (_pSpriteMini) _pSpriteMini->clearTexture2D();
  if (_pTexture2D) giveMemoryBack(_pTexture2D);
  removeFromParent();
}

void CZMPNode::queueDecode() {
  _nLoadStatus = 100;
  ZrAnimationCache::getInstance()->addThreadInstance("_CZMPNode_Work", this);
}

void CZMPNode::queueDownload() {
  _nLoadStatus = 1;
  ZrAnimationCache::getInstance()->addThreadDownLoadZPK("_CZMPNode_", this, false);
}

bool CZMPNode::endChain(bool result) {
  _nLoadStatus = 0;
  endStages(this);
  return result;
}

bool CZMPNode::doThreadWork() {
  if (isFreed()) return endChain(false);
  if (!fileExists(_strPathFull)) {
    queueDownload();
    return true;
  }
  if (_pImageLoad) {
    ZrAnimationCache::getInstance()->addThreadPaintInstance(this);
    return true;
  }
  return decodeFile();
}

bool CZMPNode::decodeFile() {
  engine::Bytes bytes;
  const MapPictureRead read =
      readMapPicture(_strPathFull, MapManager::getInstance()->getMapMD5(_strMapCopy), &bytes);
  if (read != MapPictureRead::Read || bytes.size() < kShortestFile) {
    engine::FileUtils::getInstance()->removeFile(_strPathFull);
    queueDownload();
    return true;
  }
  auto* image = new ZrImage();
  if (!image->initWithImageData(bytes.data() + kHeadSize, bytes.size() - kHeadSize)) {
    image->release();
    return endChain(false);
  }
  _pImageLoad = image;
  ZrAnimationCache::getInstance()->addThreadPaintInstance(this);
  return true;
}

bool CZMPNode::doThreadDownLoad() {
  fileDownloads().lock(_strPathFull);
  // Another node of the chunk may have fetched it meanwhile.
  const bool fetched = fileExists(_strPathFull);
  bool downloaded = false;
  std::string url;
  if (!fetched && _nDonwLoadCount.load() < kMaxDownloads) {
    ++_nDonwLoadCount;
    const DownloadSettings settings = getDownloadSettings();
    url = settings.contentServer + "public/GameMapBase/phoneetc2/" + _strMapCopy + "/" +
          _ImageName + ".pvr.ccz";
    CDownloader downloader;
    downloaded = downloader.DownFile(url.c_str(), _strPathFull.c_str(), settings.pageFileCap());
  }
  fileDownloads().unlock(_strPathFull);
  if (fetched || downloaded) {
    queueDecode();
    return true;
  }
  if (url.empty()) return endChain(false);
  android::log_print(android::LogPriority::Error, kTag,
                     "DownMapBase CMiniMapAsyn download error[%s][%s]", url.c_str(),
                     _strPathFull.c_str());
  // Idle again, so the node is reused rather than kept out of use for good.
  return endChain(true);
}

bool CZMPNode::doThreadPaint() {
  bool painted = false;
  if (_pImageLoad && isVisible() && !isFreed() && _pTexture2D && !_pTexture2D->isStatusOK()) {
    if (_pTexture2D->initWithImage(_pImageLoad)) {
      _pTexture2D->doSuccesStatus();
    } else {
      _pTexture2D->doLoadErrorStatus();
    }
    painted = true;
  }
  engine::safeRelease(_pImageLoad);
  return endChain(painted);
}

ZrSprite* CZMPNode::getMiniSprite() {
  if (_pSpriteMini) _pSpriteMini->setPosition(getPosition());
  return _pSpriteMini;
}

void CZMPNode::freeMiniSprite() {
  if (_pSpriteMini) _pSpriteMini->removeFromParent();
}
