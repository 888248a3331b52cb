// The trade manager, as far as the local player calls it so far: cancelling
// a running trade. Trading comes with its own Part.
#pragma once

class ExchangeBusinessMgr {
 public:
  static ExchangeBusinessMgr* getInstance();

  void CancleExchange();

  ExchangeBusinessMgr(const ExchangeBusinessMgr&) = delete;
  ExchangeBusinessMgr& operator=(const ExchangeBusinessMgr&) = delete;

 private:
  ExchangeBusinessMgr() = default;
};
