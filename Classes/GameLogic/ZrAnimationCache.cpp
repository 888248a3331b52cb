// The loader threads and the selected server id of the animation cache.
//
// No job is left waiting while a thread sleeps: an add appends under the
// queue's own lock and then signals under the group's wake-up mutex, and a
// thread looks at its queues under that same mutex before it waits. The
// queue locks are taken inside the wake-up mutex, never the other way, and
// no job runs under a cache lock.
#include "GameLogic/ZrAnimationCache.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "Base/StringHelpers.h"
#include "DB/DB_CMD.h"
#include "GameLogic/PackageIndexSource.h"
#include "Texture/CDownloader.h"
#include "Texture/CZipMemory.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

// These strings are handed on as they are: the tag to the log, the query and the table names to
// DB_CMD.
constexpr const char* kTag = "ZrAnimationCache";
constexpr size_t kMaxServerIDDigits = 9;  // fits an int
constexpr auto kPauseBetweenJobs = std::chrono::milliseconds(1);
constexpr const char* kAnimationQuery = "SELECT * FROM Animation";
constexpr const char* kGameAnimationTable = "Animation";
constexpr const char* kPublicAnimationFile = "DB\\Animation.db";

// Reads the cache pointer under the thread's user-data lock and gives the lock back at once, so no
// loop holds it while working. The pointer stays good without it, because the cache's destructor
// ends the threads before its members go.
ZrAnimationCache* cacheOf(c_thread* thread) {
  auto* cache = static_cast<ZrAnimationCache*>(thread->lock_user_data());
  thread->unlock_user_data();
  return cache;
}

// The list is its own lock here. The answer can be out of date as soon as it is returned, so a
// thread that acts on it still pops and copes with getting nothing.
bool holdsJob(c_safe_list<CThreadInstance*>& queue) {
  std::lock_guard<c_safe_list<CThreadInstance*>> lock(queue);
  return !queue.empty();
}

}  // namespace

ZrAnimationCache* ZrAnimationCache::getInstance() {
  static ZrAnimationCache cache;
  return &cache;
}

ZrAnimationCache::ZrAnimationCache() = default;

// The threads must end in the destructor's body: it runs before the members are destroyed, so the
// mutexes, conditions and queues the loops use still exist.
ZrAnimationCache::~ZrAnimationCache() { SetThreadEnd(); }

bool ZrAnimationCache::init() {
  if (!Node::init()) return false;
  // After the end the thread lists are empty again, so the emptiness checks below would start new
  // threads; this test prevents that. The checks themselves keep a repeated init() from doubling a
  // running group.
  if (!ended()) {
    if (_vec_thread_decode.empty()) {
      startThreads(_vec_thread_decode, kDecodeThreads, decodeLoop, wakeDecode, this);
    }
    if (_vec_thread_download.empty()) {
      startThreads(_vec_thread_download, kDownloadThreads, downloadLoop, wakeDownload, this);
    }
  }
  engine::Director::getInstance()->getScheduler()->schedule(
      [](float) { CZipMemory::sharedInstance()->update(); }, this, 0, false, "CZipMemory::update");
  return true;
}

void ZrAnimationCache::startThreads(ThreadList& threads, int count, c_thread::thread_cb loop,
                                    c_thread::wakeup_cb wake, ZrAnimationCache* cache) {
  for (int i = 0; i < count; ++i) {
    auto thread = std::make_unique<c_thread>(loop, wake, cache);
    // A thread that did not start is dropped, so a group can be smaller than asked.
    if (thread->started()) threads.push_back(std::move(thread));
  }
}

void* ZrAnimationCache::decodeLoop(c_thread* thread) {
  ZrAnimationCache* cache = cacheOf(thread);
  while (!cache->ended() && thread->is_running()) {
    {
      std::unique_lock<std::mutex> lock(cache->_decodeMutex);
      // The wait gives up the mutex while asleep and tests the condition again after each wake, so
      // a stray wake, or a job another thread took first, just sends this one back to sleep.
      cache->_cv_decode.wait(lock, [&] {
        return cache->ended() || !thread->is_running() || holdsJob(cache->_vecThreadInstance);
      });
    }
    if (cache->ended() || !thread->is_running()) break;
    // Runs until the queue is empty, without the wake-up mutex, so adds are not blocked by a long
    // job. A null here means the queue ran dry, perhaps because the other decode thread was
    // quicker.
    while (CThreadInstance* job = popFront(cache->_vecThreadInstance)) {
      job->doThreadWork();
      if (cache->ended()) return nullptr;
      std::this_thread::sleep_for(kPauseBetweenJobs);
    }
  }
  return nullptr;
}

void* ZrAnimationCache::downloadLoop(c_thread* thread) {
  ZrAnimationCache* cache = cacheOf(thread);
  // The end aborts a transfer under way, so the join never waits on a server.
  CDownloader::setThreadAbortFlag(&cache->b_EndThread);
  while (!cache->ended() && thread->is_running()) {
    {
      std::unique_lock<std::mutex> lock(cache->_downloadMutex);
      cache->_cv_download.wait(lock, [&] {
        return cache->ended() || !thread->is_running() ||
               holdsJob(cache->_vecThreadDownLoadInstance) ||
               holdsJob(cache->_vecThreadDownMapLoadInstance);
      });
    }
    if (cache->ended() || !thread->is_running()) break;
    // The choice of queue is made anew for each job, so one added to the first queue during a map
    // download is served before the next map job.
    while (CThreadInstance* job = cache->getDownLoadThread()) {
      job->doThreadDownLoad();
      if (cache->ended()) return nullptr;
      std::this_thread::sleep_for(kPauseBetweenJobs);
    }
  }
  return nullptr;
}

// Signals under the mutex so the wake cannot fall between a thread's test and its sleep and be
// lost. All are woken, as a single signal might reach another thread of the group than the one
// meant.
void ZrAnimationCache::wakeDecode(c_thread* thread) {
  ZrAnimationCache* cache = cacheOf(thread);
  std::lock_guard<std::mutex> lock(cache->_decodeMutex);
  cache->_cv_decode.notify_all();
}

void ZrAnimationCache::wakeDownload(c_thread* thread) {
  ZrAnimationCache* cache = cacheOf(thread);
  std::lock_guard<std::mutex> lock(cache->_downloadMutex);
  cache->_cv_download.notify_all();
}

// The test and the removal share one lock, so two threads cannot take the same job or pop an empty
// list. Null can stand for "empty" because refuse() keeps null jobs out.
CThreadInstance* ZrAnimationCache::popFront(c_safe_list<CThreadInstance*>& queue) {
  std::lock_guard<c_safe_list<CThreadInstance*>> lock(queue);
  if (queue.empty()) return nullptr;
  CThreadInstance* job = queue.front();
  queue.pop_front();
  return job;
}

// A null job would stay at the head of its queue and keep a thread from
// ever sleeping, so none is queued.
bool ZrAnimationCache::refuse(const char* what, const CThreadInstance* job) const {
  if (job) return false;
  android::log_print(android::LogPriority::Error, kTag, "%s: no job", what);
  return true;
}

void ZrAnimationCache::addThreadInstance(const std::string&, CThreadInstance* job) {
  if (refuse("addThreadInstance", job)) return;
  {
    std::lock_guard<c_safe_list<CThreadInstance*>> lock(_vecThreadInstance);
    _vecThreadInstance.push_back(job);
  }
  // The queue's lock is already released here; holding both would reverse the order a waiting
  // thread uses and could deadlock. If every thread is busy the signal goes nowhere, but the job
  // is still found when one drains the queue.
  std::lock_guard<std::mutex> lock(_decodeMutex);
  _cv_decode.notify_one();
}

void ZrAnimationCache::addThreadDownLoadZPK(const std::string&, CThreadInstance* job, bool first) {
  if (refuse("addThreadDownLoadZPK", job)) return;
  auto& queue = first ? _vecThreadDownLoadInstance : _vecThreadDownMapLoadInstance;
  {
    std::lock_guard<c_safe_list<CThreadInstance*>> lock(queue);
    queue.push_back(job);
  }
  std::lock_guard<std::mutex> lock(_downloadMutex);
  _cv_download.notify_one();
}

// The posted function holds only the plain pointer, so the job has to stay alive until that later
// frame has run it.
void ZrAnimationCache::addThreadPaintInstance(CThreadInstance* job) {
  if (refuse("addThreadPaintInstance", job)) return;
  engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
      [job] { job->doThreadPaint(); });
}

// With A in the first queue and M in the second, a B added to the first before A is taken gives
// the order A, B, M.
CThreadInstance* ZrAnimationCache::getDownLoadThread() {
  if (CThreadInstance* job = popFront(_vecThreadDownLoadInstance)) return job;
  return popFront(_vecThreadDownMapLoadInstance);
}

// The queues are locked one after another, not together, so a job added to a queue already looked
// at is missed.
bool ZrAnimationCache::queuesEmpty() {
  return !holdsJob(_vecThreadInstance) && !holdsJob(_vecThreadDownLoadInstance) &&
         !holdsJob(_vecThreadDownMapLoadInstance);
}

bool ZrAnimationCache::SetThreadEnd() {
  // The flag goes up before the wake: threads woken earlier would find their condition still false
  // and sleep again.
  b_EndThread = true;
  stop();
  return true;
}

void ZrAnimationCache::stop() {
  {
    std::lock_guard<std::mutex> decode(_decodeMutex);
    std::lock_guard<std::mutex> download(_downloadMutex);
    _cv_decode.notify_all();
    _cv_download.notify_all();
  }
  // Joining has to wait until both mutexes are released, since a woken thread needs its mutex back
  // before it can leave the wait.
  joinThreads(_vec_thread_decode);
  joinThreads(_vec_thread_download);
}

// Each thread finishes the job it is running before its join returns.
void ZrAnimationCache::joinThreads(ThreadList& threads) { threads.clear(); }

bool ZrAnimationCache::isValidServerID(const std::string& text) {
  // Nine digits reach 999999999 at most, below the int limit of 2147483647. So "12" and "007"
  // pass, while "", "12a", "000" and a ten-digit text are refused.
  if (text.empty() || text.size() > kMaxServerIDDigits) return false;
  bool digits =
      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return digits && text.find_first_not_of('0') != std::string::npos;
}

void ZrAnimationCache::setServerID(const std::string& text) {
  if (!isValidServerID(text)) {
    android::log_print(android::LogPriority::Warn, kTag, "setServerID: refused server id \"%.32s\"",
                       text.c_str());
    return;
  }
  std::lock_guard<std::mutex> lock(m_mutexServer);
  _strServerID = text;
}

std::string ZrAnimationCache::getServerID() const {
  std::lock_guard<std::mutex> lock(m_mutexServer);
  return _strServerID;
}

CZPKDataElement* ZrAnimationCache::searchZPKDataElement(const std::string& name, bool create) {
  return packageIndexSource().searchZPKDataElement(name, create);
}

ZrSpriteFrame* ZrAnimationCache::createSpriteFrameZPK(const std::string& name) {
  return packageIndexSource().createSpriteFrameZPK(name);
}

bool ZrAnimationCache::loadDBResourceCustomDB() {
  return packageIndexSource().loadDBResourceCustomDB();
}

CMiniMapAsyn* ZrAnimationCache::getMiniMap(const std::string& mapId) {
  return packageIndexSource().getMiniMap(mapId);
}

void ZrAnimationCache::removeImageMemory(ZrTexture2D* texture) {
  packageIndexSource().removeImageMemory(texture);
}

void ZrAnimationCache::readAnimations(AnimationTable& table, const std::string& name,
                                      bool bAbsolute) {
  // Clearing destroys the old rows, so a pointer GetAnimationTime() gave out earlier from this
  // table must not be used after a reload.
  table.clear();
  DB_CMD cmd(name, kAnimationQuery, bAbsolute);
  while (cmd.retrieve_row()) {
    stuCustomAnimation row;
    row.name = cmd.get_text("name");
    row.time = cmd.get_integer32("time");
    row.nKind = cmd.get_integer32("kindadd");
    // The number is taken before the row is moved into the table, as the move may empty its name.
    const int64_t number = leadingDecimal(row.name);
    table[number] = std::move(row);
  }
}

void ZrAnimationCache::readDB() { readAnimations(_mapAnimationTime, kGameAnimationTable, true); }

void ZrAnimationCache::readDBPublic() {
  readAnimations(_mapAnimationTimePublic,
                 engine::FileUtils::getInstance()->getWritablePath() + kPublicAnimationFile, false);
}

const stuCustomAnimation* ZrAnimationCache::findAnimation(const AnimationTable& table,
                                                          int64_t number) {
  auto found = table.find(number);
  return found == table.end() ? nullptr : &found->second;
}

const stuCustomAnimation* ZrAnimationCache::GetAnimationTime(int64_t number) const {
  if (const stuCustomAnimation* game = findAnimation(_mapAnimationTime, number)) return game;
  return findAnimation(_mapAnimationTimePublic, number);
}

const stuCustomAnimation* ZrAnimationCache::GetAnimationTime(const std::string& text) const {
  return GetAnimationTime(leadingDecimal(text));
}
