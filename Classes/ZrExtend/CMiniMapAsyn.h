// The mini map of one map: a small picture of the whole map, kept in the
// writable folder as "map/<id>/mini.map", checked against the map's expected
// MD5 (from the map subsystem), downloaded when missing or stale, decoded
// on a decode thread, uploaded on the main thread, and handed to every
// caller that asked for it. One loader per map id lives for the process.
//
// The file: a 4-byte name field (not read), a 64-byte MD5 text of the map's
// data (zero-terminated within the field), then a CCZ container of a PVR v3
// picture whose first three bytes are not trusted: they are taken as "CCZ"
// (as far as the file has them). A file of 68 bytes or fewer counts as
// missing.
//
// Status: 0 idle, 1 a stage is queued or running, -1 failed for good. A
// stale or missing file costs at most kMaxDownloads downloads; after them,
// after one failed download or when the picture does not decode, the mini
// map stays failed and its waiting callbacks are never called. A failed
// upload leaves the loader idle, so the next loadMap tries again from the
// file. A loaded texture whose last user lets it go frees its pixels
// (ZrExtend/ZrTexture2D.h); the next loadMap decodes the file again.
//
// Threads: loadMap, the paint stage and the callbacks run on the main
// thread, the work stage on a decode thread, the download stage on a
// download thread (second queue, after pictures and sounds). The status is
// atomic; the picture passes between the stages in order, as each queues
// the next.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "Base/c_safe_list.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/MapPictureFile.h"
#include "platform/engine/nodes/Node.h"

class ZrImage;
class ZrTexture2D;

// The expected MD5 text of a map, from the map subsystem's base-map records,
// as one narrow interface the map manager registers at start-up. Until one
// is registered no map is listed, so every file counts as stale. Called
// from a decode thread.
class MapMD5Source {
 public:
  virtual ~MapMD5Source() = default;
  // Empty when the map is not listed.
  virtual std::string getMapMD5(const std::string& mapId) const = 0;
};

// Registration; none unregisters. The registered object must outlive its
// use, loader threads included.
void setMapMD5Source(const MapMD5Source* source);
const MapMD5Source& mapMD5Source();

class CMiniMapAsyn : public engine::Node, public CThreadInstance {
 public:
  using LoadCallback = std::function<void(ZrTexture2D*)>;
  static constexpr int kMaxDownloads = 3;
  static constexpr size_t kHeadSize = kMapPictureHead;

  // The loader of a map id that is a plain name; its stages are queued in
  // `queues`, which must outlive it.
  CMiniMapAsyn(const std::string& mapId, CThreadQueues& queues);
  ~CMiniMapAsyn() override;

  // Queues the callback (when given) for the picture and returns the
  // texture, loaded or not. A loaded texture calls every waiting callback
  // at once, in the order they came.
  ZrTexture2D* loadMap(LoadCallback callback);
  bool isErrorStatus() const { return _nDownLoadStatus.load() < 0; }
  int getStatus() const { return _nDownLoadStatus.load(); }
  const std::string& getUrl() const { return _url; }
  const std::string& getSavePath() const { return _save; }

  bool doThreadWork() override;
  bool doThreadPaint() override;
  bool doThreadDownLoad() override;

 private:
  void callWaiting();
  void queueWork();

  ZrTexture2D* _pTexture2D = nullptr;  // one reference, the loader's
  const std::string _strMapID;
  std::atomic<int> _nDownLoadStatus{0};
  std::string _url;
  std::string _save;
  ZrImage* _image = nullptr;  // between the work and the paint stage
  int _nDownCount = 0;        // download thread only
  c_safe_list<LoadCallback> _vecFun;
  CThreadQueues& _queues;
};
