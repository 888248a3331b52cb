// Script messages from and to the server, the two message keys, and the
// windows' Lua timers.
//
// A script message names a script file and a Lua function, both outside
// text: the file name must be a plain name before it becomes
// "Script/<name>.lua", and the function is called only when the Lua host
// resolves it to one of the game's own script functions. Anything else is
// dropped with one log line.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "Proto/ScriptMsg.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "ZrExtend/WidgetSources.h"
#include "platform/android/Log.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr const char* kLuaMessage = "NET_SI_lua_message";
constexpr const char* kLogTag = "CppLua";

// The texts of a received NET_SI_lua_message.
struct LuaMessageFields {
  std::string file;
  std::string function;
  std::string remark;
  std::string parameter;
};

// Up to the first zero byte or the end of the field.
std::string fieldText(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

// The one reader of NET_SI_lua_message. The message must hold its 400
// bytes of fixed fields; each name is read within its 128-byte field and
// the parameter within the message's size. A short message is dropped with
// one log line by the checked view. The role id is not used.
bool readLuaMessage(const s_net_cmd* cmd, LuaMessageFields* out) {
  auto msg = net_view_tail(cmd, kLuaMessage, &NET_SI_lua_message::sz_parameter);
  if (!msg) return false;
  out->file = fieldText(msg->sz_file_name, kScriptNameField);
  out->function = fieldText(msg->sz_fun_name, kScriptNameField);
  out->remark = fieldText(msg->sz_remark, kScriptNameField);
  out->parameter = fieldText(reinterpret_cast<const char*>(msg.bytes()), msg.size());
  return true;
}

// The local player's id in place of 0; none without a local player.
std::optional<uint32_t> senderId(uint32_t roleId, const char* message) {
  if (roleId != 0) return roleId;
  if (std::optional<LocalPlayerFacts> player = managerRoles().localPlayer()) return player->id;
  android::log_print(android::LogPriority::Error, kLogTag, "%s: no local player, not sent",
                     message);
  return std::nullopt;
}

// Into a zero-filled field, cut so that a zero always ends it.
void copyField(char* field, const std::string& text) {
  std::copy_n(text.data(), std::min(text.size(), size_t{kScriptNameField - 1}), field);
}

}  // namespace

unsigned int CppLua::RcvLuaMessage(s_net_cmd* cmd) {
  if (cmd->id != message_id_crc(kLuaMessage)) return 0;
  LuaMessageFields fields;
  if (!readLuaMessage(cmd, &fields)) return 0;
  if (!isPlainName(fields.file)) {
    android::log_print(android::LogPriority::Error, kLogTag, "%s: file %s: not a plain name",
                       kLuaMessage, fields.file.c_str());
    return 0;
  }
  LuaControl* lua = LuaControl::GetInstance();
  const bool open = fields.remark == "open" && !fields.file.empty();
  if (open) {
    if (ZrLayer* old = GetUsedLayer(fields.file)) worldWindows().DoDeleteLayer(old, true);
    lua->ToExeFile("Script/" + fields.file + ".lua");
  }
  if (lua->IsGameFunction(fields.function))
    lua->CallFunc(fields.function, "%s%s", fields.parameter.c_str(), fields.remark.c_str());
  else
    android::log_print(android::LogPriority::Error, kLogTag,
                       "%s: function %s: not a script function of the game", kLuaMessage,
                       fields.function.c_str());
  if (open) OpenShowLayer(fields.file);
  return 0;
}

void CppLua::SndLuaMessage(uint32_t roleId, const std::string& file, const std::string& function,
                           const std::string& parameter, const std::string& remark) {
  std::optional<uint32_t> sender = senderId(roleId, kLuaMessage);
  if (!sender) return;
  const size_t size = kLuaMessageFixed + parameter.size() + 2;
  std::vector<uint64_t> buffer((size + 7) / 8, 0);  // zero-filled, aligned
  auto* msg = reinterpret_cast<NET_SI_lua_message*>(buffer.data());
  msg->id = message_id_crc(kLuaMessage);
  msg->size = static_cast<uint32_t>(size);
  msg->role_id = *sender;
  copyField(msg->sz_file_name, file);
  copyField(msg->sz_fun_name, function);
  copyField(msg->sz_remark, remark);
  std::memcpy(reinterpret_cast<char*>(buffer.data()) + kLuaMessageFixed, parameter.data(),
              parameter.size());
  c_tcp_client::getSingleton().send_net_cmd(msg, NP_NORMAL, false);
}

void CppLua::SndLuaNpcMsg(uint32_t roleId, uint32_t npcTypeId, uint32_t npcId) {
  std::optional<uint32_t> sender = senderId(roleId, "NET_SIC_lua_npc");
  if (!sender) return;
  auto msg = net_cmd_of<NET_SIC_lua_npc>("NET_SIC_lua_npc");
  msg.role_id = *sender;
  msg.npc_type_id = npcTypeId;
  msg.npc_id = npcId;
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// The speech is native UTF-8; the scripts read GBK.
bool CppLua::DoLuaSay(uint32_t roleId, const std::string& text, engine::Node* node) {
  auto found = _mapLuaRegister.find("MSG_LUA_ROLESAY");
  if (found == _mapLuaRegister.end()) return false;
  engine::LuaObjcet::insert(node);
  const std::string gbk = UTF8ToGBK(text);
  return LuaControl::GetInstance()->CallFunc(found->second, "%ll%i%s", lua_objcet_handle(node),
                                             static_cast<int>(roleId), gbk.c_str()) >= 1;
}

bool CppLua::DoLuaBagAttr(int bagWeight, int load) {
  auto found = _mapLuaRegister.find("MSG_LUA_BAG_ATTAR");
  if (found == _mapLuaRegister.end()) return false;
  return LuaControl::GetInstance()->CallFunc(found->second, "%i%i", bagWeight, load) >= 1;
}

// Timers ------------------------------------------------------------------------

void CppLua::RegistTimeEvent(ZrLayer* layer, const std::string& function, float interval) {
  if (!layer || function.empty() || HasTimeEvent(layer, function)) return;
  m_vecTimeEvent.push_back({layer, function, interval, interval});
}

bool CppLua::HasTimeEvent(ZrLayer* layer, const std::string& function) const {
  return std::any_of(m_vecTimeEvent.begin(), m_vecTimeEvent.end(), [&](const sTimeFucEvent& t) {
    return t.pLayer == layer && t.strEvent == function;
  });
}

void CppLua::UnRegistTimeEvent(ZrLayer* layer, const std::string& function) {
  if (!layer || function.empty()) return;
  auto found = std::find_if(m_vecTimeEvent.begin(), m_vecTimeEvent.end(), [&](const auto& t) {
    return t.pLayer == layer && t.strEvent == function;
  });
  if (found != m_vecTimeEvent.end()) m_vecTimeEvent.erase(found);
}

// A timer is due when its wait drops below 0 (not at 0); it starts a full
// interval again, the overshoot dropped, so it fires at most once per
// frame. The calls come after the walk, by name: timers the called
// functions add or remove count from the next frame.
void CppLua::DoTimeEvent(float elapsed) {
  std::vector<std::string> due;
  for (sTimeFucEvent& timer : m_vecTimeEvent) {
    timer.fWaitTime -= elapsed;
    if (timer.fWaitTime < 0) {
      timer.fWaitTime = timer.fDoEventTime;
      due.push_back(timer.strEvent);
    }
  }
  for (const std::string& function : due) LuaControl::GetInstance()->CallFunc(function, "");
}
