// The host's loot: each item as it comes to lie on the map (a fresh drop
// or one lying there already) with its tile, each pick-up as the server
// answers it and its item reaching the bag, the slag heaps as they come,
// change and go, and the equipment drops the server announces, which the
// main menu's script would show. The host stands in for that script with
// a "MainMenu.ShowItemDrop" of its own that keeps what it is given.
#include <algorithm>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/MineSlagHeap.h"
#include "GameLogic/PackageManager.h"
#include "HostJob.h"
#include "Map/MapManager.h"
#include "Script/LuaControl.h"
#include "platform/engine/nodes/Node.h"

namespace {

void trace(const std::string& line) { hostTrace(line); }

GroundItemManager* ground() { return GroundItemManager::getInstance(); }

template <class T>
T field(const s_net_cmd* cmd, size_t at) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(cmd) + at, sizeof v);
  return v;
}

constexpr size_t kReport = 65;

std::string tileText(const CCMapPoint& tile) {
  return std::to_string(tile._X) + "," + std::to_string(tile._Y);
}

// The map's tile under a node of its ground layer.
CCMapPoint tileOf(const engine::Node* node) {
  return MapManager::getInstance()->getTitleForMap(node->getPosition());
}

// "Red Potion*2".
std::string itemText(const GroundItem& item) {
  const std::string& name = PackageManager::getInstance()->getItemTypeData(item._typeId).name;
  return (name.empty() ? "item " + std::to_string(item._typeId) : name) + "*" +
         std::to_string(item._num);
}

// The stand-in of the main menu's script: each drop notice it is given is
// kept in HostItemDrops until the host reads it.
constexpr const char* kDropNotices =
    "MainMenu = MainMenu or {}\n"
    "HostItemDrops = HostItemDrops or {}\n"
    "function MainMenu.ShowItemDrop(name, map, x, y)\n"
    "  HostItemDrops[#HostItemDrops + 1] = {name, map, x, y}\n"
    "end\n";

// The notices kept since the last look, as trace lines; emptied.
std::vector<std::string> dropNotices() {
  std::vector<std::string> lines;
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  if (!L) return lines;
  const int top = lua_gettop(L);
  lua_getglobal(L, "MainMenu");
  bool defined = false;
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "ShowItemDrop");
    defined = lua_isfunction(L, -1);
  }
  lua_settop(L, top);
  if (!defined && luaL_dostring(L, kDropNotices) != 0) {
    lua_settop(L, top);
    return lines;
  }
  lua_getglobal(L, "HostItemDrops");
  if (lua_istable(L, -1)) {
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      std::string parts[4];
      for (int k = 0; k < 4; ++k) {
        lua_rawgeti(L, -1, k + 1);
        if (lua_isstring(L, -1)) parts[k] = lua_tostring(L, -1);
        lua_pop(L, 1);
      }
      lua_pop(L, 1);
      lines.push_back("drop notice: " + GBKToUTF8(parts[0]) + " on " + GBKToUTF8(parts[1]) +
                      " at " + parts[2] + "," + parts[3]);
    }
    lua_newtable(L);
    lua_setglobal(L, "HostItemDrops");
  }
  lua_settop(L, top);
  return lines;
}

}  // namespace

unsigned int HostJob::on_ground_report(s_net_cmd* cmd) {
  const auto fresh = [this](const uint8_t* record) {
    int32_t created = 0;
    int64_t serial = 0;
    std::memcpy(&serial, record + 8, sizeof serial);
    std::memcpy(&created, record + 61, sizeof created);
    if (created != 0) m_freshDrops.insert(serial);
  };
  const auto* bytes = reinterpret_cast<const uint8_t*>(cmd);
  if (cmd->id == message_id_crc("NET_SIS_synchronize_item")) {
    if (cmd->size >= kReport) fresh(bytes);
    return 0;
  }
  if (cmd->size < 12) return 0;
  const size_t count = std::min<size_t>(field<uint32_t>(cmd, 8), (cmd->size - 12) / kReport);
  for (size_t i = 0; i < count; ++i) fresh(bytes + 12 + kReport * i);
  return 0;
}

unsigned int HostJob::on_pickup(s_net_cmd* cmd) {
  if (cmd->size >= 24)
    m_pickAnswers.emplace_back(field<int64_t>(cmd, 12), field<uint32_t>(cmd, 20));
  return 0;
}

void HostJob::follow_loot() {
  if (m_map == 0) return;
  // Answers first: their items may leave the map in the same frame.
  for (const auto& [serial, code] : m_pickAnswers) {
    const auto told = m_groundTold.find(serial);
    const std::string what = told == m_groundTold.end() ? std::to_string(serial) : told->second;
    if (code == 0) {
      m_picked[serial] = what;
      continue;
    }
    const std::string text = AutoActionMgr::pickUpErrorText(code);
    trace("pick-up of " + what +
          " refused: " + (text.empty() ? "code " + std::to_string(code) : text));
  }
  m_pickAnswers.clear();
  std::map<int64_t, std::string> now;
  for (const auto& [serial, item] : ground()->usedItems()) {
    const CCMapPoint tile = tileOf(item->rootNode());
    const std::string text = itemText(*item) + " at " + tileText(tile);
    now[serial] = text;
    const auto before = m_groundTold.find(serial);
    if (before != m_groundTold.end() && before->second == text) continue;
    const bool fresh = m_freshDrops.erase(serial) != 0;
    trace(itemText(*item) + (fresh ? " dropped at " : " lies at ") + tileText(tile));
  }
  for (const auto& [serial, text] : m_groundTold)
    if (!now.contains(serial) && !m_picked.contains(serial)) trace(text + " is gone");
  m_groundTold = std::move(now);
  for (auto it = m_picked.begin(); it != m_picked.end();) {
    const tagStallGoodsInfo* held = PackageManager::getInstance()->getItem(EICT_Bag, it->first);
    if (!held) {
      ++it;
      continue;
    }
    trace("picked up " + it->second + ": in the bag at slot " + std::to_string(held->byIndex));
    it = m_picked.erase(it);
  }
  std::map<int64_t, short> heaps;
  for (const auto& [id, heap] : ground()->mineSlags()) {
    heaps[id] = heap->getCount();
    const auto before = m_heaps.find(id);
    if (before == m_heaps.end())
      trace("slag heap " + std::to_string(id) + " at " + tileText(tileOf(heap->node())) + ": " +
            std::to_string(heap->getCount()));
    else if (before->second != heap->getCount())
      trace("slag heap " + std::to_string(id) + ": now " + std::to_string(heap->getCount()));
  }
  for (const auto& [id, count] : m_heaps)
    if (!heaps.contains(id)) trace("slag heap " + std::to_string(id) + " taken away");
  m_heaps = std::move(heaps);
  for (const std::string& line : dropNotices()) trace(line);
}

// As the hang-up loop chooses: an item of the auto-pick list within half
// a window whose type the take-up filter accepts.
bool HostJob::loot_left() const {
  AutoGameSetMgr* settings = AutoGameSetMgr::getInstance();
  for (const auto& [serial, item] : ground()->pickItems())
    if (settings->IsAutoItemTakeUp(item->_typeId) && ground()->IsToPickItem(item)) return true;
  return false;
}
