// The bridge between the scripts and the windows they build: the registry
// of script-built windows by name with their named nodes, raising windows
// to the front, remembered window positions and the last touch point, the
// tutorial guide's window names, translate entries per edit box, labels
// waiting for a player's name, and the message keys that bind a few fixed
// events to Lua functions (CppLua.cpp). The same object keeps the widgets
// that native code updates without running Lua (CppLuaBind.cpp) and the
// script messages and Lua timers (CppLuaMessage.cpp).
//
// The registry does not own windows; the engine's tree does. A window
// leaves the registry when it is destroyed (its destructor calls
// DelLayerNode) or when everything is cleared on a scene change. Bindings
// are keyed by window and checked against the live-object registry before
// every use, so a dead widget is never touched. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "Base/s_net_cmd.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}
class ItemNode;
class LuaProgressFrameUI;
class ZrEditBox;
class ZrLabel;
class ZrLayer;
class ZrPicNumber;

// One Lua timer of a window.
struct sTimeFucEvent {
  ZrLayer* pLayer = nullptr;
  std::string strEvent;    // the Lua function
  float fWaitTime = 0;     // seconds left until the next call
  float fDoEventTime = 0;  // the interval
};

// A label waiting for the name of a role.
struct sSearchNameData {
  ZrLayer* pLayer = nullptr;
  ZrLabel* pLabel = nullptr;
  uint32_t uPlayerID = 0;
  std::string strInfo;  // a format with one "%s" for the name, or empty
};

// Texts an edit box's sender replaces: shown text to the text sent.
struct sTranslateEntry {
  std::map<std::string, std::string> mapTranslate;
};

// A bound label and how it shows its value.
struct sProgressLabel {
  ZrLabel* pLabel = nullptr;
  int iShowType = 0;
};

class CppLua {
 public:
  // The first call hands the script key to the Lua host, registers the
  // script message handler and listens to name answers.
  static CppLua* getInstance();
  static void destroyInstance();

  // Registers every script-callable native function, in the fixed order of
  // the binding files; a later registration of a name replaces an earlier.
  // The list lives with the bindings (Script/Bindings/RegisterLua.cpp),
  // above the folders they call.
  void RegisterLua();

  // Message keys ("MSG_LUA_ROLESAY", "MSG_LUA_BAG_ATTAR") to Lua functions.
  void RegisterLua(const std::string& key, const std::string& function);
  void DeleteLua(const std::string& key);

  // Windows.
  // The next window id; ids only grow, for the whole run.
  int GetUsedID(const std::string& name);
  // Names the window and registers it, replacing a window of that name.
  void AddLayerData(const std::string& name, ZrLayer* layer);
  ZrLayer* GetUsedLayer(const std::string& name) const;
  // Without a registered window, runs "Script/<name>.lua" and calls the
  // function, which is to build and register it; then shows the window. A
  // name that is not a plain file name runs nothing.
  void OpenLuaLayer(const std::string& name, const std::string& function);
  void OpenShowLayer(const std::string& name);
  // For the guide window's name: unless the guide window is shown, closes
  // the window the guide points at (constant windows stay).
  void CloseLayerExceptGuide(const std::string& name);
  // Lifts the window above the other visible windows of its level.
  void SetLayerPop(ZrLayer* layer);
  void SaveLayerOldPos(const std::string& name, const engine::Vec2& position);
  // Copies the remembered position, when there is one, into `position`.
  void GetLayerOldPos(const std::string& name, engine::Vec2& position) const;
  void SetMainLayer(ZrLayer* layer) { m_pMainLayer = layer; }
  void SetBagLayer(ZrLayer* layer) { m_pBagLayer = layer; }
  ZrLayer* GetBagLayer() const { return m_pBagLayer; }
  void SetStorageLayer(ZrLayer* layer) { m_pStorageLayer = layer; }
  ZrLayer* GetStorageLayer() const { return m_pStorageLayer; }
  // Forgets a destroyed window: its registry entry when the entry is this
  // window, the listeners of its name unless another window holds the
  // name, and everything bound to it.
  void DelLayerNode(ZrLayer* layer);
  // Forgets every window, binding, timer, waiting label and translate
  // entry, and the named-event registry. Message keys, remembered
  // positions, the id counter and the guide's names stay.
  void ClearAllData();

  // Named nodes of registered windows.
  void AddNodeInfo(const std::string& window, const std::string& name, engine::Node* node);
  engine::Node* GetNode(const std::string& window, const std::string& name) const;

  void SetTouchPoint(const engine::Vec2& point) { m_TouchPos = point; }
  const engine::Vec2& GetTouchPoint() const { return m_TouchPos; }

  // The tutorial guide.
  void SetGuideWndName(const std::string& name) { m_sGuideWndName = name; }
  void SetCurGuideWndName(const std::string& name) { m_sCurGuideWndName = name; }
  // The guide window is registered and shown.
  bool IsDoingGuide() const;

  // Translate entries of edit boxes.
  void AddEditBox(ZrEditBox* box);
  void DelEditBox(ZrEditBox* box);
  void ClearEditBox(ZrEditBox* box);
  // Null for a box that is not registered.
  std::map<std::string, std::string>* GetEditBoxTranslateEntry(ZrEditBox* box);
  // Registers the box first when needed.
  void AddEditBoxEntry(ZrEditBox* box, const std::string& key, const std::string& value);

  // Fills the label with the role's name (through `format` when it is not
  // empty) at once when the name is known; otherwise, for a registered
  // window, when the name arrives. UTF-8 texts.
  void SearchPlayerName(const std::string& window, ZrLabel* label, uint32_t roleId,
                        const std::string& format);
  void onGetPlayerName(unsigned int roleId, const std::string& name);

  // Bound widgets: binding. Each ignores a null window; kinds that hold one
  // widget per window replace the window's earlier one.
  void AddBindProgressHP(ZrLayer* layer, LuaProgressFrameUI* bar);
  void AddBindProgressMP(ZrLayer* layer, LuaProgressFrameUI* bar);
  void AddBindProgressEXP(ZrLayer* layer, LuaProgressFrameUI* bar);
  // Show type 0: current/maximum; any other: percent.
  void AddBindHpText(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBindMpText(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBindExpText(ZrLayer* layer, ZrLabel* label, int showType);
  // The label may be null; updates skip it.
  void AddBindLevel(ZrLayer* layer, ZrLabel* label);
  void AddBindName(ZrLayer* layer, ZrLabel* label);
  void AddBindMyPower(ZrLayer* layer, ZrLabel* label);
  void AddBindMyPower(ZrLayer* layer, ZrPicNumber* number);
  // Slots are appended; one bound twice is refreshed twice.
  void AddBindBagNode(ZrLayer* layer, ItemNode* slot);
  void AddBindStoneNode(ZrLayer* layer, ItemNode* slot);
  void AddListenItemNode(ZrLayer* layer, ItemNode* slot);
  // Only text labels (kind 5) are taken, each once per window.
  void AddBagSpace(ZrLayer* layer, ZrLabel* label, int showType);
  void AddStorageSpace(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBagGold(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBagYuanbao(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBagBindGold(ZrLayer* layer, ZrLabel* label, int showType);
  void AddBagBindYuanbao(ZrLayer* layer, ZrLabel* label, int showType);
  void AddEquipOnEvent(ZrLayer* layer, const std::string& function);
  void AddEquipOffEvent(ZrLayer* layer, const std::string& function);
  void AddEquipLayer(ZrLayer* layer) { m_VecEquipLayer.push_back(layer); }
  const std::vector<ZrLayer*>& GetEquipLayer() const { return m_VecEquipLayer; }

  // Bound widgets: updates. Unchanged values redraw nothing.
  void UpdateUIMyHp(int64_t current, int64_t maximum);
  void UpdateUIMyMp(int64_t current, int64_t maximum);
  void UpdateUIMyExp(int64_t current, int64_t maximum);
  void UpdateUILevel();
  void UpdateUIName();
  void UpdateMyPower(int power);
  // Mode 0 refreshes every bag slot; mode 1 only locked and empty ones.
  void UpdateBagNode(int mode);
  void UpdateStoneNode(int mode);
  void UpdateBagOneItem(int16_t index);
  void UpdateStoneOneItem(int16_t index);
  void UpdateBagEquip(int position);
  void UpdateItemNodeCD(int cooldown, uint64_t typeId);
  void UpdateListenItemNode();
  void UpdateBagSpace();
  void UpdateStorageSpace();
  // Sets every money label's amount to 0; the four updates then add to it.
  void initBingLabel();
  void UpdateGold(int64_t amount);
  void UpdateYuanbao(int64_t amount);
  void UpdateBindGold(int64_t amount);
  void UpdateBindYuanbao(int64_t amount);
  void DoEquipOnEvent(int position);
  void DoEquipOffEvent(int position);
  // Kind 1 in units of 亿 and 万 (smaller units dropped once a larger one
  // shows); any other kind plain digits. UTF-8.
  static std::string GetShowMoneyString(int64_t amount, int kind);

  // Item cooldowns: the end time of each item type.
  void AddItemCD(uint64_t typeId, int endTime) { m_mapItemCD[typeId] = endTime; }
  void RemoveItemCD(uint64_t typeId) { m_mapItemCD.erase(typeId); }
  // -1 when none.
  int GetItemEndCD(uint64_t typeId) const;

  // Script messages. The handler of "NET_SI_lua_message".
  unsigned int RcvLuaMessage(s_net_cmd* cmd);
  // Role id 0 stands for the local player; without one nothing is sent.
  void SndLuaMessage(uint32_t roleId, const std::string& file, const std::string& function,
                     const std::string& parameter, const std::string& remark);
  void SndLuaNpcMsg(uint32_t roleId, uint32_t npcTypeId, uint32_t npcId);
  // True when the script bound to the key showed the speech or handled the
  // bag values; false without a bound function.
  bool DoLuaSay(uint32_t roleId, const std::string& text, engine::Node* node);
  bool DoLuaBagAttr(int bagWeight, int load);

  // Lua timers of windows, called by name once per interval.
  void RegistTimeEvent(ZrLayer* layer, const std::string& function, float interval);
  bool HasTimeEvent(ZrLayer* layer, const std::string& function) const;
  void UnRegistTimeEvent(ZrLayer* layer, const std::string& function);
  // One frame: every timer due in it is called once, after the walk.
  void DoTimeEvent(float elapsed);

  CppLua(const CppLua&) = delete;
  CppLua& operator=(const CppLua&) = delete;

 private:
  CppLua();
  ~CppLua();

  void purgeBindings(ZrLayer* layer);
  void resetRemembered();
  void updateBars(const std::map<ZrLayer*, LuaProgressFrameUI*>& bars,
                  const std::map<ZrLayer*, sProgressLabel>& texts, int64_t& rememberedCurrent,
                  int64_t& rememberedMaximum, int64_t current, int64_t maximum);
  void updateSlots(std::map<ZrLayer*, std::vector<ItemNode*>>& slots, EItemConType container,
                   int mode);
  void updateOneSlot(std::map<ZrLayer*, std::vector<ItemNode*>>& slots, EItemConType container,
                     int16_t index);
  void showItem(ItemNode* slot, tagStallGoodsInfo* item);
  void updateMoney(std::map<ZrLayer*, std::vector<sProgressLabel>>& labels, int64_t amount);
  void doEquipEvent(const std::map<ZrLayer*, std::string>& functions, int position);
  void fillName(ZrLabel* label, const std::string& format, const std::string& name);

  std::map<std::string, std::string> _mapLuaRegister;
  static CppLua* m_pObject;
  std::map<std::string, ZrLayer*> m_mapUseLayerID;
  std::map<std::string, engine::Vec2> m_mapLayerOldPos;
  int m_LuaUIID = 10000;
  engine::Vec2 m_TouchPos;
  ZrLayer* m_pMainLayer = nullptr;
  ZrLayer* m_pBagLayer = nullptr;
  ZrLayer* m_pStorageLayer = nullptr;

  std::map<ZrLayer*, LuaProgressFrameUI*> m_MapHpBind;
  std::map<ZrLayer*, LuaProgressFrameUI*> m_MapMpBind;
  std::map<ZrLayer*, LuaProgressFrameUI*> m_MapExpBind;
  std::map<ZrLayer*, sProgressLabel> m_MapHpText;
  std::map<ZrLayer*, sProgressLabel> m_MapMpText;
  std::map<ZrLayer*, sProgressLabel> m_MapExpText;
  std::map<ZrLayer*, ZrLabel*> m_MapLevel;
  std::map<ZrLayer*, ZrLabel*> m_MapMyName;
  std::map<ZrLayer*, ZrLabel*> m_mapMyPower_1;
  std::map<ZrLayer*, ZrPicNumber*> m_mapMyPower_2;
  std::map<ZrLayer*, std::vector<ItemNode*>> m_mapBagItem;
  std::map<ZrLayer*, std::vector<ItemNode*>> m_mapStoneItem;
  std::map<ZrLayer*, std::vector<ItemNode*>> m_MapListenItem;
  std::map<ZrLayer*, std::vector<sProgressLabel>> m_MapBagSpace;
  std::map<ZrLayer*, ZrLabel*> m_MapStorageSpace;
  std::map<ZrLayer*, std::vector<sProgressLabel>> m_MapBagGold;
  std::map<ZrLayer*, std::vector<sProgressLabel>> m_MapBagYuanBao;
  std::map<ZrLayer*, std::vector<sProgressLabel>> m_MapBagBindGold;
  std::map<ZrLayer*, std::vector<sProgressLabel>> m_MapBagBindYuanBao;
  std::map<ZrLayer*, std::string> m_MapEquipOnEvent;
  std::map<ZrLayer*, std::string> m_MapEquipOffEvent;
  int64_t m_iPriHp = 0;
  int64_t m_iPriMp = 0;
  int64_t m_iPriExp = 0;
  int64_t m_iPriMaxHp = 1;
  int64_t m_iPriMaxMp = 1;
  int64_t m_iPriMaxExp = 1;
  int64_t m_iPriLevel = 1;
  int64_t m_iPriPower = 1;
  std::map<uint64_t, int> m_mapItemCD;
  std::vector<ZrLayer*> m_VecEquipLayer;

  std::vector<sTimeFucEvent> m_vecTimeEvent;
  std::vector<sSearchNameData> m_VecSearchName;
  std::map<ZrEditBox*, sTranslateEntry> m_mapTranslateEdit;
  std::string m_sGuideWndName;
  std::string m_sCurGuideWndName;
};
