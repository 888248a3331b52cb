// A staged background job: a package, a mini map, a map chunk, a data load.
// Each stage reports whether it did anything; a job moves on by queueing
// itself for its next stage with the animation cache (the loader threads
// run work and download stages, the main thread paint stages). The queues
// hold plain pointers and own no job, so a job outlives its stay in a
// queue, and a job that must not run two stages at once guards itself.
#pragma once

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
