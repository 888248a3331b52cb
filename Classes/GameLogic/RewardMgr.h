// The player's pending rewards as the game server reports them, and the
// requests that claim them: the reward lists by source, the daily sign-in,
// the new role's online gift with its countdown, the reward for a code the
// player types, activity rewards and the server-activity rewards by day.
// It passes the sign-in level and the server-activity values on to the
// local player, and the server-activity day to the world.
//
// The handlers are bound when the singleton is made and stay bound while
// the process runs, so reward messages are handled outside the world too;
// the destructor, at exit, unbinds them, as the network client may outlive
// it. The lists, the gift and its countdown survive world openings and
// change only by the server's messages and by update(). Result codes
// without a text show nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Base/s_net_cmd.h"
#include "Proto/RewardMsg.h"

class RewardMgr {
 public:
  static constexpr int32_t kNoGiftTime = 1000000000;  // ms, before any gift

  static RewardMgr* getInstance();

  // Each world opening asks for the lists; so does sendRewardItems.
  void init();
  void sendRewardItems();
  // Claims the source's rewards (index 0).
  void getSubReward(E_REWARDFROM type);
  // The source's non-empty entries; 0 for a source outside the lists.
  int getRewardCount(E_REWARDFROM type) const;
  // Nothing without a local player; text 2052 when today's sign-in is done.
  void sendSignReward();
  // Asks for the gift with no check of its own.
  void getNewbeeReward();
  // A gift of a known item type whose countdown is over.
  bool hasOnlineReward() const;
  // Asks for the gift when hasOnlineReward(); text 2043 when the bag is full.
  void sendOnlineReward();
  // The code's first 31 bytes, zero-padded; nothing for an empty one.
  void sendSerialReward(const std::string& code);
  void getServerActivityReward(int day);
  // Does nothing.
  void sendServerActivityNotice();
  // The gift's countdown; dt in seconds.
  void update(float dt);

  // The handlers.
  unsigned onFretchReward(s_net_cmd* cmd);
  unsigned onGetSubReward(s_net_cmd* cmd);
  unsigned onGetRewardItems(s_net_cmd* cmd);
  unsigned onSignReward(s_net_cmd* cmd);
  unsigned onNewRoleGift(s_net_cmd* cmd);
  unsigned onOnlineReward(s_net_cmd* cmd);
  unsigned onGetSerialReward(s_net_cmd* cmd);
  unsigned onGetActivityReward(s_net_cmd* cmd);
  unsigned onUpdateSigneLevel(s_net_cmd* cmd);
  unsigned onUpdateServerActivityDay(s_net_cmd* cmd);
  unsigned onLevelServerActivity(s_net_cmd* cmd);
  unsigned onGetServerActivityReward(s_net_cmd* cmd);

  uint32_t _giftID = 0;             // the online gift's item type; 0: none
  int32_t _num = 0;                 // its pieces
  int32_t _lastTime = kNoGiftTime;  // ms until it may be claimed
  bool _onlineAnim = true;          // its countdown runs
  tagRewardData _rewardData[RF_NUM][kRewardEntries] = {};

  RewardMgr(const RewardMgr&) = delete;
  RewardMgr& operator=(const RewardMgr&) = delete;

 private:
  RewardMgr();
  ~RewardMgr();
  void bindHandlers(bool bind);
};
