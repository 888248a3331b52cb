// The server's broadcasts on the world's notice board: other players'
// deeds filled into templates of the "Msg" table with role, item,
// equipment, map and guild names, free texts by id, the marquee string,
// announcements of the chat channel and the shutdown countdown. Events
// whose role names are not cached wait for them (to a bound, the oldest
// going first). A few kinds also go into the chat's system channel.
// Templates are read once per id. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Proto/ChatMsg.h"

enum EHearSayType : int32_t {
  EHST_EQUIPUPGRADE = 0,
  EHST_MARRAIAGE = 1,
  EHST_CREATEGUILD = 9,
  EHST_GUILDFIRSTKILL = 11,
  EHST_activity = 16,
  EHST_SPECIAL_ITEM_USED = 25,
  EHST_START = 0,
  EHST_MAX = 26,
};

// An event waiting for names; the two names of a two-name event apart.
struct s_hearsay_info {
  HearSayChannel hearSay_info{};
  std::string srcRoleName;
  std::string desRoleName;
};

class HearSayMgr {
 public:
  static HearSayMgr* getInstance();

  void Init();
  void Destroy();
  // The broadcasts are bound (from Init to Destroy).
  bool bound() const { return m_bound; }

  unsigned OnServerReceiveHearSay(s_net_cmd* cmd);
  unsigned OnServerReceiveHearSay2(s_net_cmd* cmd);
  unsigned OnServer_Receive_Affiche_Info(s_net_cmd* cmd);
  unsigned OnServer_Inform_ServerClose(s_net_cmd* cmd);
  void onGetName(unsigned id, const std::string& name);

  // The template of the id, from the cache or the table (empty when none).
  std::string ReadMsgStringFromDB(int id);
  void CombineToRunMsg2(const std::string& name1, int id, const std::string& name2);

  // Template ids to texts, by the whole id.
  std::map<uint32_t, std::string> m_LocalMsgMatchInfo_Map;
  std::vector<s_hearsay_info> m_hearsay_name;
  std::string m_GuildName_Str;
  // Events kept waiting for names at most.
  size_t m_maxWaiting = 200;

  HearSayMgr(const HearSayMgr&) = delete;
  HearSayMgr& operator=(const HearSayMgr&) = delete;

 private:
  HearSayMgr();
  ~HearSayMgr();

  // Runs the event's rule; the castle event needs its message's name.
  void dispatch(const HearSayChannel& event);
  bool nameOrWait(const HearSayChannel& event, std::string& name);
  void wait(const s_hearsay_info& info);
  void twoNames(const HearSayChannel& event, int templateId);
  void castle(const HearSayChannel& event, const std::string& guildName);
  bool m_bound = false;
};
