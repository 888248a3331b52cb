// The MD5 of the local file is compared as text, byte for byte, with the
// map's expected one; the picture is read by the engine's general loader,
// which inflates the container and reads the PVR v3 page in it.
#include "ZrExtend/CMiniMapAsyn.h"


#include "Base/MissingSource.h"
#include "Texture/CDownloader.h"
#include "Texture/DownloadSettings.h"
#include "ZrExtend/ZrImage.h"
#include "ZrExtend/ZrTexture2D.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"

namespace {

constexpr const char* kTag = "CMiniMapAsyn";

class NoMapMD5 : public MapMD5Source {
 public:
  std::string getMapMD5(const std::string&) const override { return {}; }
};

std::atomic<const MapMD5Source*> g_mapMD5{nullptr};

MissingSource g_missingMD5("MapMD5Source", "no map is listed: every mini map is stale");

}  // namespace

void setMapMD5Source(const MapMD5Source* source) {
  g_mapMD5 = source;
  g_missingMD5.rearm();
}

const MapMD5Source& mapMD5Source() {
  static const NoMapMD5 none;
  if (const MapMD5Source* source = g_mapMD5) return *source;
  g_missingMD5.note();
  return none;
}

CMiniMapAsyn::CMiniMapAsyn(const std::string& mapId, CThreadQueues& queues)
    : _strMapID(mapId),
      _url(getDownloadSettings().contentServer + "public/GameMapBase/phoneetc2/" + mapId +
           "/mini.pvr.ccz"),
      _save(engine::FileUtils::getInstance()->getWritablePath() + "map/" + mapId + "/mini.map"),
      _queues(queues) {}

CMiniMapAsyn::~CMiniMapAsyn() {
  engine::safeRelease(_image);
  engine::safeRelease(_pTexture2D);
  std::lock_guard<c_safe_list<LoadCallback>> lock(_vecFun);
  _vecFun.clear();
}

ZrTexture2D* CMiniMapAsyn::loadMap(LoadCallback callback) {
  if (callback) {
    std::lock_guard<c_safe_list<LoadCallback>> lock(_vecFun);
    _vecFun.push_back(std::move(callback));
  }
  if (!_pTexture2D) {
    _pTexture2D = new ZrTexture2D;
    _pTexture2D->doFreeStatus();
    _pTexture2D->setTexturePath(_save);
  }
  if (_pTexture2D->isStatusOK()) {
    callWaiting();
    return _pTexture2D;
  }
  int idle = 0;
  if (_nDownLoadStatus.compare_exchange_strong(idle, 1)) queueWork();
  return _pTexture2D;
}

void CMiniMapAsyn::queueWork() {
  _queues.addThreadInstance("_CMiniMapAsyn_work_" + _strMapID, this);
}

// The callbacks may ask for the map again; they are taken out first.
void CMiniMapAsyn::callWaiting() {
  c_safe_list<LoadCallback> waiting;
  {
    std::lock_guard<c_safe_list<LoadCallback>> lock(_vecFun);
    waiting.swap(_vecFun);
  }
  for (const LoadCallback& callback : waiting) callback(_pTexture2D);
}

bool CMiniMapAsyn::doThreadWork() {
  if (_image) {
    _queues.addThreadPaintInstance(this);
    return true;
  }
  _nDownLoadStatus = 1;
  engine::Bytes file;
  if (readMapPicture(_save, mapMD5Source().getMapMD5(_strMapID), &file) != MapPictureRead::Read) {
    _queues.addThreadDownLoadZPK("_CMiniMapAsyn_down_" + _strMapID, this, false);
    return true;
  }
  auto* image = new ZrImage;
  if (!image->initWithImageData(file.data() + kHeadSize, file.size() - kHeadSize)) {
    android::log_print(android::LogPriority::Error, kTag, "%s: the picture does not decode",
                       _save.c_str());
    image->release();
    _nDownLoadStatus = -1;
    return true;
  }
  _image = image;
  _queues.addThreadPaintInstance(this);
  return true;
}

bool CMiniMapAsyn::doThreadDownLoad() {
  if (_nDownCount >= kMaxDownloads) {
    android::log_print(android::LogPriority::Error, kTag, "%s: still stale after %d downloads",
                       _save.c_str(), kMaxDownloads);
    _nDownLoadStatus = -1;
    return false;
  }
  ++_nDownCount;
  if (CDownloader().DownFile(_url.c_str(), _save.c_str(),
                             getDownloadSettings().maxSmallFileBytes)) {
    queueWork();
    return true;
  }
  android::log_print(android::LogPriority::Error, kTag, "CMiniMapAsyn download error[%s][%s]",
                     _url.c_str(), _save.c_str());
  _nDownLoadStatus = -1;
  return false;
}

bool CMiniMapAsyn::doThreadPaint() {
  if (_pTexture2D->isStatusOK()) {
    _nDownLoadStatus = 0;
    callWaiting();
    return true;
  }
  if (!_image) {
    _nDownLoadStatus = -1;
    return false;
  }
  const bool uploaded = _pTexture2D->initWithImage(_image);
  engine::safeRelease(_image);
  _nDownLoadStatus = 0;
  if (!uploaded) {
    _pTexture2D->doLoadErrorStatus();
    return true;
  }
  _pTexture2D->setAliasTexParameters();
  _pTexture2D->doSuccesStatus();
  callWaiting();
  return true;
}
