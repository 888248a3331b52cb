// The exchange manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests until its own Part fills it.
#pragma once

class ExchangeMgr {
 public:
  static ExchangeMgr* getInstance();

  void Init();
  void Destroy();

  ExchangeMgr(const ExchangeMgr&) = delete;
  ExchangeMgr& operator=(const ExchangeMgr&) = delete;

 private:
  ExchangeMgr() = default;
};
