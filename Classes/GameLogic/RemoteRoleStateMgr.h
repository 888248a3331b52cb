// What the player sees when inspecting another player: his worn equipment,
// level, 150 role attributes, appearance ids, guild, spouse, class, sex,
// fighting power, charm, honour, PK value and role card. A script asks for
// a player by id and name; the manager asks the server for the equipment
// view and the card (at most once per player within 15 s), keeps the
// answers, looks the guild and spouse names up through the name cache and
// opens the script window "OtherRoleEquip", whose bindings read the kept
// values. One player is inspected at a time. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"

// The inspected role: all bits of the id set and level -1 when empty.
struct tagRoleInfo {
  uint64_t uRoleID = UINT64_MAX;
  std::string strName;  // UTF-8
  int32_t level = -1;
  std::map<int, int64_t> _roleData;  // attribute 0..149 -> value
  void reset() { *this = tagRoleInfo(); }
};

#pragma pack(push, 1)
// The role card, 77 bytes.
struct tagRoleSocialInfo {
  uint8_t byStar = 0;
  WCHAR chCity[7] = {};
  WCHAR bySignature[31] = {};
};
static_assert(sizeof(tagRoleSocialInfo) == 77);
#pragma pack(pop)

class RemoteRoleStateMgr {
 public:
  static RemoteRoleStateMgr* getInstance();
  virtual ~RemoteRoleStateMgr();

  // Virtual getters, in this order.
  virtual uint64_t getGuildID() const { return m_GuildID; }
  virtual uint64_t getSpouseID() const { return m_SpouseID; }
  virtual int32_t getClassType() const { return m_ClassType; }
  virtual int32_t getSex() const { return m_Sex; }
  virtual int64_t getFightLi() const { return fightLi; }
  virtual uint64_t getMeiLi() const { return dwMeiLi; }
  virtual int64_t getRongyu() const { return rongYu; }
  virtual int32_t getPKValue() const { return pkvalue; }

  // World open and close: the answers' bindings and the guild-name callback.
  void init();
  void Destroy();

  // The script's entry: asks for the player, or shows what is held for him.
  void RefreshRemoteRoleAllInfo(uint64_t roleID, const std::string& name);
  // Resets and sends both requests; nothing for an id whose low 32 bits
  // are all set.
  void RequestRemoteRoleEquipInfo(uint64_t roleID);
  // Empties the equipment, the role data, the display ids and the card;
  // names, guild, spouse and the other values stay.
  void ResetAllEquip();
  // Copies a player in view instead of asking the server.
  void RequestRemoteRoleData(uint64_t roleID);
  // Fills the role data from a role-state record; bound to no message.
  unsigned onServerGetRemoteRoleData(s_net_cmd* cmd);
  // Opens "OtherRoleEquip" again, or refreshes the own equipment windows
  // for the local player's own id.
  void updateRoleEquipUi(uint64_t roleID);

  // The inspected piece in an equipment slot, or null.
  tagStallGoodsInfo* GetEquipDataWithPos(int slot);
  tagStallGoodsInfo* GetEquipInfoByIndex(EEquipPos slot);
  uint64_t GetRoleID() const { return m_RemoteRole_Tag.uRoleID; }
  std::string GetRoleName() const { return m_strLookRoleName; }
  // Attribute index of the role data as 32 bits (0 when absent) for
  // 0 <= index < 150; all bits set otherwise.
  uint32_t GetRoleSignalDataInfo(int index) const;
  static bool bEquipBind(const tagEquipViewInfo* info);
  // The equipment slot of a type id's prototype; -1 for all bits set.
  static int GetEquipPos(uint64_t typeID);

  // The answers.
  unsigned onServerGetEquipInfo(s_net_cmd* cmd);
  unsigned onServerOffline(s_net_cmd* cmd);
  unsigned onServerGetRoleCard(s_net_cmd* cmd);
  // The name cache's arrivals.
  void onGetName(unsigned roleID, const std::string& name);
  void OnServerGetGuildName(unsigned guildID, const std::string& name);

  uint64_t m_RemoteRoleID = UINT64_MAX;
  bool m_RemoteIsOnline = false;
  int64_t m_require_time = 0;
  std::map<int16_t, tagStallGoodsInfo> m_map_remote_role_equip;
  std::vector<uint64_t> m_vecEquipID;
  tagRoleInfo m_RemoteRole_Tag;
  uint64_t m_displayAttrId[8] = {};
  tagRoleSocialInfo m_RemoteSocialData;
  std::string m_GuildName;
  std::string m_SpouseName;
  std::string m_strLookRoleName;  // in the script's encoding
  uint64_t m_GuildID = UINT64_MAX;
  uint64_t m_SpouseID = UINT64_MAX;
  int32_t m_ClassType = 0;  // an EClassType: 1 warrior, 2 mage, 3 taoist
  int32_t m_Sex = 0;        // an ESex: 0 woman, 1 man
  int64_t fightLi = 0;
  uint64_t dwMeiLi = 0;
  int64_t rongYu = 0;
  int32_t pkvalue = 0;

  RemoteRoleStateMgr(const RemoteRoleStateMgr&) = delete;
  RemoteRoleStateMgr& operator=(const RemoteRoleStateMgr&) = delete;

 private:
  RemoteRoleStateMgr();
  void bindHandlers(bool bind);
  // What another player's answer would otherwise leave of the last one.
  void forgetPlayer();
  template <class Msg, class View>
  void applyEquipInfo(const s_net_cmd* cmd, const char* name);

  bool m_bBound = false;
};
