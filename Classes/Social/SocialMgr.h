// The social manager: the friend list, the black list and the foes as the
// server sends and changes them, the friend requests of others waiting for
// an answer, the player's own requests (friends, the black list, foes and
// where one stands), the social error texts, flowers, joint practice,
// marriage and the own role card. It tells the scripts through the one
// function they name (SetLuaCallFunc) and through named UI events, and
// reaches the roles, the map, the widgets and the world through the faces
// of GameLogic/ManagerSources.h. Ids of all bits set mean none. Main
// thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "GameLogic/RemoteRoleStateMgr.h"

inline constexpr uint32_t kSocialNone = 0xFFFFFFFF;
inline constexpr int kSocialNameLen = 32;

enum EFriendTypeList { EF_FRIEND = 1, EF_BLACK = 2, EF_SURROUNDBY = 3, EF_SHITU = 4 };

// Kept in memory only, so not packed: every field sits at its own
// alignment and can be read through a reference.
struct tagFriendInfo_ {
  uint32_t uFriendID = 0;
  uint32_t dwFriVal = 0;
  uint8_t byGroup = 0;
  int32_t bOnline = 0;
  int32_t nLevel = 0;
  int32_t eClassType = 0;  // an EClassType
  uint8_t bySex = 0;
  WCHAR friendName[kSocialNameLen] = {};
};

struct tagBlackInfo_ {
  uint32_t uBlackID = 0;
  int32_t nLevel = 0;
  int32_t eClassType = 0;  // an EClassType
  uint8_t bySex = 0;
  WCHAR blackName[kSocialNameLen] = {};
};

struct tagFoeInfo_ {
  uint32_t uFoeID = 0;
  int32_t nLevel = 0;
  int32_t eClassType = 0;  // an EClassType
  uint8_t bySex = 0;
  WCHAR FoeName[kSocialNameLen] = {};
  bool bOnline = false;
  int64_t i64_time = 0;
};

struct tagFriendGeneralInfo {
  WCHAR name[kSocialNameLen] = {};
  uint32_t uRoleID = 0;
  int32_t nLevel = 0;
  int32_t eClassType = 0;  // an EClassType
  int32_t bySex = 0;
  bool bOnline = false;
};

struct AddFriendAsk {
  uint32_t iRoleID = 0;
  std::string strName;  // UTF-8
};

class SocialMgr {
 public:
  static SocialMgr* getInstance();

  // World open: binds the 29 messages and resets; Destroy empties the
  // lists, resets the card and unbinds. InitData is also the reset after a
  // reconnection: the lists emptied, the card asked for, the spouse named.
  void Init();
  void Destroy();
  void InitData();

  // Queries of the other features.
  bool has_friend(uint32_t roleId) const;
  bool IsFriend(uint32_t roleId) const { return has_friend(roleId); }
  bool has_black(uint32_t roleId) const;
  bool has_fox(uint32_t roleId) const;
  bool friend_is_online(uint32_t roleId) const;
  // A listing of named rows: friends (only those online with bOnLine), the
  // black list, or at most 10 players around; any other type none.
  void ShowOnlineRoleOrNot(EFriendTypeList type, std::vector<tagFriendGeneralInfo>& out,
                           bool bOnLine) const;
  static bool Bigger(const tagFriendGeneralInfo& a, const tagFriendGeneralInfo& b) {
    return a.bySex > b.bySex;
  }
  static bool Smaller(const tagFriendGeneralInfo& a, const tagFriendGeneralInfo& b) {
    return a.bySex < b.bySex;
  }
  void SetLuaCallFunc(const std::string& name) { luaCallFunc = name; }

  // The player's requests.
  void onAddFriend(uint32_t destRoleID, const std::string& name);
  void onAllowFriend(uint32_t destRoleID, bool bAllow);
  // The oldest request; with bNext the oldest is dropped first. Null when
  // none is left.
  const AddFriendAsk* GetAskFiendData(bool bNext);
  void onDelFriend(uint32_t destRoleID);
  void SendDelFriend();
  void onAddBlack(uint32_t destRoleID, const std::string& strBlackName);
  void SendAddBlack();
  void onDelBlack(uint32_t destRoleID);
  void onDelFoe(uint64_t destRoleID);
  void FindFoePos(uint32_t RoleID);
  void UpdateFriendsState();

  // The notice for an error code of a social answer; roleId names the role
  // of codes 24 and 25.
  void ShowError(uint32_t code, uint32_t roleId);

  // Flowers.
  void SendFlowers(uint32_t, const std::string&, uint8_t) {}
  void ConfirmSendFlowers();
  // Joint practice.
  void InvitePlayerCompractice(uint32_t roleId);
  void AgreeCompractice();
  void DisagreeCompractice();
  // Asks whether to end joint practice, once while the question is open.
  void CancelCompractice();
  void ComfirmCancelCompractice();
  void UnComfirmCancelCompractice() { b_CancelComfirming = false; }
  // Marriage.
  void MalePropose();
  void AgreePropose();
  void DisagreePropose();
  void PlayerDivorce();
  void ConfirmDivorce();
  void GetQbjjReward();
  // The role card.
  void SetRoleSocialData(const tagRoleSocialInfo& info);
  void InitRoleSocialData();
  void ToCharge() {}

  // The handlers.
  unsigned onServerAddFriend(s_net_cmd* cmd);
  unsigned onServerAddFriendRequest(s_net_cmd* cmd);
  unsigned onServerAddFriendAnswer(s_net_cmd* cmd);
  unsigned onServerDelFriend(s_net_cmd* cmd);
  unsigned onServerAddBlack(s_net_cmd* cmd);
  unsigned onServerDelBlack(s_net_cmd* cmd);
  unsigned onServerInitFriendInfo(s_net_cmd* cmd);
  unsigned onServerInitBlackInfo(s_net_cmd* cmd);
  unsigned onServerInitFoeInfo(s_net_cmd* cmd);
  unsigned onServerFindOutFoePos(s_net_cmd* cmd);
  unsigned onServerAddFoe(s_net_cmd* cmd);
  unsigned onServerDelFoe(s_net_cmd* cmd);
  unsigned onServerUpdateFriendState(s_net_cmd* cmd);
  unsigned onServerFriendLogin(s_net_cmd* cmd);
  unsigned onServerFriendLogout(s_net_cmd* cmd);
  unsigned OnServerSendFlowers(s_net_cmd* cmd);
  unsigned OnServerInvitePlayerToBoth(s_net_cmd* cmd);
  unsigned OnServerInvitePlayerReply(s_net_cmd* cmd);
  unsigned OnServerCancleComPractice(s_net_cmd* cmd);
  unsigned OnServerMaleProposeToBoth(s_net_cmd* cmd);
  unsigned OnServerFemaleReplyToBoth(s_net_cmd* cmd);
  unsigned OnServerPlayerDivorce(s_net_cmd* cmd);
  unsigned OnServerSetRoleSocialData(s_net_cmd* cmd);
  unsigned OnServerInitRoleSocialData(s_net_cmd* cmd);
  unsigned OnServerGetQbjjReward(s_net_cmd* cmd);
  unsigned OnServerSetRedZuiFlag(s_net_cmd* cmd);
  unsigned OnServerSpouseLogin(s_net_cmd* cmd);
  unsigned OnServerSpouseLogout(s_net_cmd* cmd);
  void onGetName(unsigned int roleId, const std::string& name);

  std::vector<tagFriendInfo_> m_friend_vector;
  std::vector<tagBlackInfo_> m_black_vector;
  std::deque<tagFoeInfo_> m_Foe_Deque;
  uint32_t m_TempRoleID = kSocialNone;
  std::string m_strBlackName;
  WCHAR m_TempName[kSocialNameLen] = {};
  std::string m_TempGiftReceiveName;
  uint32_t m_ComPracticePartner = kSocialNone;
  bool b_IsInStatePractice = false;
  bool b_CancelComfirming = false;
  uint32_t m_SpouseID = kSocialNone;  // all bits set: not married
  std::string m_SpouseNameStr;
  uint8_t bySendLevel = 1;
  tagRoleSocialInfo m_RoleSocialData = ownCardReset();  // byStar 1
  std::deque<AddFriendAsk> m_AddFriendAsk;
  std::string luaCallFunc;

  SocialMgr(const SocialMgr&) = delete;
  SocialMgr& operator=(const SocialMgr&) = delete;

 private:
  SocialMgr();
  ~SocialMgr();

  static tagRoleSocialInfo ownCardReset() {
    tagRoleSocialInfo card;
    card.byStar = 1;
    return card;
  }
  void notify(const std::string& what);
  void sendDelFriend(uint32_t id);
  void sendAddBlack(uint32_t id, const std::string& name);
  void answerPractice(uint32_t inviter, int agree);
  void answerPropose(uint32_t proposer, int agree);
  void friendOnline(uint32_t id, bool online);

  bool m_bound = false;
};
