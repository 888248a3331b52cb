// One resource package in memory: where its file lives, its download when
// the file is missing or stale, the decode of its pages on a decode thread,
// their upload as page textures on the main thread, and the pictures
// (elements) asked for so far. Its record in the resource index says which
// pages it has, their sizes and the expected MD5 value.
//
// A load is staged (Texture/CThreadInstance.h): doWork queues a download
// when the file is missing, else a decode; a decode whose file does not
// match the index, or whose pages do not decode, treats the file as stale
// and downloads it again, at most kMaxStaleDownloads times per package and
// process, after which the package is in error; a package of the server's
// own (custom) resources is never downloaded, so such a failure puts it in
// error at once. A failed download puts the package in error for the rest
// of the process, without retry. A decode ends by posting the paint stage,
// which uploads every page and leaves the package free again.
//
// Use: a page is in use while its texture has more references than its
// sprite frames + 2 (the texture's own and the package's); the package is in
// use while any page is. A package let go by its last user waits on the
// release list (Texture/CZPKDataMgr.h) and then frees its pages' pixel
// memory; the next request loads them again from the file, reusing the
// reader's tables and key.
//
// Threads: the state is atomic. doWork, the elements, the paint stage and
// the texture notices run on the main thread, the decode stage on a decode
// thread, the download stage on a download thread; each stage starts only
// from the state the one before set, under its own lock. A stage lock may
// be held while a map's lock is taken, and the page-texture lock while the
// image lock is taken, never the reverse; the release list's mutex may be
// taken under the page-texture lock.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "Base/c_safe_map.h"
#include "DB/ResourceIndexRecords.h"
#include "Texture/CTPLoad.h"
#include "Texture/CThreadInstance.h"
#include "Texture/CZPKDataMgr.h"
#include "ZrExtend/ZPKLinks.h"
#include "platform/engine/base/Ref.h"

class CZPKDataElement;
class HeadZPK;
class ZrImage;

enum EM_ZPK_STAUS : int {
  ZPS_ERROR = -1,  // never left: the package stays unloaded for the process
  ZPS_FREE = 0,
  ZPS_TO_WORK = 1,
  ZPS_WORK = 2,
  ZPS_TO_PAINT = 3,
  ZPS_PAINT = 4,
  ZPS_TO_DOWN = 5,
  ZPS_DOWN = 6,
};

class CZPKData : public engine::Ref,
                 public CThreadInstance,
                 public ZPKPackageLink,
                 public ZPKReleasable {
 public:
  static constexpr int kPages = 256;
  static constexpr int kMaxStaleDownloads = 2;

  // A package of the index's record; `index` owns it and queues its stages.
  CZPKData(HeadZPK* index, stuZPKDBSaveResMD5* record);
  ~CZPKData() override;
  CZPKData(const CZPKData&) = delete;
  CZPKData& operator=(const CZPKData&) = delete;

  // Starts a load: only while the package is free, and only when `force` is
  // set or no load is pending; nothing when every page is loaded.
  void doWork(bool force);
  // True when the package has page textures and all are loaded.
  bool isStatusOK();
  EM_ZPK_STAUS getStatus() const { return _ysStatus.load(); }

  // The page's texture, made on first request when the index lists the
  // page; none (now and later) for a page it does not list. With `work`, a
  // free texture starts the package's load.
  ZrTexture2D* getPublicTexture2D(int page, bool work);
  // The page's decoded image between the decode and the paint stage, made
  // empty on first request.
  ZrImage* getPublicTexture2DImage(int page);
  // Deletes the decoded images.
  void releaseMemory();

  // The element of a picture of this package, made on first request; the
  // package owns it.
  CZPKDataElement* newZPKDataElement(stuZPKFramesData* frame);
  // The file to read (`read`) or download into: the writable folder's
  // "resource1/<number>.zpk" (or, to read, the packaged copy when the
  // writable one is missing), or for a custom package the server's
  // "Custom/<id>/Resource/<number>.zpk".
  std::string getCustomPath(bool read) const;

  // Counters kept for the actors that preload packages; the release logic
  // does not read them.
  void done(int n) { _nDone += n; }
  void doFreeWork() { --_nDone; }
  void doneMemory() { ++_nDoneMemory; }
  void freeMemory() { --_nDoneMemory; }
  int getDone() const { return _nDone; }

  // The texture notices (ZrExtend/ZPKLinks.h).
  void addZrTexture2D(ZrTexture2D* texture) override;
  void removeZrTexture2D(ZrTexture2D* texture) override;
  // The release list's view.
  int getZPKIndex() const override { return _nZPKIndex; }
  bool isTexture2DUsed() override;
  void releaseTextrue2D() override;

  // The stages.
  bool doThreadWork() override;
  bool doThreadPaint() override;
  bool doThreadDownLoad() override;

  // For the elements: whether the frame records were read, a copy of one
  // record (false when the package has none of that name), and one more
  // sprite frame on a page.
  bool isInitFrameRead() const { return _bInitInfo.load(); }
  bool getFrameInfo(int64_t name, stuFramesRead& out);
  void addSpriteFrameCount(int page);

  HeadZPK* getIndex() const { return _headzpk; }
  const stuZPKDBSaveResMD5* getRecord() const { return _pZPKRes; }
  int64_t getFolderINT64() const { return _llFolder; }
  const std::string& getFolder() const { return _folder; }
  const std::string& getFullPath() const { return _fullpath; }

 private:
  bool isCustom() const { return _pZPKRes->_bCustom; }
  bool isEnciphered() const { return _pZPKRes->pMD5->tick; }
  // The file is stale: downloaded again within the bound, else the package
  // is in error. Under _mutexThread.
  void downloadAgain(const char* why);
  bool readPages();
  std::string downloadAddress() const;
  void queueDecode();

  std::array<uint32_t, kPages> _nArraySpriteFrameCount{};    // main thread
  c_safe_map<int64_t, CZPKDataElement*> _mapZPKNameElement;  // each held once
  c_safe_map<int, ZrTexture2D*> _mapPublicTexture2D;         // none for an unlisted page
  c_safe_map<int, ZrImage*> _mapBufferTexture2D;             // each held once
  std::mutex _mutex;                                         // the start of a load
  std::mutex _mutexThread;                                   // the decode stage
  std::mutex _mutexDown;                                     // the download stage
  int _nDoneMemory = 0;
  int _nDone = 0;
  stuZPKDBSaveResMD5* _pZPKRes;
  std::unique_ptr<CTPLoad> _pTPLoad;  // decode thread, under _mutexThread
  HeadZPK* _headzpk;
  int64_t _llFolder;
  std::string _folder;
  std::string _fullpath;
  std::string _fullpathPackage;
  std::string _fullpathCustom;
  std::atomic<EM_ZPK_STAUS> _ysStatus{ZPS_FREE};
  std::atomic<bool> _bLoading{false};
  int _nZPKIndex;
  int _nDownCount = 0;  // under _mutexThread
  std::atomic<bool> _bInitInfo{false};
  c_safe_map<int64_t, std::unique_ptr<stuFramesRead>> _mapFrameInfo;
};
