// The guild manager, as far as the world manager calls it so far: its life-cycle
// calls, each noted for the tests; it does nothing else yet.
#pragma once

class GuildMgr {
 public:
  static GuildMgr* getInstance();

  void init();
  void destroy();
  void initData();
  void sendCastleDataRequest();

  GuildMgr(const GuildMgr&) = delete;
  GuildMgr& operator=(const GuildMgr&) = delete;

 private:
  GuildMgr() = default;
};
