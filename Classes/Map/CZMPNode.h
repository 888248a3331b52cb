// One background chunk of a map: a node with a sprite over the chunk's
// texture, placed by the map node, and a staged loader job that finds the
// chunk's file in the terrain's cache folder, checks it, downloads it when
// it is missing, short or stale (at most three downloads per load), decodes
// it on a decode thread and uploads it on the main thread.
//
// Chunk file: 4 name bytes, the MD5 text of the map data (zero-terminated
// within its 64 bytes), then a ".pvr.ccz" container whose first three
// bytes are set to "CCZ" before decoding. A file shorter than the head and
// the container's 16-byte head is deleted and fetched again, as a stale one.
//
// Load status: 0 idle (free for reuse), 1 a download is queued, 100 a
// decode is queued. Every chain of stages ends with 0, failures included.
// The stages run on loader threads and tell a node freed meanwhile by its
// free token, which freeNode changes; they read only what loadZMP set
// before the chain began, never the map node. While a chain is queued or
// running the node holds a reference on itself (Map/StageHold.h), so it
// outlives its stages. Downloads of one chunk file run one at a time; a
// download stage that finds the file fetched meanwhile decodes it instead.
#pragma once

#include <atomic>
#include <string>

#include "Base/CCMapPoint.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/MapPictureFile.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/nodes/Node.h"

class CCTMXTiledMapFast;
class ZrImage;
class ZrSprite;
class ZrTexture2D;

class CZMPNode : public engine::Node, public CThreadInstance {
 public:
  // The default chunk size in pixels.
  static constexpr float gMapNodeDistance = 1024.0f;
  static constexpr size_t kHeadSize = kMapPictureHead;
  static constexpr size_t kShortestFile = kHeadSize + 16;
  static constexpr int kMaxDownloads = 3;

  CZMPNode();
  ~CZMPNode() override;

  void setVisible(bool visible) override;
  void update(float) override {}

  // Points the node at chunk (col, row) of the map and starts loading it;
  // the kind is the map's and is not used.
  void loadZMP(int col, int row, int kind, const CCTMXTiledMapFast* parent);
  // Starts the load of the current chunk when the node is idle.
  void loadTexture();
  // Hides the node, gives its texture memory back and takes it from its
  // parent; the texture object stays for the next load.
  void freeNode();
  bool isFree() const { return _nLoadStatus.load() == 0; }

  bool doThreadWork() override;
  bool doThreadDownLoad() override;
  bool doThreadPaint() override;
  virtual bool isDoThreadEnd() { return true; }

  // The mini map's sprite on the same texture, placed at the node's
  // position; null when there is none.
  ZrSprite* getMiniSprite();
  void freeMiniSprite();

  int getLoadStatus() const { return _nLoadStatus.load(); }
  const CCMapPoint& getMapPos() const { return _mapPos; }
  const std::string& getImageName() const { return _ImageName; }
  const std::string& getPathFull() const { return _strPathFull; }
  ZrTexture2D* getTexture() const { return _pTexture2D; }
  ZrSprite* getSprite() const { return _pSprite; }
  // Downloads since the last loadZMP.
  int getDownLoadCount() const { return _nDonwLoadCount.load(); }

 private:
  bool isFreed() const { return _nLoadToken.load() != _nFreeToken.load(); }
  void queueDecode();
  void queueDownload();
  // Ends the chain: idle, and the node's hold given back.
  bool endChain(bool result);
  // Decodes the checked file; the chain goes on to the paint stage or ends.
  bool decodeFile();

  CCMapPoint _mapPos;
  std::string _ImageName;        // "<col>_<row>"
  ZrSprite* _pSprite = nullptr;  // a child
  std::string _strMapCopy;
  engine::Size _chunkSize;             // the map's, in pixels
  std::string _strPathFull;            // the chunk's file in the terrain's cache folder
  ZrTexture2D* _pTexture2D = nullptr;  // held for the node's life
  std::atomic<int> _nLoadStatus{0};
  ZrImage* _pImageLoad = nullptr;  // decoded, waiting for the main thread
  std::atomic<int> _nDonwLoadCount{0};
  ZrSprite* _pSpriteMini = nullptr;  // held
  std::atomic<unsigned> _nFreeToken{0};
  std::atomic<unsigned> _nLoadToken{0};  // the free token when the chain began
};
