// The animation cache: owner of the loader threads and the animation tables,
// the way to the resource index and the mini maps, and keeper of the
// selected server's id (which the custom resource folder, the package paths
// and the per-server updates use).
//
// The loader threads: 2 decode threads take work stages from one first-in
// first-out queue; 4 download threads take download stages from two queues,
// the first (picture packages, sound files) always served before the second
// (map chunks, mini maps); paint stages are posted to the engine's main
// thread and run at the start of a later frame, in posting order. Threads
// sleep on their group's condition variable while their queues are empty
// and pause 1 ms between jobs. The queues hold plain pointers and own no
// job. SetThreadEnd() ends the threads for good: a running job finishes
// (a download under way is aborted and fails), queued and later jobs never
// run, posted paint stages still do.
//
// The lookups by picture name, the custom resource index and the mini maps
// pass through to the package index the host registers
// (GameLogic/PackageIndexSource.h). The animation tables give each
// animation's frame time and add kind, from the game data's table
// "Animation" and from the public file "DB\Animation.db" in the writable
// folder (read as the file Animation.db of the folder DB, as every table
// path is read); they are read and used on the main thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Base/c_safe_list.h"
#include "Base/c_thread.h"
#include "Texture/CThreadInstance.h"
#include "platform/engine/nodes/Node.h"

class CMiniMapAsyn;
class CZPKDataElement;
class ZrSpriteFrame;
class ZrTexture2D;

// One animation of the animation tables.
struct stuCustomAnimation {
  std::string name;
  int time = 0;   // frame time, milliseconds
  int nKind = 0;  // the animation node's add kind (column "kindadd")
};

class ZrAnimationCache : public engine::Node, public CThreadQueues {
 public:
  static constexpr int kDecodeThreads = 2;
  static constexpr int kDownloadThreads = 4;

  // The one cache of the process, created on first use.
  static ZrAnimationCache* getInstance();

  ZrAnimationCache();
  ~ZrAnimationCache() override;
  ZrAnimationCache(const ZrAnimationCache&) = delete;
  ZrAnimationCache& operator=(const ZrAnimationCache&) = delete;

  // The node's set-up, then the loader threads (unless they exist or were
  // ended) and the zip pool's idle release each frame; true.
  bool init() override;

  // A job's work stage, on a decode thread. `name` only labels the job.
  void addThreadInstance(const std::string& name, CThreadInstance* job) override;
  // A job's download stage, in the first queue when `first`, else the second.
  void addThreadDownLoadZPK(const std::string& name, CThreadInstance* job, bool first) override;
  // A job's paint stage, on the main thread in a later frame.
  void addThreadPaintInstance(CThreadInstance* job) override;
  // The next download job: the first queue's first, else the second's; none
  // when both are empty.
  CThreadInstance* getDownLoadThread();
  // No job waits in the decode or the download queues (one may still run).
  bool queuesEmpty();

  // Ends the loader threads for good; true.
  bool SetThreadEnd();
  // The thread-ending part: wake every thread, join and drop them.
  void stop();

  // The package index's lookups (see PackageIndexSource.h).
  CZPKDataElement* searchZPKDataElement(const std::string& name, bool create);
  // How every widget and sprite obtains a picture.
  ZrSpriteFrame* createSpriteFrameZPK(const std::string& name);
  // The update scene's work stage reads the chosen server's resource index.
  bool loadDBResourceCustomDB();
  CMiniMapAsyn* getMiniMap(const std::string& mapId);
  void removeImageMemory(ZrTexture2D* texture);

  // Reload the game table and the public table: a later row of the same
  // animation number replaces an earlier one.
  void readDB();
  void readDBPublic();
  // The animation from the game table, else from the public table, else
  // none. The text form reads the text's leading digits as the number.
  const stuCustomAnimation* GetAnimationTime(int64_t number) const;
  const stuCustomAnimation* GetAnimationTime(const std::string& text) const;

  // A server id is decimal digits only, at most 9 of them, and at least 1:
  // it becomes a folder name and a number, so nothing else is accepted.
  static bool isValidServerID(const std::string& text);

  // Stores the id when it is valid; otherwise keeps the old one.
  void setServerID(const std::string& text);
  // The stored id; empty until one was set.
  std::string getServerID() const;

 private:
  using ThreadList = c_safe_list<std::unique_ptr<c_thread>>;

  static void* decodeLoop(c_thread* thread);
  static void* downloadLoop(c_thread* thread);
  static void wakeDecode(c_thread* thread);
  static void wakeDownload(c_thread* thread);
  static void startThreads(ThreadList& threads, int count, c_thread::thread_cb loop,
                           c_thread::wakeup_cb wake, ZrAnimationCache* cache);
  static void joinThreads(ThreadList& threads);
  static CThreadInstance* popFront(c_safe_list<CThreadInstance*>& queue);
  bool refuse(const char* what, const CThreadInstance* job) const;
  bool ended() const { return b_EndThread.load(); }
  using AnimationTable = std::map<int64_t, stuCustomAnimation>;  // main thread only
  static void readAnimations(AnimationTable& table, const std::string& name, bool bAbsolute);
  static const stuCustomAnimation* findAnimation(const AnimationTable& table, int64_t number);

  AnimationTable _mapAnimationTime;
  AnimationTable _mapAnimationTimePublic;
  std::atomic<bool> b_EndThread{false};
  c_safe_list<CThreadInstance*> _vecThreadInstance;
  c_safe_list<CThreadInstance*> _vecThreadDownLoadInstance;
  c_safe_list<CThreadInstance*> _vecThreadDownMapLoadInstance;
  mutable std::mutex m_mutexServer;  // loader threads read the id too
  std::string _strServerID;
  ThreadList _vec_thread_decode;
  std::mutex _decodeMutex;
  std::condition_variable _cv_decode;
  ThreadList _vec_thread_download;
  std::mutex _downloadMutex;
  std::condition_variable _cv_download;
};
