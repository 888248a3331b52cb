// The role's growth systems as the server drives them: the heart method
// (XinFa), wings, ShenWei rank, QiHun (equipment soul) and strengthening
// levels per equipment slot, LingBao, prestige (WeiWang), the JingHua
// amounts and the treasure (FaBao) display table. The server owns every
// level; this keeps what it reports, looks up the rows of the growth
// tables by level and class, and sums the attribute bonuses of the
// slots' QiHun and strengthening levels.
//
// It also shows the common server notices every feature uses (error
// codes, error and switch texts, bottom-left lines), keeps the per-role
// extend data, turns numbers into numeral words and hands the scripts the
// "GoToData" texts (which native code never runs).
//
// A lookup copies every matching row into the caller's record, so the
// last row wins; with none the record keeps what the caller preset. Table
// caches and the error texts live for the process; the per-role values
// are reset on world open, after a reconnection and on world close. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"
#include "Proto/ExternMsg.h"

// A row of the treasure table.
struct FaBaoData {
  int typeID = 0;
  int64_t name = 0;  // picture id of the animation
  float scale = 1;
  int16_t offsetY = 0;
  int16_t limitMin = 0;
  int16_t limitMax = 0;
  bool shadow = false;
};

// One extra text/number pair of a role.
struct ExtendData {
  int64_t value = 0;
  std::string strValue;
};

struct tagHeartMethodProto {
  int32_t iMethodLevel = 0;
  std::string stName;
  std::string strIcon;
  int32_t iLevel = 0;  // role level needed
  int32_t iCostMethod = 0;
  int32_t iAttriType[15] = {};
  int32_t iAttriValue[15] = {};
};

struct tagWingProto {
  uint32_t iWingID = 0;
  uint32_t iNextWindID = 0;
  int32_t iLevel = 0;
  std::string strWingName;
  std::string strRank;
  int32_t iGoldCost = 0;
  int32_t iItemID[5] = {};
  int32_t iItemCount[5] = {};
  int32_t iMaxNeedLuckValue = 0;
};

struct tagShenWeiProto {
  int32_t iLevel = 0;
  std::string strRank;
  std::string strBody;
  int32_t iNeedValue = 0;
  int32_t iNeedXinFaLevel = 0;
  int32_t iNeedRoleLevel = 0;
  int32_t iAttriType[8] = {};
  int32_t iAttriValue[8] = {};
};

struct tagQiHunProto {
  int32_t iLevel = 0;
  int32_t iItemCost = 0;
  int32_t iNeedXinFaLevel = 0;
  int32_t iNeedRoleLevel = 0;
  int32_t iAttriType[13] = {};
  int32_t iAttriValue[13] = {};
};

struct tagBuWeiQHProto {
  int32_t iPos = 0;
  int32_t iLevel = 0;
  int32_t iItemTypeID = 0;
  int32_t iItemCost = 0;
  int32_t iGoldCost = 0;
  int32_t iYuanBaoCost = 0;
  int32_t iSuccess = 0;
  int32_t iNeedXinFaLevel = 0;
  int32_t iNeedRoleLevel = 0;
  int32_t iAttriType[10] = {};
  int32_t iAttriValue[10] = {};
};

struct tagLingBaoProto {
  int32_t iEquipTypeID = 0;
  int32_t iNextEquipID = 0;
  int32_t iLingBaoType = 0;
  int32_t iLevel = 0;
  int32_t iNeedValue = 0;
  std::string strRank;
  std::string strBody;
  int32_t iNeedXinFaLevel = 0;
  int32_t iNeedRoleLevel = 0;
};

struct tagWeiWangProto {
  int32_t iWeiWangLevel = 0;
  std::string strWeiWangName;
  int32_t iLevelUpValue = 0;
  int32_t iDownLevelValue = 0;
  int32_t iAttriType[7] = {};
  int32_t iAttriValue[7] = {};
};

// A prestige role's display record; nothing the server sends fills one.
struct WeiWangRoleProto {
  uint32_t iRoleID = 0;
  std::string strName;
  uint32_t iRoleWeaponID = 0;
  uint32_t iRoleClothID = 0;
  uint32_t iRoleWingID = 0;
  bool bSex = false;
};

class ExternMgr {
 public:
  // The equipment slots the world open prefills.
  static constexpr int kSlots = 20;

  static ExternMgr* getInstance();

  // The loading scene's read of the treasure table.
  void initDB();
  void initFaBaoData();
  // World open: the numeral symbols, the message bindings, the reset and
  // the slots' prefill. Destroy unbinds and resets; initData is the reset
  // alone (after a reconnection), InitEquipData the prefill alone.
  void Init();
  void Destroy();
  void initData();
  void InitEquipData();

  // The treasure record of the type id, or null.
  const FaBaoData* GetFaBaoDataWithID(int typeID) const;

  // The table lookups; `cls` is the role class (1 warrior, 2 mage, 3
  // taoist). The record keeps its preset fields when no row matches.
  void GetHeartMethodData(int id, int cls, tagHeartMethodProto& proto) const;
  void GetWingWithID(uint32_t wingID, tagWingProto& proto);
  void GetWingWithNextID(uint32_t nextID, tagWingProto& proto);
  void GetShenWeiData(int level, int cls, tagShenWeiProto& proto) const;
  void GetQiHunLevelData(int level, int cls, tagQiHunProto& proto) const;
  void GetBuWeiLevelData(int slot, int level, int cls, tagBuWeiQHProto& proto) const;
  void GetLingBaoDataWithID(int id, tagLingBaoProto& proto);
  void GetWeiWangDataWithLevel(int level, int cls, tagWeiWangProto& proto) const;
  void LoadWeiWangMaxValue();

  // The current values the server reports.
  void SetLearnHeartMethod(int id) { m_iCurLearnMethodID = id; }
  void SetHeartMethodValue(int value) { m_iCurMethodValue = value; }
  void SetCurShenWeiLevel(int level) { m_iCurShenWeiLevel = level; }
  void SetCurGongXunValue(int value) { m_iCurHadGongXunValue = value; }
  void SetSoulValue(int value) { m_iCurSoulValue = value; }
  int GetCurMethodID() const { return m_iCurLearnMethodID; }
  int GetCurMethodValue() const { return m_iCurMethodValue; }
  int GetCurShenWeiLevel() const { return m_iCurShenWeiLevel; }
  int GetGurGongXunValue() const { return m_iCurHadGongXunValue; }
  int GetSoulValue() const { return m_iCurSoulValue; }
  void SetJingHua(int type, int value) { m_mapJingHua[type] = value; }
  int GetJinHua(int type) const;

  // The slot's levels, or null.
  const tagRoleEquipPosInfo* GetQiHunData(int slot) const;
  const std::map<int, tagRoleEquipPosInfo>& slots() const { return m_MapQiHunInfo; }
  // The two sums over the slots, recomputed from scratch.
  void UpdateTotalValue(int cls);
  void UpdateBuWeiTotalValue(int cls);
  int GetTotalValueWithType(int attrType) const;
  int GetBWQHTotalValueWithType(int attrType) const;
  const std::map<int, int>& qiHunTotals() const { return m_TotalAttriValue; }
  const std::map<int, int>& strengthenTotals() const { return m_TotalQHAttriValue; }

  // Prestige: the local player's value (attribute 71), its level by the
  // thresholds (kept when the value reaches none), the highest level.
  int64_t GetCurWeiWangValue() const;
  int GetCurWeiWangLevel();
  int GetMaxWeiWangLevel() const;
  const WeiWangRoleProto* GetWeiWangRole(int index) const;

  void SetBuyUseItemID(int typeID) { m_iBuyUseItemTypeID = typeID; }
  int GetBuyUseItemID() const { return m_iBuyUseItemTypeID; }

  // Whether the server's switch notices reach the chat; kept for the process.
  void SetShowSwitchMsg(bool show) { m_show_switch_msg = show; }
  bool showSwitchMsg() const { return m_show_switch_msg; }
  // The role's extend data in arrival order, or null.
  const std::vector<ExtendData>* GetRoleStrdwExternData(int roleID) const;
  // The "StrLua" text of the "GoToData" row, empty without one; cached.
  std::string GetGoToLua(int id);
  // The resolved text of a common error code (its "StringErr" row, else
  // "error"); cached.
  std::string errorText(uint32_t code);

  // Numerals: symbols of a number, of a 4-digit section, and the words.
  void ChangeNumberToWord(uint32_t n, std::string& out) const;
  void NumberToChinese(uint32_t n, std::string& out) const;
  void SectionToChinese(uint32_t section, std::string& out) const;

  // The handlers; Init binds them, Destroy unbinds them.
  unsigned onRoleXinFaLevelup(s_net_cmd* cmd);
  unsigned onRoleWingLevelupResult(s_net_cmd* cmd);
  unsigned OnRoleSWLevelup(s_net_cmd* cmd);
  unsigned onRoleQiHunLevelUp(s_net_cmd* cmd);
  unsigned onRoleEqStrengthenLevelUp(s_net_cmd* cmd);
  unsigned onRoleLingBaoLevelUp(s_net_cmd* cmd);
  unsigned onSetRole_extern_value(s_net_cmd* cmd);
  unsigned on_common_error(s_net_cmd* cmd);
  unsigned on_common_error_string(s_net_cmd* cmd);
  unsigned on_left_bottom_string(s_net_cmd* cmd);
  unsigned RoleStrdwExternData(s_net_cmd* cmd);

  ExternMgr(const ExternMgr&) = delete;
  ExternMgr& operator=(const ExternMgr&) = delete;

 private:
  ExternMgr();

  void initNumerals();
  // A result for the local player: the code's text as a notice.
  const NET_SIS_growth_result* ownResult(s_net_cmd* cmd, const char* name) const;
  int localClass() const;

  int32_t m_iBuyUseItemTypeID = 0;
  std::array<std::string, 10> m_StrNum_1;
  std::array<std::string, 4> m_StrNum_2;
  std::array<std::string, 4> m_StrNum_3;
  std::map<char, std::string> m_MapNumWord;
  int32_t m_iCurLearnMethodID = 0;
  int32_t m_iCurMethodValue = 0;
  int32_t m_iCurShenWeiLevel = 0;
  int32_t m_iCurHadGongXunValue = 0;
  int32_t m_iCurSoulValue = 0;
  std::map<int, tagRoleEquipPosInfo> m_MapQiHunInfo;
  std::map<int, int> m_TotalAttriValue;
  std::map<int, int> m_TotalQHAttriValue;
  std::map<int, int> m_mapJingHua;
  std::vector<int32_t> m_vecWeiWangMax;
  int32_t m_iCurWeiWangLevel = 0;
  WeiWangRoleProto WeiWangRoleData[3];
  std::map<int, std::vector<ExtendData>> m_RoleExtendData;
  bool m_show_switch_msg = true;
  std::map<int, std::string> _mapGetGoToLua;
  std::map<int, std::string> _mapStringErr;
  std::map<uint32_t, tagWingProto> _mapWingAdvanced;
  std::map<uint32_t, tagWingProto> _mapWingAdvancedNext;
  std::map<uint32_t, tagLingBaoProto> _mapLingBao;
  std::map<int, FaBaoData> _mapFaBaoData;
  bool m_bound = false;
};
