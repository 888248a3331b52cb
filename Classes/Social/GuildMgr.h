// The guild manager, as far as the world manager calls it so far: its
// life-cycle calls and the alliance requests it is handed, each noted for
// the tests; it does nothing else yet. The castle holder's id is a field
// the tests set: no castle data is requested or read yet.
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
  // The guild that holds the castle; 0xFFFFFFFF for none.
  uint32_t getCastleGuildId() const { return m_castleGuildId; }
  uint32_t m_castleGuildId = 0xFFFFFFFF;

  GuildMgr(const GuildMgr&) = delete;
  GuildMgr& operator=(const GuildMgr&) = delete;

 private:
  GuildMgr() = default;
};
