// One recorder standing in for every face the managers of GameLogic reach
// above them: each call is kept as a line ("UpdateBagOneItem 3"), chat
// lines and notices apart, and the roles answer from the fields set here.
// Register it in SetUp, unregister in TearDown.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic/ManagerSources.h"
#include "support/FakeManagerRoles.h"

namespace testfaces {

// Turns the managers' outgoing calls into data a test can compare, and answers their questions
// from public fields the test fills in beforehand. Commands go through note() into calls, except
// those whose payload is kept whole in a list or field of its own, such as notices, chat or
// cooldownEnds. Script calls and events also go through tell(), which spells out their arguments
// in told. The const queries leave no line, so a test can't see from calls that a manager asked
// something. One object serves all six interfaces, so the order in calls holds across them.
class RecordedFaces : public ManagerScriptHost,
                      public ManagerWidgets,
                      public ManagerMap,
                      public ManagerRoles,
                      public ManagerWorld,
                      public ManagerChat {
 public:
  // Hands the same object to six global setters as a plain this pointer, so the object has to stay
  // alive until unregisterAll() or another registration replaces it.
  void registerAll() {
    setManagerScriptHost(this);
    setManagerWidgets(this);
    setManagerMap(this);
    setManagerRoles(this);
    setManagerWorld(this);
    setManagerChat(this);
  }
  // Static, so it needs no object at hand. It sets all six faces to null whichever object was
  // registered, so a face a test put in place separately is taken off too.
  static void unregisterAll() {
    setManagerScriptHost(nullptr);
    setManagerWidgets(nullptr);
    setManagerMap(nullptr);
    setManagerRoles(nullptr);
    setManagerWorld(nullptr);
    setManagerChat(nullptr);
  }
  // Empties the recorded lists only. The answers set by the test stay, and so do lastOk,
  // activityDay and cooldownEnds, which calls from the managers also change; a test that needs
  // those fresh has to reset them itself.
  void clear() {
    calls.clear();
    chat.clear();
    notices.clear();
    appended.clear();
    takeInfo.clear();
    told.clear();
  }

  std::vector<std::string> calls;
  std::vector<s_receive_chat_info> chat;
  std::vector<std::pair<std::string, int>> notices;
  // Script calls and UI events with their arguments: "call F 1 x", "event E 6 1".
  std::vector<std::string> told;
  // Empty means there is no local player. Then localPlayer() and localAttribute() give nullopt,
  // localPlayerDead() gives false and getRoleDayClearInfo() gives 0, whatever the other fields
  // hold; stiff and locked are answered regardless.
  std::optional<uint32_t> localId;
  std::vector<uint32_t> visible;  // roles in view and shown
  bool wide = false;
  tagDWORDTime serverTime;               // what the world's clock answers
  bool stiff = false;                    // the local player cannot act
  bool locked = false;                   // its input is locked
  // An id missing here is answered with nullopt, which differs from an id stored with the value 0.
  std::map<int, int64_t> attributes;     // the local player's, by id
  std::map<unsigned, int> cooldownEnds;  // the item-cooldown table
  // A test calls this to play the press on OK. It is an empty function until the first question,
  // and calling it then throws std::bad_function_call; each new question replaces the one before.
  std::function<void()> lastOk;          // the last question's OK action
  engine::Vec2 position;                 // the local player's, in pixels
  bool dead = false;                     // the local player is dead
  int activityDay = 0;                   // the server-activity day told
  // What reached the chat windows' scripts and the bottom-left list.
  std::vector<s_receive_chat_info> appended;
  std::vector<std::string> takeInfo;
  int roleType = 0;  // the local player's
  int level = 0;
  std::map<int, int> dayClear;  // the local player's daily counters, by index

  // The script host.
  int callFunction(const std::string& name, const std::vector<ScriptArg>& args) override {
    // Only the number of arguments goes into calls, their values into told: F with 1 and "x" gives
    // "call F 2" here and "call F 1 x" there.
    note("call " + name + " " + std::to_string(args.size()));
    tell("call " + name, args);
    return 0;
  }
  void dispatchEvent(const std::string& event, const std::vector<ScriptArg>& args) override {
    note("event " + event);
    tell("event " + event, args);
  }
  void UpdateBagNode(int mode) override { note("UpdateBagNode", mode); }
  void UpdateBagOneItem(int16_t slot) override { note("UpdateBagOneItem", slot); }
  void UpdateBagSpace() override { note("UpdateBagSpace"); }
  void UpdateListenItemNode() override { note("UpdateListenItemNode"); }
  void UpdateStoneNode(int mode) override { note("UpdateStoneNode", mode); }
  void UpdateStoneOneItem(int16_t slot) override { note("UpdateStoneOneItem", slot); }
  void UpdateStorageSpace() override { note("UpdateStorageSpace"); }
  void UpdateBagEquip(int slot) override { note("UpdateBagEquip", slot); }
  void DoEquipOnEvent(int slot) override { note("DoEquipOnEvent", slot); }
  void DoEquipOffEvent(int slot) override { note("DoEquipOffEvent", slot); }
  void UpdateItemNodeCD(int ms, unsigned typeId) override {
    note("UpdateItemNodeCD " + std::to_string(ms) + " " + std::to_string(typeId));
  }
  void initBingLabel() override { note("initBingLabel"); }
  void UpdateGold(int64_t amount) override { note("UpdateGold", amount); }
  void UpdateYuanbao(int64_t amount) override { note("UpdateYuanbao", amount); }
  void UpdateBindGold(int64_t amount) override { note("UpdateBindGold", amount); }
  void UpdateBindYuanbao(int64_t amount) override { note("UpdateBindYuanbao", amount); }
  // The lookup function passed in is neither called nor kept, so the line shows that slots were to
  // be drawn but not which goods.
  void showEquipSlots(const std::function<const tagStallGoodsInfo*(int)>&) override {
    note("showEquipSlots");
  }
  // Reads what AddItemCD() stored: after AddItemCD(5, 900) the answer for 5 is 900, and an item
  // without an entry gives 0.
  int GetItemEndCD(unsigned typeId) const override {
    const auto at = cooldownEnds.find(typeId);
    return at == cooldownEnds.end() ? 0 : at->second;
  }
  void AddItemCD(unsigned typeId, int endTime) override { cooldownEnds[typeId] = endTime; }
  void LuaAppendMsg(const s_receive_chat_info& record) override { appended.push_back(record); }

  // The widgets.
  void pushNotice(const std::string& text, int seconds) override {
    notices.emplace_back(text, seconds);
  }
  void forgetRecord(const tagStallGoodsInfo* record) override {
    // A null record is noted as "forgetRecord 0", the same line as a record whose serial is 0.
    note("forgetRecord", record ? record->n64_Serial : 0);
  }

  // The map.
  void SetAutoFindMap(bool on) override { note("SetAutoFindMap", on); }

  // The roles.
  std::optional<LocalPlayerFacts> localPlayer() const override {
    if (!localId) return std::nullopt;
    // The facts start from the shared helper's player for this id; the three fields below then
    // overwrite its position, role type and level, so the values set on this object win.
    LocalPlayerFacts facts = playerWithId(*localId);
    facts.position = position;
    facts.roleType = roleType;
    facts.level = level;
    return facts;
  }
  bool localPlayerDead() const override { return localId && dead; }
  std::optional<uint32_t> localPlayerId() const override { return localId; }
  std::optional<int64_t> localAttribute(int attribute) const override {
    if (!localId) return std::nullopt;
    const auto at = attributes.find(attribute);
    // The optional is spelled out because nullopt and a bare int64_t have no common type for the
    // conditional.
    return at == attributes.end() ? std::nullopt : std::optional<int64_t>(at->second);
  }
  void setLocalAttribute(int attribute, int value) override {
    // Only noted: attributes is left as it is, so localAttribute() goes on giving the old value
    // until the test changes the map.
    note("setLocalAttribute " + std::to_string(attribute) + " " + std::to_string(value));
  }
  void StopGather() override { note("StopGather"); }
  void CancelClickAim() override { note("CancelClickAim"); }
  bool isRoleVisible(uint32_t roleId) const override {
    for (uint32_t id : visible)
      if (id == roleId) return true;
    return false;
  }
  void syncRideData() override { note("syncRideData"); }
  // Every slot reads as id 0 and kind 0. Both outputs are written, so the caller never reads
  // leftovers.
  void GetQuickKey(int, int& id, int& kind) const override { id = kind = 0; }
  bool isStiffTime() const override { return stiff; }
  bool isLockLocalPlayer() const override { return locked; }
  void setAutoRun(bool on) override { note("setAutoRun", on); }
  void closeProgressUIAndInterruptSkill() override { note("closeProgressUIAndInterruptSkill"); }
  void sendUnRideMsg() override { note("sendUnRideMsg"); }
  void insterTitle(uint32_t id, uint32_t time, uint32_t state) override {
    note("insterTitle " + std::to_string(id) + " " + std::to_string(time) + " " +
         std::to_string(state));
  }
  void SetTitleShow(unsigned id, int state) override {
    note("SetTitleShow " + std::to_string(id) + " " + std::to_string(state));
  }
  void UpdateShowTitle() override { note("UpdateShowTitle"); }
  void removeTitle(unsigned id) override { note("removeTitle", id); }
  void clearTitle() override { note("clearTitle"); }
  void sendSetTitle(unsigned id) override { note("sendSetTitle", id); }
  void sendRemoveTitle(unsigned id) override { note("sendRemoveTitle", id); }
  void sendShowTitle(unsigned id, bool show) override {
    // The bool is promoted to int, so showing title 7 reads "sendShowTitle 7 1" and hiding it
    // "sendShowTitle 7 0".
    note("sendShowTitle " + std::to_string(id) + " " + std::to_string(show));
  }
  int getRoleDayClearInfo(int index) const override {
    const auto at = dayClear.find(index);
    return localId && at != dayClear.end() ? at->second : 0;
  }

  // The world.
  bool get64BitServer() const override { return wide; }
  void UpdateNewEquip() override { note("UpdateNewEquip"); }
  void playSoundEffect(int soundId) override { note("playSoundEffect", soundId); }
  void ShowSellUI() override { note("ShowSellUI"); }
  void ShowSellPlayerUI(unsigned sellerId) override { note("ShowSellPlayerUI", sellerId); }
  void CloseNewEquip() override { note("CloseNewEquip"); }
  void ShowNewEquip(int64_t serial) override { note("ShowNewEquip", serial); }
  void CloseEmail() override { note("CloseEmail"); }
  tagDWORDTime currentServerTime() const override { return serverTime; }
  void setServerActivityDay(int day) override { activityDay = day; }
  void askTwoButton(const std::string& title, const std::string& text, const std::string& ok,
                    const std::string& cancel, std::function<void()> onOk) override {
    // The four texts are joined with bars, so a test can compare the whole question as one line,
    // as in "askTwoButton T|Q|Yes|No".
    note("askTwoButton " + title + "|" + text + "|" + ok + "|" + cancel);
    lastOk = std::move(onOk);
  }
  void AddNewTakeInfo(const std::string& text) override { takeInfo.push_back(text); }

  // The chat.
  void ShowInfoByChatChannel(const s_receive_chat_info& record, bool) override {
    // Lines shown to the player land here, while Send_Chat() goes to calls and LuaAppendMsg() to
    // appended. The bool is dropped.
    chat.push_back(record);
  }
  void Send_Chat(const std::string& text, int channel, uint32_t targetId) override {
    note("Send_Chat " + text + " " + std::to_string(channel) + " " + std::to_string(targetId));
  }

  std::vector<std::string> chatTexts() const {
    std::vector<std::string> out;
    for (const s_receive_chat_info& line : chat) out.push_back(line.chat_text);
    return out;
  }

 private:
  // Takes the line by value because it is extended in place and then moved into told. Arguments
  // are set apart by one space without quotes, so the text "a b" looks like two arguments.
  void tell(std::string line, const std::vector<ScriptArg>& args) {
    for (const ScriptArg& a : args) {
      line += ' ';
      if (const auto* text = std::get_if<std::string>(&a))
        line += *text;
      else if (const auto* wide = std::get_if<int64_t>(&a))
        line += std::to_string(*wide);
      else
        line += std::to_string(std::get<int32_t>(a));
    }
    told.push_back(std::move(line));
  }
  void note(const std::string& line) { calls.push_back(line); }
  // The value is an int64_t so that slots, unsigned ids and 64-bit amounts all pass through one
  // overload unchanged; a bool arrives as 1 or 0.
  void note(const std::string& name, int64_t value) {
    calls.push_back(name + " " + std::to_string(value));
  }
};

}  // namespace testfaces
