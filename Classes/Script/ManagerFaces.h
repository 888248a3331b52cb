// The script host as the managers' script and widget faces
// (GameLogic/ManagerSources.h): script calls and named UI events through
// the Lua host, the bound widgets, windows and named nodes of CppLua, the
// chat and hang-up bindings, notices through the tool tip and the item
// slots' forgetting of records. The script bridge registers both for its
// life. Main thread only.
#pragma once

#include "GameLogic/ManagerSources.h"

class CppLuaManagerHost : public ManagerScriptHost {
 public:
  int callFunction(const std::string& name, const std::vector<ScriptArg>& args) override;
  void dispatchEvent(const std::string& event, const std::vector<ScriptArg>& args) override;
  void UpdateBagNode(int mode) override;
  void UpdateBagOneItem(int16_t slot) override;
  void UpdateBagSpace() override;
  void UpdateListenItemNode() override;
  void UpdateStoneNode(int mode) override;
  void UpdateStoneOneItem(int16_t slot) override;
  void UpdateStorageSpace() override;
  void UpdateBagEquip(int equipSlot) override;
  void DoEquipOnEvent(int slot) override;
  void DoEquipOffEvent(int slot) override;
  void UpdateItemNodeCD(int milliseconds, unsigned typeId) override;
  void initBingLabel() override;
  void UpdateGold(int64_t amount) override;
  void UpdateYuanbao(int64_t amount) override;
  void UpdateBindGold(int64_t amount) override;
  void UpdateBindYuanbao(int64_t amount) override;
  void showEquipSlots(const std::function<const tagStallGoodsInfo*(int box)>& recordFor) override;
  void LuaAppendMsg(const s_receive_chat_info& record) override;
  void LuaHangUpStatus(int state) override;
  engine::Node* GetUsedLayer(const std::string& name) const override;
  engine::Node* GetNode(const std::string& window, const std::string& name) const override;
  int GetItemEndCD(unsigned typeId) const override;
  void AddItemCD(unsigned typeId, int endTime) override;
  void OpenLuaLayer(const std::string& window, const std::string& function) override;
  void LuaDeleteMsg(const s_receive_chat_info& record) override;
  void ToExeFile(const std::string& file) override;
  void OpenShowLayer(const std::string& window) override;
};

class ScriptManagerWidgets : public ManagerWidgets {
 public:
  void pushNotice(const std::string& text, int seconds) override;
  void forgetRecord(const tagStallGoodsInfo* record) override;
};

// The objects the script bridge registers.
ManagerScriptHost& cppLuaManagerHost();
ManagerWidgets& scriptManagerWidgets();
