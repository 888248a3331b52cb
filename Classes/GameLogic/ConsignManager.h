// The consignment market as the client mirrors it: the prices the server
// lists and the goods behind them, one record per consigned item, the
// market's and the player's own lists with their filtered and ordered
// views, the put-on-sale, withdraw and buy requests, and the last page of
// the auction. The market window is a script; it hears of changes through
// the fixed functions of the table "Consign" and two named UI events.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"
#include "Proto/ConsignMsg.h"

struct tagPMItem {
  tagPMItemPrice info{};
  tagStallGoodsInfo goods;
};

class ConsignManager {
 public:
  static constexpr int kAnyPosition = 20000;
  static constexpr int kAnyJob = 10000;
  static constexpr int kDescending = 2;
  // The highest total a sale may ask: price times count fits 31 bits.
  static constexpr int64_t kMostTotal = 2147483647;

  static ConsignManager* getInstance();

  void Init();
  void Destroy();
  void Reset();

  // Requests and searches, for the script bindings.
  void AskServerForAllGoods();
  // True when the request went out; a refused sale says nothing.
  bool SendGoods(long long serial, long long price, int payType);
  void PutOutGoods(long long serial);
  void BuyGoods(long long serial, int count);
  void SearchAllGoods(int iType, int Job, int iOrder, const std::string& strWord);
  void SearchMyGoods(int iType, int Job, int iOrder);
  // Page type 0 the market, any other the own goods.
  int GetAllGoodsCount(int iPageType) const;
  // 0 outside the list.
  long long GetConsignGoodsID(int iPageType, int iIndex) const;
  // Null when none.
  const tagStallGoodsInfo* GetGoodsInfo(long long serial) const;
  void SetNextUpdateTime(long long time) { m_NextUpdateTime = time; }
  long long GetNextUpdateTime() const { return m_NextUpdateTime; }
  int getPMItemCount() const { return static_cast<int>(m_mapPMItem.size()); }
  // Null for an index outside the page.
  const tagPMItem* getPMItemInfo(int index) const;

  const std::vector<int64_t>& GetItemList() const { return m_vecItemList; }
  const std::vector<int64_t>& GetItemShowList() const { return m_vecItemShowList; }
  const std::vector<int64_t>& GetMyList() const { return m_vecMyList; }
  const std::vector<int64_t>& GetMyShowList() const { return m_vecMyShowList; }
  uint32_t GetMyID() const { return m_LocPlayerID; }

  // A new item or piece of equipment in the consignment container.
  void AddItemMsg(const tagItem& item);
  void AddItemMsg(const tagItem64& item);
  void AddEquipMsg(const tagEquip& equip);
  void AddEquipMsg(const tagEquip64& equip);
  // An item left the consignment container, `leftCount` of it remaining.
  void DelGoods(int64_t serial, int leftCount, bool bUpdate);

  // The handlers; each serves its message and the _EX twin.
  unsigned OnServerGetConsignPrice(s_net_cmd* cmd);
  unsigned OnServerGetConsignItem(s_net_cmd* cmd);
  unsigned OnServerGetConsignEquip(s_net_cmd* cmd);
  unsigned AddGoodsPriceMsg(s_net_cmd* cmd);
  unsigned ConsignErrorMsg(s_net_cmd* cmd);
  unsigned PM_GetItem(s_net_cmd* cmd);
  unsigned PM_ErrorMsg(s_net_cmd* cmd);

  ConsignManager(const ConsignManager&) = delete;
  ConsignManager& operator=(const ConsignManager&) = delete;

 private:
  ConsignManager();

  // Empties the records, the four lists and both counters.
  void forgetMarket();
  // The record of a priced serial, made fresh when it has none; `added`
  // tells which.
  tagStallGoodsInfo& priced(int64_t serial, bool& added);
  template <class Entry>
  void takePrices(const Entry* entries, bool finish);
  template <class Item>
  void takeGoods(const Item* records, const char* whenComplete);
  template <class Item>
  void addOwnItem(const Item& item);
  template <class Equip>
  void addOwnEquip(const Equip& equip);
  template <class Msg>
  void takeSinglePrice(const Msg& m);
  std::vector<int64_t> search(const std::vector<int64_t>& from, int iType, int Job, int iOrder,
                              const std::string& strWord) const;

  uint32_t m_LocPlayerID = 0;
  std::map<int64_t, tagStallGoodsInfo> m_mapConsignItem;
  std::vector<int64_t> m_vecItemList;
  std::vector<int64_t> m_vecItemShowList;
  std::vector<int64_t> m_vecMyList;
  std::vector<int64_t> m_vecMyShowList;
  int32_t m_ReceiveTotalCount = 0;
  int32_t m_iCurReceiveCount = 0;
  int64_t m_BuyItemID = 0;
  int64_t m_NextUpdateTime = 0;
  std::vector<tagPMItem> m_mapPMItem;
  bool m_bMessagesBound = false;
};
