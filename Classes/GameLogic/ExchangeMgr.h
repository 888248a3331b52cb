// The exchange manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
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
