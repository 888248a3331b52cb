// The release list of package pages: a package none of whose pages is drawn
// any more waits here ten seconds of frame time and then gives back the
// pixel memory of its pages, unless it was used again meanwhile. Pictures
// drawn again soon after they went out of sight therefore do not reload.
//
// The wait counts whole seconds: update() adds up the frame times and, once
// a second has gathered, takes one second off every entry; an entry whose
// wait falls below zero leaves the list, and its package is released if it
// is still unused. A package is thus released on the eleventh one-second
// tick after it was entered, 10 to 11 seconds after its last use.
//
// Threads: packages enter and leave from the main thread and from decode
// threads (a page texture made and retained there); update() runs on the
// main thread. One mutex guards the list. It may be taken while a package
// holds its page-texture lock, and it is never held while a package is
// asked anything: update() takes the due entries out under the mutex and
// tests and releases them after letting it go.
#pragma once

#include <map>
#include <mutex>
#include <vector>

// A package as the release list sees it.
class ZPKReleasable {
 public:
  virtual ~ZPKReleasable() = default;
  // The package's serial number, unique in the process: its key in the list.
  virtual int getZPKIndex() const = 0;
  // True while any of its pages is in use.
  virtual bool isTexture2DUsed() = 0;
  // Frees the pixel memory of its pages when none is in use.
  virtual void releaseTextrue2D() = 0;
};

class CZPKDataMgr {
 public:
  static constexpr float kWaitSeconds = 10.0f;

  static CZPKDataMgr* hInstance();

  // Takes the package off the list, if it is there.
  void addZPKData(const ZPKReleasable* package);
  // Enters the package with the full wait unless one of its pages is in
  // use; an entry already there starts its wait again.
  void freeZPKData(ZPKReleasable* package);
  // The release tick: once per frame, with the frame time in seconds.
  void update(float dt);

 private:
  struct Entry {
    ZPKReleasable* package = nullptr;  // not held: a package leaves the list when it goes
    float waitTime = 0;
  };

  std::vector<ZPKReleasable*> takeDue();

  std::mutex _mutex;
  std::map<int, Entry> _mapZPKData;  // guarded by _mutex
  float _fTime = 0;                  // main thread only
};
