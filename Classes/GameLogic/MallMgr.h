// The item mall as the client mirrors it: the goods the server lists, kept
// in six sheets by mall id, and the list each sheet shows, built from the
// goods' on-shelf windows against the server's clock. A purchase is
// checked against the bag's free slots and the player's money before it
// goes out; the server's item and money messages then change the
// inventory, and its result becomes a notice. The mall window is a
// script: it hears of the goods through "Mall.Fun_OpenResult" and is sent
// to recharging through "OpenToChargeNet". Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Base/s_net_cmd.h"

// All bits set: a time the server left unset.
inline constexpr uint32_t kMallTimeUnset = 0xFFFFFFFF;

struct Tag_MallItemInfo {
  uint32_t dwID = 0;
  uint32_t uItemTypeID = 0;
  int8_t typeIndex = 0;    // the sheet
  int32_t nPriceType = 0;  // 0 gold, 1 yuanbao, 2 honour; others unchecked
  int32_t nPrice = 0;
  int32_t nSalePrice = 0;
  uint32_t dwTimeSaleStart = kMallTimeUnset;
  uint32_t dwTimeSaleEnd = kMallTimeUnset;
  uint32_t dwSaleBegin = kMallTimeUnset;  // on the shelf from
  uint32_t dwSaleEnd = kMallTimeUnset;    // until
  uint8_t byIndexInServer = 0;
  bool bPromote = false;
};

class MallMgr {
 public:
  static constexpr int kSheets = 6;
  using Sheet = std::map<uint64_t, Tag_MallItemInfo>;

  static MallMgr* getInstance();

  // Binds the two mall messages once; a second Init (after a reconnection)
  // binds nothing more.
  void Init();
  void Destroy();

  // Forgets the goods and asks the server for them.
  void OpenMall();
  // Rebuilds a sheet's list: mode 0 on the shelf now, 1 shelved since,
  // 2 not yet taken off, 3 every good; goods with no on-shelf window are
  // always listed, goods with half a window never.
  void ArrangeMallItemData(int sheet, int mode);
  int GetMallItemCount(int sheet) const;
  // 0 outside the sheets or the list.
  uint64_t GetMallItemID(int sheet, int index) const;
  // 0 when the sheet or the id is not there.
  uint32_t GetMallItemTypeID(int sheet, uint64_t id) const;
  int GetMallItemCostType(int sheet, uint64_t id) const;
  // The sale price when `promotion` is non-zero.
  int GetMallItemPrice(int sheet, uint64_t id, int promotion) const;
  void BuyProduct(int8_t sheet, uint64_t id, int16_t count);
  void ToCharge();
  // One piece of sheet 0's first good of that type, at its normal price,
  // unchecked.
  void BuyOneProduct(uint64_t itemTypeId);
  // Null outside the sheets.
  const Sheet* GetSheetItemsByIndex(char sheet) const;
  // Empties the sheets' goods; their lists stay.
  void clearMallInfo();
  // Mode 0's rule.
  static bool CanShowInShell(const Tag_MallItemInfo& info, uint64_t now);

  unsigned onServerGetMallAllItem(s_net_cmd* cmd);
  unsigned onServerBuyMallItem(s_net_cmd* cmd);

  MallMgr(const MallMgr&) = delete;
  MallMgr& operator=(const MallMgr&) = delete;

 private:
  MallMgr() = default;

  const Tag_MallItemInfo* find(int sheet, uint64_t id) const;
  void sendPurchase(const Tag_MallItemInfo& info, int64_t unitPrice, int16_t count);
  void askToCharge(const char* text);

  std::array<Sheet, kSheets> m_MallItemsInfo_Array;
  std::array<std::vector<uint64_t>, kSheets> m_vecItemsID_Array;
  bool m_bMessagesBound = false;
};
