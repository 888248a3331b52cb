// The reward manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class RewardMgr {
 public:
  static RewardMgr* getInstance();

  void init();
  void sendServerActivityNotice();

  RewardMgr(const RewardMgr&) = delete;
  RewardMgr& operator=(const RewardMgr&) = delete;

 private:
  RewardMgr() = default;
};
