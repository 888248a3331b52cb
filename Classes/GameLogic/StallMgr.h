// The stalls: the local player's own stall (setting up, goods, title,
// opening, closing, the log of its sales), the one stall of another player
// being visited (its goods, those sold out, buying), and the batched
// queries of the stall titles shown over stall-keeping players. The server
// holds the stalls; this mirrors them and reports to the stall window
// script through the one function the script registers, a verb first.
//
// Put-on-sale and take-off requests wait for their answers in order: the
// answers carry neither the record nor the slot, and come back in the order
// of the requests over the one connection. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

enum StallState { Stall_null = 0, Stall_Pri = 1, Stall_Ing = 2 };

// One sale from the own stall.
struct tagStallGoodsLog {
  uint32_t uPlayerID = 0xFFFFFFFF;
  char cPlayerName[20] = {};  // UTF-8, at most 19 bytes; empty until known
  uint32_t uItemTypeID = 0;
  std::string cItemName;
  char cSoldTime[20] = {};  // "hh:mm:ss"
  int16_t num = 0;
  int64_t price = 0;
  uint8_t nMoneyType = 0;
};

class StallMgr {
 public:
  static constexpr int kSlots = 32;
  using Slots = std::array<tagStallGoodsInfo, kSlots>;

  static StallMgr* getInstance();

  // The world's life cycle: Init binds the messages and takes the local
  // player's id; Reset (a reconnect) and Destroy (unbinding too) empty both
  // stalls. The sale log, the title queue and the callback name stay.
  void Init();
  void Reset();
  void Destroy();

  // The own stall.
  void PrepareBaitan();
  void StallSetGoods(long long serial, long long price, unsigned char index, unsigned int moneyType,
                     short num);
  void StallUnSetGoods(unsigned char index);
  void StallSetTitle(const std::string& title);
  void StallSetFinish();
  void StallSetClose();
  void CloseStallState() { m_StallState = Stall_null; }
  bool IsBeginStalling() const { return m_StallState != Stall_null; }
  bool IsInStateStalling() const { return m_StallState == Stall_Ing; }
  bool IsInStatePreStall() const { return m_StallState == Stall_Pri; }
  StallState stallState() const { return m_StallState; }

  // Visiting another player's stall.
  void GetAllGoodsFromSeller(uint32_t roleId);
  void BuyProduct(unsigned char index, short num);
  void SetPlayerStallTitle(const std::string& name) { m_PlayerStallTitle = name; }
  std::string GetPlayerStallTitle() const { return m_PlayerStallTitle; }
  uint32_t visitedSeller() const { return m_RemoteSellerID; }

  // Queues the player for the next stall title query (once while queued).
  void getStallName(unsigned roleId);
  // Sends up to 50 queued ids every half second.
  void update(float dt);
  bool isTitleQueued(uint32_t roleId) const;
  float titleClock() const { return m_titleTimer; }

  // The own stall's slots for the local player's id, the visited stall's
  // for its seller's; null for anyone else.
  const tagStallGoodsInfo* GetStallGoodsInfo(uint32_t roleId) const;
  const std::deque<tagStallGoodsLog>& soldLog() const { return m_SoldGoodsInfo; }
  void SetLuaCallFunc(const std::string& name) { m_luaCallFunc = name; }

  // Every answer of the name cache: the sale log's buyers get their names.
  void onGetName(unsigned int roleId, const std::string& name);

  // The handlers; Init binds them, Destroy unbinds them.
  unsigned OnServerStall_Start(s_net_cmd* cmd);
  unsigned OnServerStall_SetGoods(s_net_cmd* cmd);
  unsigned OnServerStall_UnSetGoods(s_net_cmd* cmd);
  unsigned OnServerStall_SetTitle(s_net_cmd* cmd);
  unsigned OnServerStall_SetFinish(s_net_cmd* cmd);
  unsigned OnServerStall_Close(s_net_cmd* cmd);
  unsigned OnServerGetAllGoods(s_net_cmd* cmd);
  unsigned OnServerGetAllSelOutGoods(s_net_cmd* cmd);
  unsigned OnSeverBuyProduct(s_net_cmd* cmd);
  unsigned OnServerBuyMsg(s_net_cmd* cmd);
  unsigned OnServerBuyRefresh(s_net_cmd* cmd);
  unsigned onGetStallName(s_net_cmd* cmd);

  StallMgr(const StallMgr&) = delete;
  StallMgr& operator=(const StallMgr&) = delete;

 private:
  StallMgr();
  ~StallMgr();

  void ShowError(uint32_t code);
  void notice(int textId);
  void callLua(const std::string& verb);
  void callLua(const std::string& verb, int32_t value);
  void resetOwn();
  void resetVisited();
  // Stores the entries of a goods list into the visited slots; false when
  // the message is not one of the lists or is refused.
  bool readGoods(s_net_cmd* cmd, const char* plain, const char* wide, bool soldOut);

  Slots m_LocalStallGoodsInfo{};
  Slots m_RemoteStallGoodsInfo{};
  uint32_t m_RemoteSellerID = 0xFFFFFFFF;
  uint32_t m_LocPlayerID = 0;
  std::deque<tagStallGoodsInfo> m_TempGoodsInfo;  // put-on-sale requests awaiting answers
  std::deque<uint8_t> m_TempUnSetGoodsIndex;      // take-off requests awaiting answers
  std::deque<tagStallGoodsLog> m_SoldGoodsInfo;   // newest first
  StallState m_StallState = Stall_null;
  std::list<uint32_t> _needGetStallName;
  float m_titleTimer = 0;
  std::string m_PlayerStallTitle;
  std::string m_luaCallFunc;
  bool m_bound = false;
};
