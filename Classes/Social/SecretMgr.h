// The private-talk history of the playing role: its partners, most recent
// first, and the lines exchanged with each, kept between plays in
// "SecretTalkInfo.cfg" (one section per role), the unread mark, and the
// player's automatic reply. The chat hands it every private line it files;
// it tells the script windows through named UI events. The history is
// loaded once per role and written when the world closes or resets. Main
// thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Base/ChatInfo.h"

class CfgStore;

struct SecretTalkData {
  std::string strName;   // the speaker
  int32_t iIsITalk = 0;  // 1 when the player said it
  int64_t TalkTime = 0;  // seconds since the epoch
  std::string strTalkInfo;
};

struct SecretTalkDataList {
  SecretTalkDataList() { vecTalkList.reserve(256); }
  uint32_t iTalkRoleID = 0xFFFFFFFF;
  std::string strName;
  int32_t iLevel = 0;
  int32_t iJob = -1;  // an eRoleType, -1 when unknown
  int32_t iNewTip = 0;
  std::vector<SecretTalkData> vecTalkList;  // oldest first
};

class SecretMgr {
 public:
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  // Partners written, and read back, at most.
  static constexpr int kMostPartners = 100;

  static SecretMgr* getInstance();

  void Init();
  void Destroy();
  // Writes what was loaded or collected, then forgets it and the role.
  void Reset();
  void ReadData();
  void SaveData();
  void AddData(const s_receive_chat_info& record);
  SecretMgr* getTalkData();
  const std::deque<uint32_t>& getTalkIndex();
  uint32_t GetTalkNumByIndex(uint32_t id);
  std::string toGetName(uint32_t id);
  void DelTalkPlayer(uint32_t id);
  bool ResetTalkInfo(SecretTalkDataList& list);
  void GetLevelJobFromFriend(uint32_t id, int32_t& level, int32_t& job);
  static bool SetTalkInfo(SecretTalkDataList& list, int32_t roleType, int32_t level,
                          const std::string& name);
  void onGetName(unsigned id, const std::string& name);

  // The settings store read and written; null for the game's own file.
  void useStore(CfgStore* store) { m_store = store; }

  std::map<uint32_t, SecretTalkDataList> m_mapSecretTalkData;
  std::deque<uint32_t> m_deqPlayerID;
  uint32_t m_iMyRoleID = kNone;

  SecretMgr(const SecretMgr&) = delete;
  SecretMgr& operator=(const SecretMgr&) = delete;

 private:
  SecretMgr();
  ~SecretMgr();

  CfgStore& store() const;
  void forget();
  void saveAndForget();
  void toFront(uint32_t id);
  bool m_bLoaded = false;
  CfgStore* m_store = nullptr;
};
