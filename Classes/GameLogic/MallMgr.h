// The mall manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class MallMgr {
 public:
  static MallMgr* getInstance();

  void Init();
  void Destroy();

  MallMgr(const MallMgr&) = delete;
  MallMgr& operator=(const MallMgr&) = delete;

 private:
  MallMgr() = default;
};
