// The guild manager: the client's picture of guilds (the server's guild
// list, the own guild with its position names, members and applicants,
// the invitations received), the level table of the "Guild" data table,
// the member sort of the guild window and the applicant red point; the
// 36 server messages that fill it, every guild request with its checks,
// the guild error texts, the castle siege, the alliance invitations and
// the guild talk log. It tells the scripts through the one function they
// bind and through named UI events, and reaches the roles, widgets and
// world through the faces of GameLogic/ManagerSources.h. Ids of all bits
// set mean none. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"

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

// One line of the guild talk log.
struct GuildTalkData {
  std::string strName;
  int32_t iIsITalk = 0;  // 1 when the local player said it
  time_t TalkTime = 0;   // seconds since the epoch when it arrived
  std::string strTalkInfo;
};

// Slot 0: the castle holder's guild and its name; 1 to 5: role ids sent
// with the siege data and their names. 0 or all bits set: empty.
struct guildCastleAttackData {
  std::array<uint32_t, 6> dwData{};
  std::array<std::string, 6> sName;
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

class GuildMgr {
 public:
  // A guild's request for an alliance.
  struct AlliaListInfo {
    uint32_t id = 0;
    uint32_t duration = 0;
    std::string name;
  };

  static GuildMgr* getInstance();

  // World open: binds the 36 messages (once) and resets; destroy unbinds
  // them and empties what belongs to the role.
  void init();
  void destroy();
  // Also after a reconnection; the level table is read once per process.
  void initData();
  void SetLuaCallFunc(const std::string& name) { luaCallFunc = name; }

  // The castle siege.
  void sendCastleDataRequest();
  // The guild that holds the castle.
  uint32_t getCastleGuildId() const { return _CastleOwnerGuildInfo.dwData[0]; }
  const guildCastleAttackData& getCastleData() const { return _CastleOwnerGuildInfo; }
  // The leader's sign-up, asked in a box first; nothing without a player.
  void sendApplyAttackCastle();
  void confirmApplyCastleAttack();
  void sendGetCastleReward();

  // The alliance invitations, in arrival order; null outside the list.
  void clearAlliaList();
  void AddAlliaListInfo(const AlliaListInfo& info);
  int getAlliaListCount() const { return static_cast<int>(_vecAlliaList.size()); }
  const AlliaListInfo* getAlliaListInfo(int index) const;

  // The guild talk log, oldest first; null outside the log.
  void AddTalkData(const GuildTalkData& line);
  int GetTalkDataCount() const { return static_cast<int>(_vecTalkDataList.size()); }
  const GuildTalkData* getTalkDataByIndex(int index) const;

  // The requests. Texts are UTF-8; a failed check shows one notice.
  void sendAllGuildRequest(bool withSiege);
  void sendGuildSymbol(uint32_t guildId);
  void sendLocalGuildSymbol();
  void sendJoinGuild(uint32_t guildId);
  void sendCancelGuild();
  void sendWantJoinList();
  void sendSomebodyJoin(uint32_t roleId);
  void sendSomebodyRefuse(uint32_t roleId);
  void InvatePlayerJoinGuildWithName(const std::string& name);
  void InvatePlayerJoinGuildWithID(uint32_t roleId);
  void ApplyToJoinGuild(uint32_t guildId);
  void RefuseToJoinGuild(uint32_t guildId);
  void RefuseToJoinGuildALL();
  void sendLocalGuildMember();
  void sendLocalGuildTenet();
  // An item serial of -1 takes the bag's guild token.
  void sendCreateGuild(const std::string& name, int64_t itemId);
  void sendModifyGuild(const std::string& notice);
  void sendGuildBring(const std::string& symbol);
  void sendModifyLevel(int32_t level);
  void sendGuildDonate(int type);
  void sendUpgradeGuild();
  void sendGuildAppoint(uint32_t roleId, int32_t position);
  void sendGuildDismiss(uint32_t roleId);
  void confirmTrunover(uint32_t roleId);
  void sendGuildFire(uint32_t roleId);
  void sendLeaveGuild();
  void sendForbiddenApplyState();
  void sendDestroyGuild();

  // The server's guild error code as a notice; codes without a text
  // show nothing.
  static void ShowError(int code);
  // The text id of a code; 0 for none.
  static int errorTextId(int code);

  // The handlers.
  unsigned onServerFretchAllGuild(s_net_cmd* cmd);
  unsigned onServerJoinGuildRecruit(s_net_cmd* cmd);
  unsigned onServerLeaveGuildRecruit(s_net_cmd* cmd);
  unsigned onServerGuildSymbol(s_net_cmd* cmd);
  unsigned onInitLocalGuild(s_net_cmd* cmd);
  unsigned onDismissBroad(s_net_cmd* cmd);
  unsigned onGetGuildMember(s_net_cmd* cmd);
  unsigned onLeaveGuild(s_net_cmd* cmd);
  unsigned onGuildUpgrade(s_net_cmd* cmd);
  unsigned onGuildModify(s_net_cmd* cmd);
  unsigned onGuildDonate(s_net_cmd* cmd);
  unsigned onGuildUpdate(s_net_cmd* cmd);
  unsigned onGuildMemberModify(s_net_cmd* cmd);
  unsigned onJoinLevelModify(s_net_cmd* cmd);
  unsigned onNewMemberJoin(s_net_cmd* cmd);
  unsigned onGetGuildTenet(s_net_cmd* cmd);
  unsigned onGuildContributionChanged(s_net_cmd* cmd);
  unsigned onGuildBring(s_net_cmd* cmd);
  unsigned onWantJoinList(s_net_cmd* cmd);
  unsigned onRemoteGuildChanged(s_net_cmd* cmd);
  unsigned onGuildFire(s_net_cmd* cmd);
  unsigned onGuildTurnover(s_net_cmd* cmd);
  unsigned onGuildMoneyChanged(s_net_cmd* cmd);
  unsigned onGuildFailedDisposal(s_net_cmd* cmd);
  unsigned onGuildDisAgreeJoin(s_net_cmd* cmd);
  unsigned onGuildNewPlayerJoinToAll(s_net_cmd* cmd);
  unsigned onGuildInvatePlayerJoin(s_net_cmd* cmd);
  unsigned onGuildInvatePlayerJoinResult(s_net_cmd* cmd);
  unsigned onForbiddenApplyStateChanged(s_net_cmd* cmd);
  unsigned onNewJoinTip(s_net_cmd* cmd);
  unsigned onGuildPositionName(s_net_cmd* cmd);
  unsigned onGuildErrorMsg(s_net_cmd* cmd);
  unsigned onGetCastleOwnerData(s_net_cmd* cmd);
  unsigned onGetCastleOwnerTempData(s_net_cmd* cmd);
  unsigned onApplyCastleAttack(s_net_cmd* cmd);
  unsigned onGetCastleReward(s_net_cmd* cmd);
  // The name service's answers, UTF-8.
  void onGetName(unsigned int roleId, const std::string& name);
  void onGetGuildName(unsigned int guildId, const std::string& name);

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
  guildCastleAttackData _CastleOwnerGuildInfo;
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
  std::vector<GuildTalkData> _vecTalkDataList;
  std::vector<AlliaListInfo> _vecAlliaList;

  GuildMgr(const GuildMgr&) = delete;
  GuildMgr& operator=(const GuildMgr&) = delete;

 private:
  GuildMgr();
  ~GuildMgr();

  void initGuildLevelData();
  void tell(const char* event);
  void tell(const char* event, int32_t value);
  void leaveOwnGuild();
  void askGuildName(uint32_t guildId);
  void askCastleHolderName();
  void removeMember(uint32_t roleId);
  void sendAnswerToInvitation(uint32_t code, uint32_t inviter, uint32_t guildId);

  bool m_bBound = false;
};
