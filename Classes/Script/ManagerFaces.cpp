/*
 * Hands calls made through the managers' interfaces on to the script side, mostly by plain
 * forwarding to CppLua, LuaControl, LuaEventManage, ToolTip and ItemNode. Two paths do more. A
 * script call arrives with its arguments as a vector of variants and leaves as a C variadic call
 * with a matching format string; a named event takes that same path for each function name the
 * dispatcher hands back. showEquipSlots walks the equipment windows and fills or blanks their
 * slots. Neither class keeps state of its own, so one shared object of each is enough.
 */
#include "Script/ManagerFaces.h"

#include <algorithm>

#include "GameUI/ToolTip.h"
#include "Script/CppLua.h"
#include "Script/CppToLuaChat.h"
#include "Script/CppToLuaHangUp.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/base/LuaObjcet.h"

namespace {

// Calls with more arguments than this are refused: no manager passes more.
constexpr size_t kMostArguments = 4;

// Reads the arguments one by one into CallFunc's variadic list, its format
// growing token by token ("%i", "%ll", "%s").
template <size_t Left, class... Read>
int callWith(const std::string& name, const std::vector<ScriptArg>& args, size_t next,
             std::string& format, Read... read) {
  // Tested before Left is looked at, so a list of exactly four arguments is still called when Left
  // has come down to 0.
  if (next == args.size())
    return LuaControl::GetInstance()->CallFunc(name, format.c_str(), read...);
  // Left falls by one per argument and ends the template recursion at compile time; without this
  // branch callWith would instantiate itself without end. The size check in callFunction keeps a
  // running call from getting here.
  if constexpr (Left == 0) {
    return -1;
  } else {
    // The argument types are known only at run time, but a variadic call needs them at compile
    // time, so each visit picks a branch and adds one typed value to the pack. For an int32_t 7
    // followed by the string "a", the format grows to "%i%s" and the call becomes CallFunc(name,
    // "%i%s", 7, "a").
    return std::visit(
        [&](const auto& value) -> int {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            format += "%i";
            return callWith<Left - 1>(name, args, next + 1, format, read..., int{value});
          } else if constexpr (std::is_same_v<T, int64_t>) {
            // The token and the type passed must agree: "%ll" is read back as a long long, while
            // int64_t may be a plain long, hence the cast. Lua receives it as a floating-point
            // number, so values beyond 2^53 can lose their lowest digits.
            format += "%ll";
            return callWith<Left - 1>(name, args, next + 1, format, read...,
                                      static_cast<long long>(value));
          } else {
            // The pointer stays valid through the call because args is held by reference down the
            // whole recursion. The text is read as a C string and so ends at its first zero byte.
            format += "%s";
            return callWith<Left - 1>(name, args, next + 1, format, read..., value.c_str());
          }
        },
        args[next]);
  }
}

bool live(const engine::Ref* widget) { return !engine::LuaObjcet::isNull(widget); }

}  // namespace

int CppLuaManagerHost::callFunction(const std::string& name, const std::vector<ScriptArg>& args) {
  // A list that is too long is refused whole, never cut short. The -1 is also what
  // script_luac::CallFunc gives on failure, and a script may return it too, so the value alone
  // does not tell the cause.
  if (args.size() > kMostArguments) {
    android::log_print(android::LogPriority::Warn, "CppLua",
                       "callFunction: %s refused: %zu arguments, at most %zu", name.c_str(),
                       args.size(), kMostArguments);
    return -1;
  }
  // One string serves the whole recursion by reference; its characters are taken only once the
  // last token has been added.
  std::string format;
  return callWith<kMostArguments>(name, args, 0, format);
}

void CppLuaManagerHost::dispatchEvent(const std::string& event,
                                      const std::vector<ScriptArg>& args) {
  // The callback holds args by reference, so it may run only while this call lasts. What the
  // called functions return is dropped.
  LuaEventManage::getInstance()->Dispatch(
      event, [this, &args](const std::string& function) { callFunction(function, args); });
}

// This and the forwarders below ask for the CppLua instance on every call and keep no pointer to
// it.
void CppLuaManagerHost::UpdateBagNode(int mode) { CppLua::getInstance()->UpdateBagNode(mode); }
void CppLuaManagerHost::UpdateBagOneItem(int16_t slot) {
  CppLua::getInstance()->UpdateBagOneItem(slot);
}
void CppLuaManagerHost::UpdateBagSpace() { CppLua::getInstance()->UpdateBagSpace(); }
void CppLuaManagerHost::UpdateListenItemNode() { CppLua::getInstance()->UpdateListenItemNode(); }
void CppLuaManagerHost::UpdateStoneNode(int mode) { CppLua::getInstance()->UpdateStoneNode(mode); }
void CppLuaManagerHost::UpdateStoneOneItem(int16_t slot) {
  CppLua::getInstance()->UpdateStoneOneItem(slot);
}
void CppLuaManagerHost::UpdateStorageSpace() { CppLua::getInstance()->UpdateStorageSpace(); }
void CppLuaManagerHost::UpdateBagEquip(int equipSlot) {
  CppLua::getInstance()->UpdateBagEquip(equipSlot);
}
void CppLuaManagerHost::DoEquipOnEvent(int slot) { CppLua::getInstance()->DoEquipOnEvent(slot); }
void CppLuaManagerHost::DoEquipOffEvent(int slot) { CppLua::getInstance()->DoEquipOffEvent(slot); }
void CppLuaManagerHost::UpdateItemNodeCD(int milliseconds, unsigned typeId) {
  CppLua::getInstance()->UpdateItemNodeCD(milliseconds, typeId);
}
void CppLuaManagerHost::initBingLabel() { CppLua::getInstance()->initBingLabel(); }
void CppLuaManagerHost::UpdateGold(int64_t amount) { CppLua::getInstance()->UpdateGold(amount); }
void CppLuaManagerHost::UpdateYuanbao(int64_t amount) {
  CppLua::getInstance()->UpdateYuanbao(amount);
}
void CppLuaManagerHost::UpdateBindGold(int64_t amount) {
  CppLua::getInstance()->UpdateBindGold(amount);
}
void CppLuaManagerHost::UpdateBindYuanbao(int64_t amount) {
  CppLua::getInstance()->UpdateBindYuanbao(amount);
}

// The bridge forgets a window as it goes; a slot's change report may close
// windows, so each is looked up again before its slots are walked.
void CppLuaManagerHost::showEquipSlots(
    const std::function<const tagStallGoodsInfo*(int box)>& recordFor) {
  // A copy, since the bridge's own list can change during the walk; the reference taken inside the
  // loop is the current list. A window gone from it is skipped by comparing pointers alone,
  // without touching the window.
  const std::vector<ZrLayer*> windows = CppLua::getInstance()->GetEquipLayer();
  for (ZrLayer* window : windows) {
    const std::vector<ZrLayer*>& open = CppLua::getInstance()->GetEquipLayer();
    if (std::find(open.begin(), open.end(), window) == open.end()) continue;
    // Copied as well, so that a change to the window's own list cannot upset this loop.
    const std::vector<ItemNode*> slots = window->GetItemVec();
    for (ItemNode* slot : slots) {
      // The live test must come first, as reading _ConType goes through the pointer. Slots of
      // other container types are left as they are.
      if (!live(slot) || slot->_ConType != EICT_Equip) continue;
      // The slot never writes through the record it shows.
      if (const tagStallGoodsInfo* record = recordFor(slot->m_iBoxID))
        slot->initWithItem(const_cast<tagStallGoodsInfo*>(record), false);
      else
        slot->setBlank();
    }
  }
}

void CppLuaManagerHost::LuaAppendMsg(const s_receive_chat_info& record) { to_LuaAppendMsg(record); }
void CppLuaManagerHost::LuaDeleteMsg(const s_receive_chat_info& record) { to_LuaDeleteMsg(record); }
void CppLuaManagerHost::LuaHangUpStatus(int state) { to_LuaHangUpStatus(state); }
void CppLuaManagerHost::ToExeFile(const std::string& file) {
  LuaControl::GetInstance()->ToExeFile(file);
}
void CppLuaManagerHost::OpenShowLayer(const std::string& window) {
  CppLua::getInstance()->OpenShowLayer(window);
}
void CppLuaManagerHost::OpenLuaLayer(const std::string& window, const std::string& function) {
  CppLua::getInstance()->OpenLuaLayer(window, function);
}

// Callers should expect null: WebPay::ToWebView tests the result of the same lookup before using
// it.
engine::Node* CppLuaManagerHost::GetUsedLayer(const std::string& name) const {
  return CppLua::getInstance()->GetUsedLayer(name);
}
int CppLuaManagerHost::GetItemEndCD(unsigned typeId) const {
  return CppLua::getInstance()->GetItemEndCD(typeId);
}
void CppLuaManagerHost::AddItemCD(unsigned typeId, int endTime) {
  CppLua::getInstance()->AddItemCD(typeId, endTime);
}
engine::Node* CppLuaManagerHost::GetNode(const std::string& window, const std::string& name) const {
  return CppLua::getInstance()->GetNode(window, name);
}

void ScriptManagerWidgets::pushNotice(const std::string& text, int seconds) {
  ToolTip::getInstance()->push(text, seconds);
}

void ScriptManagerWidgets::forgetRecord(const tagStallGoodsInfo* record) {
  ItemNode::forgetRecord(record);
}

// Built on the first call and kept until the program ends, so the reference may be held for as
// long as the program runs.
ManagerScriptHost& cppLuaManagerHost() {
  static CppLuaManagerHost host;
  return host;
}

ManagerWidgets& scriptManagerWidgets() {
  static ScriptManagerWidgets widgets;
  return widgets;
}
