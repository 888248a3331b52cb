// The NPC shop: the shop table, buying from and selling to the shop of the
// NPC the player talks to, selling everything the shops take after a
// question, repairing the worn equipment at an NPC, and the notices of the
// shop's and the repair's result codes. The world binds the two results
// with the others (init, destroy); the update scene reads the table once.
// The NPC is the one the local player last walked up to (onNpcTalk); until
// then every request carries an NPC id with all bits set. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Base/s_net_cmd.h"

// The currency of a price.
enum ECurCostType {
  ECCT_Null = 0,
  ECCT_BagSilver = 1,
  ECCT_BagYuanBao = 2,
  ECCT_WareSilver = 3,
  ECCT_BaiBaoYuanBao = 4,
  ECCT_ExchangeVolume = 5,
  ECCT_BagBindSilver = 6,
  ECCT_Exploits = 7,
  ECCT_GuildContribe = 10,
  ECCT_GuildExploit = 11,
  ECCT_ItemExchange = 40,
  ECCT_ClanConXuanYuan = 120,
  ECCT_ClanConShenNong = 121,
  ECCT_ClanConFuXi = 122,
  ECCT_ClanConSanMiao = 123,
  ECCT_ClanConJiuLi = 124,
  ECCT_ClanConYueZhi = 125,
  ECCT_ClanConNvWa = 126,
  ECCT_ClanConGongGong = 127,
};

struct tagShopItemProto {
  uint32_t dw_data_id = 0;  // the item type
  int nSilver = 0;          // the price of one piece
};

struct tagShopProto {
  uint32_t dwID = 0;
  ECurCostType eCostType = ECCT_Null;     // from the shop's first row
  std::vector<tagShopItemProto> vecItem;  // in table order
};

class ShopMgr {
 public:
  static ShopMgr* getInstance();

  // Reads "ShopData2" afresh; true.
  bool initDB();
  // Binds the two results once; true. destroy unbinds them.
  bool init();
  void destroy();

  const tagShopProto* get_shop_data(uint32_t shopId) const;
  // No NPC names its shop: 0 for every NPC.
  uint32_t getShopID(uint32_t) const { return 0; }
  // The local player arrived next to an NPC: its requests go to that NPC.
  void onNpcTalk(uint32_t npcTypeId, int64_t npcId);

  // `count` pieces of a shop item, paid from the bag's gold.
  void onBuyItem(const tagShopItemProto* item, int64_t, int16_t count);
  // One bag record, locked until the server answers.
  void onSellItem(int64_t, int64_t serial);
  // The question before selling every bag record whose prototype's
  // canSell is 2; its OK sells them (comfirmSellAll), unlocked.
  void onSellAll();
  void comfirmSellAll();
  void onRepair();

  unsigned onServerFeedbackFromShop(s_net_cmd* cmd);
  unsigned onServerRepair(s_net_cmd* cmd);

  std::map<uint32_t, tagShopProto> m_map_shop_data;
  int64_t _n64CurTalkNpcID = -1;  // its low 32 bits go out as the NPC id

  ShopMgr(const ShopMgr&) = delete;
  ShopMgr& operator=(const ShopMgr&) = delete;

 private:
  ShopMgr() = default;
  uint32_t npcId() const { return static_cast<uint32_t>(_n64CurTalkNpcID); }

  bool m_bound = false;
};
