// The face-to-face trade manager, as far as the world and the local player
// call it so far: its life-cycle calls and cancelling a running trade, each
// noted for the tests; it does nothing else yet.
#pragma once

class ExchangeBusinessMgr {
 public:
  static ExchangeBusinessMgr* getInstance();

  void Init();
  void Destroy();
  void Reset();
  void CancleExchange();

  ExchangeBusinessMgr(const ExchangeBusinessMgr&) = delete;
  ExchangeBusinessMgr& operator=(const ExchangeBusinessMgr&) = delete;

 private:
  ExchangeBusinessMgr() = default;
};
