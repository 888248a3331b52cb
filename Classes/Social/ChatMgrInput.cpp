// The chat manager's input line (the channel a typed line's prefix chooses
// and the private target), the ten quick-use slots kept per role in the
// client settings, and the two questions asked before leaving the world.
#include <cctype>
#include <cstdio>
#include <string>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/MessageBoxUi.h"
#include "Social/ChatMgr.h"
#include "Social/ChatNode.h"
#include "ZrExtend/WidgetSources.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Node.h"

namespace {

constexpr const char* kQianliPrefix = "@传 ";
// Five bytes in UTF-8: one for the at sign, three for the character, one for the space. It must
// follow any change to kQianliPrefix, or LuaCutSendInfoText cuts in the wrong place.
constexpr size_t kQianliPrefixBytes = 5;
constexpr const char* kLuaWindowCommand = "~LUAUI=";

constexpr int kSlots = 10;
// These two values are written to the client settings as a slot's kind, so renumbering them would
// change what saved slots mean.
constexpr uint32_t kItemSlot = 1;
constexpr uint32_t kSkillSlot = 2;

constexpr int kQuestionTag = 109;
constexpr int kQuestionZ = 99998;
constexpr int kBackText = 13371;
constexpr int kExitText = 13372;
// The same key serves unschedule and scheduleOnce in DesideBackLogin; that is how a pending return
// is found and replaced.
constexpr const char* kBackTimer = "backSelectRole";
constexpr float kBackDelay = 0.1f;

// Practising in a pair, running a stall or trading.
constexpr int kBusyStates[] = {10010, 10011, 10012};

// A text shorter than the prefix simply compares unequal; compare clamps the length and, starting
// at 0, cannot throw.
bool startsWith(const std::string& text, const char* prefix) {
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// Guards substr, which throws when the start lies past the end. A start of npos, as a failed find
// returns, also gives an empty string.
std::string from(const std::string& text, size_t at) {
  return at < text.size() ? text.substr(at) : std::string();
}

bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

// Slot 3 gives "NewQuickKeyId_3" or "NewQuickKeyType_3". Changing the pattern would orphan the
// bindings already saved.
std::string slotKey(const char* what, int slot) {
  char key[32];
  std::snprintf(key, sizeof key, "NewQuickKey%s_%d", what, slot);
  return key;
}

// The trailing space matters: LuaCutSendInfoText takes the name up to the first space, so what is
// typed next becomes the body.
std::string privatePrefix(const std::string& name) {
  return name.empty() ? std::string() : "/" + name + " ";
}

}  // namespace

// Indexed by input tag (IT_), not by channel (ESCC_); LuaCheckShield does the translation. A tag
// outside the array is ignored.
void ChatMgr::SetForbiddenChatChannel(int tag, bool forbidden) {
  if (tag >= 0 && tag < static_cast<int>(m_bLuaShald.size())) m_bLuaShald[tag] = forbidden;
}

// A channel without its own case is looked up under IT_Near, so forbidding IT_Near shields those
// channels as well.
bool ChatMgr::LuaCheckShield(int channel) const {
  int tag = IT_Near;
  switch (channel) {
    case ESCC_SiLiao:
      tag = IT_SiLiao;
      break;
    case ESCC_Team:
      tag = IT_Team;
      break;
    case ESCC_Guild:
      tag = IT_Guild;
      break;
    case ESCC_Map:
      tag = IT_Map;
      break;
    case ESCC_Qianli:
      tag = IT_Qianli;
      break;
    case ESCC_System:
      tag = IT_System;
      break;
    default:
      break;
  }
  return m_bLuaShald[tag];
}

// Tags without a case, IT_System among them, send to the near channel.
ESendChatChannel ChatMgr::LuaGetSendChannel(int tag) {
  switch (tag) {
    case IT_SiLiao:
      return ESCC_SiLiao;
    case IT_Team:
      return ESCC_Team;
    case IT_Guild:
      return ESCC_Guild;
    case IT_Map:
      return ESCC_Map;
    case IT_Qianli:
      return ESCC_Qianli;
    default:
      return ESCC_Near;
  }
}

// The length test comes first so that text[1] exists below; a lone "!" or "/" therefore counts as
// near talk. "!!hi" is team, "!~hi" guild, "!hi" map and "/Bob hi" private.
void ChatMgr::ChangeTalkChannel(const std::string& text) {
  if (text.size() < 2) {
    m_InputChannel = IT_Near;
  } else if (startsWith(text, kQianliPrefix)) {
    m_InputChannel = IT_Qianli;
  } else if (text[0] == '!') {
    m_InputChannel = text[1] == '!' ? IT_Team : text[1] == '~' ? IT_Guild : IT_Map;
  } else if (text[0] == '/') {
    m_InputChannel = IT_SiLiao;
  } else {
    m_InputChannel = IT_Near;
  }
}

// Relies on m_InputChannel, so ChangeTalkChannel must have run on the same text. The name is
// written only for private talk: "/Bob hello" sets "Bob" and returns "hello", while "/Bob" sets
// the name and returns an empty body.
std::string ChatMgr::LuaCutSendInfoText(const std::string& text, std::string& name) const {
  if (text.empty()) return {};
  switch (m_InputChannel) {
    case IT_SiLiao: {
      const std::string rest = text[0] == '/' ? text.substr(1) : text;
      const size_t space = rest.find(' ');
      if (space == std::string::npos) {
        name = rest;
        return {};
      }
      name = rest.substr(0, space);
      return rest.substr(space + 1);
    }
    case IT_Team:
    case IT_Guild:
      return from(text, 2);
    case IT_Map:
      return from(text, 1);
    case IT_Qianli:
      return from(text, kQianliPrefixBytes);
    default:
      return text;
  }
}

// Gives the prefix that keeps the input line on the current channel. For private talk it is taken
// from the typed text, "/Bob hello" giving "/Bob ", and only while a target id is set; a name with
// no space after it gives nothing.
std::string ChatMgr::LuaBackChatInput(const std::string& text) const {
  const std::string typed = from(text, text.find_first_not_of(' '));
  switch (m_InputChannel) {
    case IT_SiLiao: {
      if (m_targetId == 0 || typed.empty() || typed[0] != '/') return {};
      // The search starts after the slash, and the cut keeps the space so that the result is a
      // complete private prefix.
      const size_t space = typed.find(' ', 1);
      return space == std::string::npos ? std::string() : typed.substr(0, space + 1);
    }
    case IT_Team:
      return "!!";
    case IT_Guild:
      return "!~";
    case IT_Map:
      return "!";
    case IT_Qianli:
      return kQianliPrefix;
    default:
      return {};
  }
}

// Goes by the text alone, not by m_InputChannel. "!!hi" and "!hi" both give "hi", but "/Bob hi"
// gives "Bob hi", since just the slash is dropped.
std::string ChatMgr::GetOldInputInfoText(const std::string& text) {
  if (text.empty()) return text;
  if (text[0] == '~' || text[0] == '/') return text.substr(1);
  if (text[0] == '!')
    return text.size() > 1 && (text[1] == '!' || text[1] == '~') ? from(text, 2) : text.substr(1);
  return text;
}

void ChatMgr::GetChatTargetInfo(uint32_t& id, std::string& name) const {
  id = m_targetId;
  name = m_roleName;
}

void ChatMgr::SetChatTargetInfo(uint32_t id, const std::string& name) {
  m_targetId = id;
  m_roleName = name;
}

// The prefix and the private name are cut from the text as typed and only
// the body is filtered: a keyword in the prefix would otherwise shift the
// cut into the body.
void ChatMgr::SendTalk(const std::string& text) {
  // Tested before the channel changes, so a line taken here leaves m_InputChannel as it was. A
  // line taken by clientCommand below has already changed it.
  if (is_gmorder(text)) return;
  ChangeTalkChannel(text);
  const ESendChatChannel channel = LuaGetSendChannel(m_InputChannel);
  if (clientCommand(text)) return;
  if (startsWith(text, kLuaWindowCommand)) return;
  if (text.empty()) return;
  std::string name;
  std::string body = LuaCutSendInfoText(text, name);
  managerWorld().FilterText(body);
  // A body that is empty after the cut or the filter still goes out, as one space: "/Bob" alone
  // sends a space to Bob.
  if (body.empty()) body = " ";
  if (channel != ESCC_SiLiao) return Send_Chat(body, channel, kNone);
  if (name.empty()) return;
  // The name last written to is sent to with the remembered id, without asking NameMgr2 again.
  if (name == m_roleName) return Send_Chat(body, ESCC_SiLiao, m_targetId);
  uint32_t id = 0;
  // An unresolved name sends nothing and keeps the former target.
  if (!NameMgr2::getInstance()->QueryID(id, name)) return;
  Send_Chat(body, ESCC_SiLiao, id);
  // Name and id change together, because the shortcut above trusts m_targetId whenever the name
  // matches.
  m_roleName = name;
  m_targetId = id;
}

// Folds case for ASCII bytes only, so the bytes of multi-byte characters are compared unchanged.
// "ABc" against "abD" gives 0 for n = 2 and -1 for n = 3, and n = 0 gives 0. The unsigned casts
// are needed because tolower is undefined for negative values.
int ChatMgr::my_strnicmp(const char* a, const char* b, size_t n) {
  int difference = 0;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = static_cast<unsigned char>(a[i]);
    const unsigned char cb = static_cast<unsigned char>(b[i]);
    const int la = ca < 0x80 ? std::tolower(ca) : ca;
    const int lb = cb < 0x80 ? std::tolower(cb) : cb;
    difference = la - lb;
    // Stopping at the end of the first string keeps the loop from reading past it; if the second
    // is longer, the difference is already non-zero.
    if (difference != 0 || ca == 0) break;
  }
  return difference;
}

// A null node, or one last filled by setString, has no record and gives an empty string.
std::string ChatMgr::SetChatClickToInput(const ChatNode* node) {
  const s_receive_chat_info* line = node ? node->getData() : nullptr;
  if (!line) return {};
  const std::string text = trim_left_main(trim_remove_xml(line->chat_text));
  return privatePrefix(text.substr(0, text.find_first_of(" :")));
}

// Returns an empty string when no player is at the point or the name is not known.
std::string ChatMgr::SetAltClickUserToInput(const engine::Vec2& point) {
  const unsigned id = managerRoles().pickPlayer(point);
  std::string name;
  if (id == 0 || !NameMgr2::getInstance()->queryName(id, name)) return {};
  return privatePrefix(name);
}

// Without a local player the slots keep what they hold. Role 1234 reads section "set_1234"; a
// missing entry reads as 0, and id 0 is an empty slot.
void ChatMgr::ReadQuickKey() {
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  if (!me) return;
  const std::string section = "set_" + std::to_string(*me);
  ClientCfg* settings = ClientCfg::getInstance();
  for (int slot = 0; slot < kSlots; ++slot) {
    m_QuickKey_ID[slot] = static_cast<int32_t>(settings->getInt64(section, slotKey("Id", slot), 0));
    m_QuickKeyType[slot] =
        static_cast<uint32_t>(settings->getInt64(section, slotKey("Type", slot), 0));
  }
}

// The slot in memory changes even when no role is known, but it is then not written to the
// settings. Each call flushes, so a swap or a rebinding writes more than once.
void ChatMgr::SaveQuickKey(int slot, int32_t id, uint32_t kind) {
  if (!validSlot(slot)) return;
  m_QuickKey_ID[slot] = id;
  m_QuickKeyType[slot] = kind;
  const std::optional<uint32_t> me = managerRoles().localPlayerId();
  if (!me) return;
  const std::string section = "set_" + std::to_string(*me);
  ClientCfg* settings = ClientCfg::getInstance();
  settings->setInt64(section, slotKey("Id", slot), id);
  settings->setInt64(section, slotKey("Type", slot), kind);
  settings->flush();
}

void ChatMgr::GetQuickKey(int slot, int32_t& id, uint32_t& kind) const {
  id = validSlot(slot) ? m_QuickKey_ID[slot] : 0;
  kind = validSlot(slot) ? m_QuickKeyType[slot] : 0;
}

void ChatMgr::SwitchQuickKey(int a, int b) {
  if (!validSlot(a) || !validSlot(b)) return;
  // Slot a is copied first because the first save overwrites it.
  const int32_t idA = m_QuickKey_ID[a];
  const uint32_t kindA = m_QuickKeyType[a];
  SaveQuickKey(a, m_QuickKey_ID[b], m_QuickKeyType[b]);
  SaveQuickKey(b, idA, kindA);
}

// The binding moves: any other slot holding the same item or skill is
// emptied.
void ChatMgr::bindQuickKey(int slot, int32_t id, uint32_t kind) {
  SaveQuickKey(slot, id, kind);
  // Both kind and id must match, so an item and a skill with the same number can sit in two slots.
  for (int other = 0; other < kSlots; ++other)
    if (other != slot && m_QuickKeyType[other] == kind && m_QuickKey_ID[other] == id)
      SaveQuickKey(other, 0, 0);
}

// A slot outside 0 to 9 binds nothing and empties no other slot.
void ChatMgr::LuaInputFromBag(int slot, int16_t bagIndex) {
  if (!validSlot(slot)) return;
  PackageManager* items = PackageManager::getInstance();
  const tagStallGoodsInfo* item = items->getItem(EICT_Bag, bagIndex);
  if (!item || items->getItemTypeData(item->typeID).iQuickPut != 1) return;
  // The item's type is stored, not its place in the bag, so the binding does not depend on where
  // the item lies.
  bindQuickKey(slot, static_cast<int32_t>(item->typeID), kItemSlot);
}

void ChatMgr::LuaInputFromSkill(int slot, int skillIndex) {
  if (!validSlot(slot)) return;
  const SkillData* skill = SkillManager::getInstance()->getSkillDataByIndex(skillIndex);
  if (!skill) return;
  // Integer division drops the last two digits, so id 3407 is stored as 34. OnUseItemIndex looks
  // the skill up by that shortened number.
  bindQuickKey(slot, skill->id / 100, kSkillSlot);
}

// Uses a slot unless the player is busy: a busy attribute above zero blocks it, while a missing
// one does not. An invalid or empty slot does nothing.
void ChatMgr::OnUseItemIndex(int slot) {
  ManagerRoles& roles = managerRoles();
  if (!roles.localPlayerId()) return;
  for (int state : kBusyStates) {
    const std::optional<int64_t> value = roles.localAttribute(state);
    if (value && *value > 0) return;
  }
  if (StallMgr::getInstance()->IsBeginStalling()) return;
  if (!validSlot(slot) || m_QuickKey_ID[slot] == 0) return;
  const auto type = static_cast<unsigned>(m_QuickKey_ID[slot]);
  if (m_QuickKeyType[slot] == kItemSlot) {
    PackageManager* items = PackageManager::getInstance();
    // When the bag has no such item nothing happens, and the slot keeps its binding.
    if (items->getItem(EICT_Bag, type)) items->useBagItem(type);
    return;
  }
  // Any kind other than kItemSlot is treated as a skill.
  SkillManager* skills = SkillManager::getInstance();
  const SkillData* skill = skills->getSkillDataByType(type);
  if (!skill || skill->iPassive == 1) return;
  // A replaceId of -1 goes to the manual attack instead of the toggle below, where a second press
  // switches an active skill off.
  if (skill->replaceId == -1) return managerWorld().onManualAttackBtnPressed(skill->id);
  if (skill->activity)
    skills->deactiveSkill(skill->id);
  else
    skills->activeSkill(skill->id);
}

// The decision is passed as a member pointer and runs only when OK is pressed. The callback holds
// this, so the manager must outlive the box. If no box can be made, nothing is asked or decided.
void ChatMgr::ask(int textId, void (ChatMgr::*decide)()) {
  const std::string text = StringMgr::getInstance()->getString(textId);
  MessageBoxUi* box = MessageBoxUi::createWithTwoBtn("提示", text.c_str(), "确定", "取消");
  if (!box) return;
  box->doEvenButtonOK([this, decide] { (this->*decide)(); });
  worldWindows().AddConstLuaLayer(box, kQuestionTag, kQuestionZ);
}

void ChatMgr::BackLoginAsk() { ask(kBackText, &ChatMgr::DesideBackLogin); }

void ChatMgr::ExitGameAsk() { ask(kExitText, &ChatMgr::DesideExitGame); }

// Two confirmations in quick succession leave one return, the delay after
// the second.
void ChatMgr::DesideBackLogin() {
  SkillManager* skills = SkillManager::getInstance();
  // Done before the scene test, so hang-up ends even if there is no scene to schedule the return
  // on.
  if (skills->getHangUp()) skills->setHangUp(false, 0);
  engine::Node* scene = managerWorld().worldScene();
  if (!scene) return;
  scene->unschedule(kBackTimer);
  scene->scheduleOnce([](float) { managerWorld().returnToSelectRole(); }, kBackDelay, kBackTimer);
}

void ChatMgr::DesideExitGame() { engine::Director::getInstance()->end(); }
