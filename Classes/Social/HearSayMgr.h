// The broadcast manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class HearSayMgr {
 public:
  static HearSayMgr* getInstance();

  void Init();
  void Destroy();

  HearSayMgr(const HearSayMgr&) = delete;
  HearSayMgr& operator=(const HearSayMgr&) = delete;

 private:
  HearSayMgr() = default;
};
