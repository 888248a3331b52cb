// The face-to-face trade between the local player and one other player,
// mirrored from the game server, which holds all of it: the invitation
// sent and the queue of those received, the answers, the two offers of ten
// slots a side, money, the locks, the confirmation and the cancel. The
// trade window is a script: it registers one function that gets every
// trade event as a verb and its values, and "MainMenu.OpenDealUI" opens it.
//
// The bag items in the own offer are marked as in trade; a cancel or a
// finish unmarks them all and returns to no trade, whatever its code.
// The invitation queue lives apart from the trade: only a reset and the
// script popping it empty it. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

struct InviteBusinessData {
  uint32_t iRoleID = 0;  // the inviter
  std::string strName;   // UTF-8; empty when unknown when the invitation came
};

class ExchangeBusinessMgr {
 public:
  static constexpr int kSlots = 10;
  static constexpr uint32_t kNoPartner = 0xFFFFFFFF;

  static ExchangeBusinessMgr* getInstance();

  // Init empties the queue and binds the ten messages; Reset empties
  // everything; Destroy empties everything and unbinds. The trade
  // callback's name survives all three.
  void Init();
  void Reset();
  void Destroy();

  // Requests.
  void InvitePlayerExchange(unsigned uDesRoleID);
  // The oldest pending invitation, or null; with bNext the oldest is
  // dropped first, and a queue left empty hides the trade mark.
  InviteBusinessData* GetInviteBusinessAskData(bool bNext);
  // iAgree 1 agrees (and takes the inviter as the partner); any other
  // value refuses.
  void DesideToExchange(unsigned uDesRoleID, int iAgree);
  void AddExchangeItem(const long long& serial, int iCount);
  void CancelExchangeItemAny(unsigned char byIndex);
  void AddExchangeMoney(long long iMoney);
  void ExchangeItemLock();
  void ExchangeVertify();
  void CancleExchange();
  bool isLocalLock() const { return b_SrcLock; }
  bool isRemoteLock() const { return b_DestLock; }
  void SetLuaCallFunc(const std::string& name) { luaCallFunc = name; }

  // The handlers, bound by Init.
  unsigned OnServerExchangeRequest(s_net_cmd* cmd);
  unsigned OnServerExchangeRequestResult(s_net_cmd* cmd);
  unsigned OnServerAddExchangeItem_Src(s_net_cmd* cmd);
  unsigned OnServerAddExchangeItem_Dest(s_net_cmd* cmd);
  unsigned OnServerCancelExchangeItemAny(s_net_cmd* cmd);
  unsigned OnServerExchangeLock(s_net_cmd* cmd);
  unsigned OnServerCancelExchange(s_net_cmd* cmd);
  unsigned OnServerExchangeFinish(s_net_cmd* cmd);
  unsigned OnServerAddMoney(s_net_cmd* cmd);

  uint32_t m_ExchangeRoleID = kNoPartner;
  tagStallGoodsInfo m_LocalExchangeGoodsInfo[kSlots];
  tagStallGoodsInfo m_RemoteExchangeGoodsInfo[kSlots];
  bool b_DestLock = false;
  bool b_SrcLock = false;
  std::string luaCallFunc;
  std::deque<InviteBusinessData> m_DeqInviteBusinessData;

  ExchangeBusinessMgr(const ExchangeBusinessMgr&) = delete;
  ExchangeBusinessMgr& operator=(const ExchangeBusinessMgr&) = delete;

 private:
  ExchangeBusinessMgr();

  void bindHandlers(bool bind);
  void resetAll();
  // Unmarks every bag item in the own offer.
  void releaseOffer();
  void ShowError(uint32_t code);

  bool m_bBound = false;
};
