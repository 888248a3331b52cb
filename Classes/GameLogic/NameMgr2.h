// Names of roles and guilds by id. A name already received comes back at
// once; an unknown id is queued, and the per-frame update asks the game
// server for at most one batch of 50 role ids and one guild id per frame.
// Answers are stored and announced through _sigGetName and _sigGetGuildName,
// to which interested managers connect. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "Base/c_signal.h"
#include "Base/s_net_cmd.h"

class NameMgr2 {
 public:
  // The first call registers the two answer handlers for the process.
  static NameMgr2* getInstance();

  // True with the name when known; otherwise false, and a non-zero id not
  // yet queued is queued.
  bool queryName(uint32_t roleid, std::string& name);
  // The same for guilds; id 0 is queued like any other.
  bool queryGuildName(uint32_t guildid, std::string& name);
  // The lowest known role id whose name is exactly `name`.
  bool QueryID(uint32_t& roleid, const std::string& name) const;
  // Sends what is queued; dt is the frame time in seconds.
  void update(float dt);
  // Forgets the role names (the world closed); guild names and queues stay.
  void clear();

  c_signal<void, unsigned int, const std::string&, Nil> _sigGetName;
  c_signal<void, unsigned int, const std::string&, Nil> _sigGetGuildName;

  NameMgr2(const NameMgr2&) = delete;
  NameMgr2& operator=(const NameMgr2&) = delete;

 private:
  NameMgr2();
  ~NameMgr2();

  unsigned int onGetSomeName(s_net_cmd* cmd);
  unsigned int onGetGuildName(s_net_cmd* cmd);
  void sendNameBatch();
  void sendGuildQuery();

  std::map<uint32_t, std::string> _namePool;
  std::map<uint32_t, std::string> _guildPool;
  std::deque<uint32_t> _nameQueue;  // oldest first
  std::deque<uint32_t> _guildQueue;
  std::set<uint32_t> m_nameQueued;  // what the queues hold, for the duplicate test
  std::set<uint32_t> m_guildQueued;
};
