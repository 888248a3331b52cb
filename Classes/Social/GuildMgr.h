// The guild manager, as far as the world manager calls it so far: its
// life-cycle calls and the alliance requests it is handed, each noted for
// the tests; it does nothing else yet.
#pragma once

#include <cstdint>
#include <string>

class GuildMgr {
 public:
  // A guild's request for an alliance.
  struct AlliaListInfo {
    uint32_t id = 0;
    uint32_t duration = 0;
    std::string name;
  };

  static GuildMgr* getInstance();

  void init();
  void destroy();
  void initData();
  void sendCastleDataRequest();
  void clearAlliaList();
  void AddAlliaListInfo(const AlliaListInfo& info);

  GuildMgr(const GuildMgr&) = delete;
  GuildMgr& operator=(const GuildMgr&) = delete;

 private:
  GuildMgr() = default;
};
