// The host at an NPC: it walks up to the first NPC in view as a tap on it
// would, sells everything the shop takes (the question answered with OK,
// as the player would), then chooses the first option of the NPC's
// dialogue, as the NPC dialogue's script would, and tells the forged item
// once it is in the bag.
#include <algorithm>
#include <string>
#include <vector>

#include "GameLogic/ExchangeMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/StringMgr.h"
#include "HostJob.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleDefine.h"
#include "Role/RoleManager.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

PackageManager* inventory() { return PackageManager::getInstance(); }

constexpr int kSellAllQuestion = 13044;
constexpr unsigned kFirstOption = 0;

std::string itemName(unsigned typeId) { return inventory()->getItemTypeData(typeId).name; }

// The first NPC in view, by id; null when none.
Role* firstNpc() {
  for (const auto& [id, role] : RoleManager::getInstance()->getAllRemoteRole())
    if (role && role->_creatureType == CT_NPC) return role;
  return nullptr;
}

int piecesOf(unsigned typeId) {
  int pieces = 0;
  for (const auto& [slot, item] : inventory()->_pocket)
    if (item.typeID == typeId) pieces += item.goodsNum;
  return pieces;
}

}  // namespace

bool HostJob::shop() {
  LocalPlayer* me = RoleManager::getInstance()->getLocalPlayer();
  switch (m_shopAct) {
    case 0: {
      Role* npc = firstNpc();
      if (!npc) {
        trace("shop: no NPC in view");
        return true;
      }
      m_shopNpc = npc->_id;
      m_shopNpcType = npc->_typeID;
      trace("shop: walking up to " + hostRoleName(*npc));
      m_shopAct = 1;
      return false;
    }
    case 1: {
      // The player walks beside the NPC, then taps it.
      Role* npc = RoleManager::getInstance()->findRole(m_shopNpc, false, true);
      if (!npc) return false;
      const CCMapPoint at = npc->getMapTitlePoint();
      if (!reach(CCMapPoint(at._X - 1, at._Y))) return false;
      RoleManager::getInstance()->setSelectedRole(m_shopNpc);
      me->clickAim(npc->getPosition(), false);
      m_shopAct = 2;
      return false;
    }
    case 2: {
      if (ShopMgr::getInstance()->_n64CurTalkNpcID != m_shopNpc) return false;
      trace("shop: talking to NPC " + std::to_string(m_shopNpc));
      m_shopSold.clear();
      inventory()->getSellAll(m_shopSold);
      if (m_shopSold.empty()) {
        trace("shop: nothing the shop takes");
        m_shopAct = 4;
        return false;
      }
      std::string goods;
      for (int64_t serial : m_shopSold)
        if (const tagStallGoodsInfo* item = inventory()->getItem(EICT_Bag, serial))
          goods += (goods.empty() ? "" : ", ") + itemName(item->typeID);
      trace("shop: selling everything it takes: " + goods);
      m_boxAwaited = StringMgr::getInstance()->getString(kSellAllQuestion);
      ShopMgr::getInstance()->onSellAll();
      m_shopAct = 3;
      return false;
    }
    case 3: {
      const bool left = std::any_of(m_shopSold.begin(), m_shopSold.end(), [](int64_t serial) {
        return inventory()->getItem(EICT_Bag, serial) != nullptr;
      });
      if (left) return false;
      trace("shop: sold; gold " + std::to_string(inventory()->_jinBi));
      m_shopAct = 4;
      return false;
    }
    case 4: {
      ExchangeMgr* forging = ExchangeMgr::getInstance();
      forging->doTransScript(m_shopNpcType, m_shopNpc);
      const auto options = forging->_exMap.find(m_shopNpcType);
      if (forging->_npcID == 0 || options == forging->_exMap.end() || options->second.empty()) {
        trace("forging: NPC " + std::to_string(m_shopNpc) + " has no options");
        return true;
      }
      const sExchange& chosen = options->second[kFirstOption];
      m_forgedType = static_cast<unsigned>(
          forging->getComposeData(static_cast<int>(chosen.id))->iComposeItemID);
      m_forgedBefore = piecesOf(m_forgedType);
      trace("forging: choosing \"" + chosen.name + "\" (formula " + std::to_string(chosen.id) +
            ")");
      forging->onSelect(kFirstOption);
      m_shopAct = 5;
      return false;
    }
    case 5:
      if (m_forgedType == 0 || piecesOf(m_forgedType) <= m_forgedBefore) return false;
      trace("forging: made " + itemName(m_forgedType));
      m_shopAct = 6;
      return true;
    default:
      return true;
  }
}
