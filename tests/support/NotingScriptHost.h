// The managers' script face as a recorder: every call is written into the
// neighbour-call notes ("ManagerScriptHost::<name> <args>"), in the order
// of the other notes, so order tests see the managers by their effects.
// Register it with setManagerScriptHost after whatever registers the real
// one (the script bridge), and take it off in TearDown.
#pragma once

#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "GameLogic/ManagerSources.h"

// Turns each script-face call into one text line and passes it straight to the shared
// neighbour-call log. The overrides build the method name and its arguments, text() spells out
// script argument lists, and note() adds the class prefix and forwards the line. The object holds
// no data of its own, so there is nothing on it to read back or clear between tests; what was
// recorded is found in the log.
class NotingScriptHost : public ManagerScriptHost {
 public:
  // Puts a space before every argument, so the result can be joined directly to a name: 6 and "x"
  // give " 6 x", and an empty list gives an empty string with no trailing space.
  static std::string text(const std::vector<ScriptArg>& args) {
    std::string out;
    for (const ScriptArg& arg : args) {
      out += ' ';
      if (const auto* s = std::get_if<std::string>(&arg))
        out += *s;
      else if (const auto* i = std::get_if<int32_t>(&arg))
        out += std::to_string(*i);
      else
        out += std::to_string(std::get<int64_t>(arg));
    }
    return out;
  }
  int callFunction(const std::string& name, const std::vector<ScriptArg>& args) override {
    note("callFunction " + name + text(args));
    // Scripts are never run, so every call reports 0 to the manager whatever the function name.
    return 0;
  }
  void dispatchEvent(const std::string& event, const std::vector<ScriptArg>& args) override {
    note("dispatchEvent " + event + text(args));
  }
  void UpdateBagNode(int mode) override { note("UpdateBagNode " + std::to_string(mode)); }
  void UpdateBagOneItem(int16_t slot) override { note("UpdateBagOneItem " + std::to_string(slot)); }
  void UpdateBagSpace() override { note("UpdateBagSpace"); }
  void UpdateListenItemNode() override { note("UpdateListenItemNode"); }
  void UpdateStoneNode(int mode) override { note("UpdateStoneNode " + std::to_string(mode)); }
  void UpdateStoneOneItem(int16_t slot) override {
    note("UpdateStoneOneItem " + std::to_string(slot));
  }
  void UpdateStorageSpace() override { note("UpdateStorageSpace"); }
  void UpdateBagEquip(int slot) override { note("UpdateBagEquip " + std::to_string(slot)); }
  void DoEquipOnEvent(int slot) override { note("DoEquipOnEvent " + std::to_string(slot)); }
  void DoEquipOffEvent(int slot) override { note("DoEquipOffEvent " + std::to_string(slot)); }
  // Two numbers in parameter order, ms before typeId: 1500 and 42 give "UpdateItemNodeCD 1500 42".
  void UpdateItemNodeCD(int ms, unsigned typeId) override {
    note("UpdateItemNodeCD " + std::to_string(ms) + " " + std::to_string(typeId));
  }
  void initBingLabel() override { note("initBingLabel"); }
  void UpdateGold(int64_t amount) override { note("UpdateGold " + std::to_string(amount)); }
  void UpdateYuanbao(int64_t amount) override { note("UpdateYuanbao " + std::to_string(amount)); }
  void UpdateBindGold(int64_t amount) override { note("UpdateBindGold " + std::to_string(amount)); }
  void UpdateBindYuanbao(int64_t amount) override {
    note("UpdateBindYuanbao " + std::to_string(amount));
  }
  // The lookup is not called, so noting this has no side effects on the goods behind it.
  void showEquipSlots(const std::function<const tagStallGoodsInfo*(int)>&) override {
    note("showEquipSlots");
  }

 private:
  // All overrides pass through here, which keeps the prefix the same on every line; expected lines
  // in order tests must include it, as in "ManagerScriptHost::UpdateBagOneItem 3".
  static void note(const std::string& what) { noteNeighbourCall("ManagerScriptHost::" + what); }
};
