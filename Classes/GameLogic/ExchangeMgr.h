// Forging and the exchange options of NPCs: the forging menus of the table
// "ForgingFormula" (read when the world opens), its recipes (each read the
// first time it is asked for and kept until the world closes), and the
// option lists of certain NPCs, built for the local player's role type as
// the world opens. An NPC dialogue chooses an option: a forging request,
// after a question at some NPCs, or a talk with the NPC; the forging
// answer's refusals are notices. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/s_net_cmd.h"

struct sComposeMenu {
  int MenuType = 0;
  std::string MenuTypeName;     // UTF-8, of the menu's first row
  std::vector<int> vecFormula;  // in table order
};

struct sComposeData {
  int iComposeMenuID = 0;  // the formula id
  int iComposeItemID = 0;  // the item type made
  int iComposeCount = 0;
  int iNeedItemID[5] = {};  // material item types
  int iNeedCount[5] = {};
  int iCost = 0;  // gold
  int iSuccess = 0;
};

// One option of an NPC: the formula sent when chosen, its name and info.
struct sExchange {
  uint32_t id = 0;
  std::string name;  // UTF-8
  std::string info;
};

class ExchangeMgr {
 public:
  static ExchangeMgr* getInstance();

  // Reads the menus, builds the option lists, binds "NET_SIS_produce"
  // (once while bound); Destroy empties everything and unbinds it.
  void Init();
  void Destroy();

  const std::map<int, sComposeMenu>& GetAllComposeMenuData() const { return m_mapComposeMenu; }
  // Valid until Destroy; a formula without a row gives a recipe of zeros.
  const sComposeData* getComposeData(int formulaId);
  void SendComposeItem(int formulaId, bool bind);

  // Opens the dialogue of an NPC that has options; another NPC closes it.
  void doTransScript(unsigned int npcType, unsigned int npcId);
  // Option `index` (from 0) of the open dialogue.
  void onSelect(unsigned int index);
  // The question's OK: the chosen option's forging request.
  void confirmTrans();

  unsigned onProduce(s_net_cmd* cmd);

  std::map<uint32_t, std::vector<sExchange>> _exMap;  // by NPC type
  uint32_t _npcID = 0;                                // the dialogue's NPC type; 0 none
  uint32_t _npcSID = 0;                               // its id in the world
  uint32_t _indexID = 0xFFFFFFFF;                     // the option last chosen
  std::map<int, sComposeMenu> m_mapComposeMenu;
  std::map<int, sComposeData> m_mapComposeData;

  ExchangeMgr(const ExchangeMgr&) = delete;
  ExchangeMgr& operator=(const ExchangeMgr&) = delete;

 private:
  ExchangeMgr() = default;
  void readMenus();
  void buildOptions();
  // The option `index` of the open dialogue; null beyond its list.
  const sExchange* option(uint32_t index) const;
  void sendProduce(uint32_t npcId, uint32_t formulaId, bool bind);

  bool m_bound = false;
};
