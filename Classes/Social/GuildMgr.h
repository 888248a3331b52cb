// The guild manager: the client's picture of guilds (the server's guild
// list, the own guild with its position names, members and applicants,
// the invitations received), the level table of the "Guild" data table,
// the member sort of the guild window and the applicant red point. No
// guild message is bound yet: init resets the state and nothing fills
// the lists but the tests; the castle data request is only noted, and
// the castle holder's id is a field the tests set. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// EGMP_Start 0 and EGMP_End 9 bound the positions.
enum EGuildMemberPos : int32_t {
  EGMP_Null = -1,
  EGMP_BangZhong = 0,  // an ordinary member
  EGMP_BangZhu = 1,    // the leader
  EGMP_FuBangZhu = 2,  // a vice leader
  EGMP_OFFICER_1 = 3,
  EGMP_OFFICER_2 = 4,
  EGMP_OFFICER_3 = 5,
  EGMP_OFFICER_4 = 6,
  EGMP_OFFICER_5 = 7,
  EGMP_OFFICER_6 = 8,
  EGMP_OFFICER_7 = 9,
  EGMP_Start = 0,
  EGMP_End = 9,
};

// One guild of the server's list.
struct GuildInfo {
  uint32_t id = 0;
  std::string name;
  std::string leaderName;
  std::string announcement;  // the symbol text, once fetched
  int32_t conditionLevel = 0;
  int16_t memberCount = 0;
  int16_t maxMemberCount = 0;
  int16_t level = 0;
  int16_t topten = 0;  // never filled
  bool isStateAskFor = false;
  bool bRefuseApply = false;
  bool onLine = false;
};

// One member of the own guild; roleType is the class as the server sends it.
struct GuildMemberInfo {
  uint32_t roleId = 0;
  std::string name;
  int32_t position = EGMP_Null;
  int32_t roleType = 0;
  int32_t level = 0;
  int32_t ranking = 0;
  int32_t contribution = 0;
  int32_t sex = 0;
  bool onLine = false;
};

// The own guild; an empty position name means the default one.
struct sGuildDesc {
  uint32_t id = 0;
  uint32_t leader_id = 0;
  std::string guild_name;
  std::string leader_name;
  std::string announcement;
  int32_t cur_level = 0;
  int32_t topten = 0;
  int32_t money = 0;
  int32_t cur_member = 0;
  int32_t max_member = 0;
  bool bRefulseApply = false;
  std::array<std::string, 10> szPosName;
};

// One applicant to the own guild; e_class is an EClassType.
struct guildRecruitInfo {
  std::string name;
  uint32_t dw_role_id = 0;
  int32_t n_level = 0;
  int32_t e_class = 0;
  int32_t b_line = 0;  // non-zero online
};

// One invitation received; the guild name is empty until it is known.
struct sInvateData {
  uint32_t uRoleID = 0;
  std::string strGuildName;
};

// Row i of the level table describes level i + 1.
struct GuildLevelData {
  int32_t iLevel = 0;
  int32_t iContribution = 0;
  int32_t iFuBangZhuCount = 0;
  int32_t iZhangLaoCount = 0;
  int32_t iJingYingCount = 0;
  int32_t iMemberCount = 0;
};

// One line of the guild talk log; the time in seconds since the epoch.
struct GuildTalkData {
  std::string strName;
  int32_t iIsITalk = 0;  // 1 when the local player said it
  int64_t TalkTime = 0;
  std::string strTalkInfo;
};

class GuildMgr {
 public:
  // A guild's request for an alliance.
  struct AlliaListInfo {
    uint32_t id = 0;
    uint32_t duration = 0;
    std::string name;
  };

  static GuildMgr* getInstance();

  // World open: the state reset (the messages are not bound yet).
  void init();
  void destroy();
  // Also after a reconnection; the level table is read once per process.
  void initData();
  void sendCastleDataRequest();
  void clearAlliaList();
  void AddAlliaListInfo(const AlliaListInfo& info);
  // The guild that holds the castle; 0xFFFFFFFF for none.
  uint32_t getCastleGuildId() const { return m_castleGuildId; }
  uint32_t m_castleGuildId = 0xFFFFFFFF;

  const sGuildDesc& getGuildDesc() const { return _localGuildDesc; }
  const std::vector<uint32_t>& getMember() const { return _vecMemberList; }
  // None when the member map is empty or has no such id.
  const GuildMemberInfo* GetMemberData(uint32_t roleId) const;
  const std::vector<uint32_t>& getAllGuildsList() const { return _vecOverGuildList; }
  const GuildInfo* GetSelGuildInfo(uint32_t guildId) const;
  const std::vector<guildRecruitInfo>& getWantJoinList() const { return _wantJoinList; }
  const std::map<uint32_t, sInvateData>& getGuildInvateList() const { return m_mapInvateGuild; }
  std::string getBoradCast() const { return _boradcast; }
  std::string getBringStr() const { return _bringStr; }
  int32_t getJoinLevel() const { return _joinLevel; }
  int32_t GetGuildContribution() const { return m_iTotalContribution; }
  int GetGuildMaxLevel() const { return static_cast<int>(m_vecGuildLevelData.size()); }
  int32_t GetGuildCreateMinLevel() const { return m_iMinLevel; }
  // The level's "CountNumber"; 100 below 1 or beyond the table.
  int32_t getMaxMoney(int level) const;
  // The level's member cap; 20 below 1 or beyond the table.
  int32_t getMaxMember(int level) const;
  // The guild's own name of the position, else the default text of
  // positions 0 to 5; empty for the rest and outside 0 to 9.
  std::string getPosStrByIndex(int position) const;
  // Member ids in ascending id order, only the online ones with the flag.
  std::vector<uint32_t> getSoldMember(bool onlyOnline) const;
  std::vector<GuildMemberInfo> getWantJoinPlayerInfo() const;
  void SetMemberSort(int order);
  void SetGuildSort(int order) { _GuildOrderType = order; }
  // Dispatches the red point (2, flag) when the flag changes.
  void setNewJoinTip(bool flag);
  // The guild talk log keeps the line; no window is told yet.
  void AddTalkData(const GuildTalkData& line) { _vecTalkDataList.push_back(line); }
  std::vector<GuildTalkData> _vecTalkDataList;

  // The state, as the guild's messages will fill it.
  sGuildDesc _localGuildDesc;
  std::map<uint32_t, GuildMemberInfo> _mapGuildMember;
  std::vector<uint32_t> _vecMemberList;
  std::map<uint32_t, GuildInfo> _mapOverGuild;
  std::vector<uint32_t> _vecOverGuildList;
  bool newjoinTip = false;
  std::vector<guildRecruitInfo> _wantJoinList;
  std::string _boradcast;
  std::string _bringStr;
  int32_t _joinLevel = 0;
  std::vector<GuildInfo> _allCastleAttackGuild;
  std::map<uint32_t, uint32_t> _guildMemIDMap;
  bool m_bApplyOrJoin = false;
  int32_t m_iTotalContribution = 0;
  uint32_t _ApplyGuildID = 0;
  std::vector<GuildLevelData> m_vecGuildLevelData;
  int32_t m_iMinLevel = 1;
  int32_t m_iCreateCost = 0;
  std::map<uint32_t, sInvateData> m_mapInvateGuild;
  std::string luaCallFunc;
  int32_t _MemberOrderType = 0;
  int32_t _GuildOrderType = 0;

  GuildMgr(const GuildMgr&) = delete;
  GuildMgr& operator=(const GuildMgr&) = delete;

 private:
  GuildMgr() = default;

  void initGuildLevelData();
};
