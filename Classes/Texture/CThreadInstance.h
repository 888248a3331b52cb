// A staged background job: a package, a mini map, a map chunk, a data load.
// Each stage reports whether it did anything; a job moves on by queueing
// itself for its next stage (the loader threads run work and download
// stages, the main thread paint stages). The queues hold plain pointers and
// own no job, so a job outlives its stay in a queue, and a job that must not
// run two stages at once guards itself.
#pragma once

#include <string>

class CThreadInstance {
 public:
  // On a decode thread.
  virtual bool doThreadWork() { return false; }
  // On the main thread.
  virtual bool doThreadPaint() { return false; }
  // On a download thread.
  virtual bool doThreadDownLoad() { return false; }
  virtual ~CThreadInstance() = default;
};

// Where a job queues its next stage: the animation cache's loader threads,
// as the jobs that stand below the cache see them. `name` only labels a job.
class CThreadQueues {
 public:
  virtual ~CThreadQueues() = default;
  // The work stage, on a decode thread.
  virtual void addThreadInstance(const std::string& name, CThreadInstance* job) = 0;
  // The download stage, in the first download queue (pictures and sounds,
  // always served first) when `first`, else the second.
  virtual void addThreadDownLoadZPK(const std::string& name, CThreadInstance* job, bool first) = 0;
  // The paint stage, on the main thread at the start of a later frame.
  virtual void addThreadPaintInstance(CThreadInstance* job) = 0;
};
