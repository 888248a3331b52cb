// The JSON documents the game server sends inside NET_SIS_json_base_msg,
// each naming its kind in "MsgName". A document is parsed within the
// message's size (a leading byte-order mark skipped) and iteratively, so
// nesting as deep as a message allows cannot exhaust the stack; the
// "Info" text of "PayInfoT" is parsed the same way. Members of the wrong
// type read as 0 or as an empty text.
#include <rapidjson/error/error.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Base/SkillDefine.h"
#include "Base/TextEncoding.h"
#include "Effect/CEffectItem.h"
#include "Effect/CEffectManager.h"
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/SkillManager.h"
#include "Proto/LoginMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/Player.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Social/GuildMgr.h"
#include "Socket/net_view.h"
#include "Utils/Uitls.h"
#include "platform/android/Log.h"

using namespace world;

namespace {

// Compared with "greater than", so 53641 is the first server version whose own colours are
// applied.
constexpr int kNameColourVersion = 53640;
// A marker, not a colour to draw: a document with this value puts the role back to its default
// name colour.
constexpr uint32_t kDefaultNameColour = 0xFF00FF;

// The number of a value: any integer widened to 64 bits, else 0.
int64_t GetJsonValue(const rapidjson::Value& v) {
  // The tests go from narrow to wide: 7 is taken as Int, 3000000000 as Uint and -3000000000 as
  // Int64. Unsigned values above the signed 64-bit range wrap to negative, and 5.0 is a double and
  // so gives 0.
  if (v.IsInt()) return v.GetInt();
  if (v.IsUint()) return v.GetUint();
  if (v.IsInt64()) return v.GetInt64();
  if (v.IsUint64()) return static_cast<int64_t>(v.GetUint64());
  return 0;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* key) {
  // FindMember may only be called on an object. The test lets callers pass a root or a list entry
  // of another kind and simply get null.
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  // The pointer leads into the document and is valid only while that lives unchanged. When a key
  // occurs twice, the first one is found.
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// A missing member and a stored 0 look the same to the caller.
int64_t number(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  return v ? GetJsonValue(*v) : 0;
}

// The 32-bit integer of a member, 0 when it holds none.
int integer(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  // Narrower than number(): 3000000000 gives 0 here, but is returned whole there.
  return v && v->IsInt() ? v->GetInt() : 0;
}

// Read in 64 bits and then cut to 32, so an id of 4000000000 survives, and so does the same id
// written as the signed number -294967296.
uint32_t roleId(const rapidjson::Value& object, const char* key) {
  return static_cast<uint32_t>(number(object, key));
}

std::string text(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  // Built with the stated length, so a NUL inside the text does not cut it short.
  return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : std::string();
}

// An empty array is returned as an array, not as null, so callers that treat empty as missing must
// test for it themselves.
const rapidjson::Value* array(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* v = member(object, key);
  return v && v->IsArray() ? v : nullptr;
}

// The 32-bit integer at an index of an array member, 0 when it holds none.
int arrayInteger(const rapidjson::Value& object, const char* key, rapidjson::SizeType index) {
  const rapidjson::Value* v = array(object, key);
  // The index is checked here because rapidjson's own indexing asserts that it is in range.
  if (!v || index >= v->Size()) return 0;
  const rapidjson::Value& e = (*v)[index];
  return e.IsInt() ? e.GetInt() : 0;
}

// The document keeps its own copies of the strings, so the bytes may go away after the call. They
// need no closing NUL, as the length is passed; text after the root value makes the parse fail.
bool parse(rapidjson::Document& doc, std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  doc.Parse<rapidjson::kParseIterativeFlag>(bytes.data(), bytes.size());
  return !doc.HasParseError();
}

// A decimal text as an integer; the fallback when it is missing or not
// a whole number in range.
int decimal(const rapidjson::Value& object, const char* key, int fallback) {
  // The member must be a text: "12" gives 12, but a bare JSON number 12 gives the fallback.
  const rapidjson::Value* v = member(object, key);
  if (!v || !v->IsString()) return fallback;
  // Copied to get the closing NUL that strtol relies on.
  const std::string s(v->GetString(), v->GetStringLength());
  if (s.empty()) return fallback;
  // strtol sets errno on overflow but never clears it, so an older error would otherwise be taken
  // for one of this number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(s.c_str(), &end, 10);
  // A remainder such as the "x" of "12x" is refused, and a text without digits stops at its first
  // character and fails the same test. The range check matters where long has 64 bits: 3000000000
  // gives the fallback.
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return fallback;
  return static_cast<int>(value);
}

}  // namespace

// Has to run before the first document arrives, since onJsonMessage finds its handlers only here.
// The assignment replaces the whole table, so running it again adds nothing twice.
void World::InitJsonFun() {
  _mapJsonCall = {
      {"CreatureData", &World::onJsonCreatureData},
      {"RoleWeight", &World::onJsonRoleWeight},
      {"SkillTargetList", &World::onJsonSkillTargetList},
      {"ForceNextSkill", &World::onJsonForceNextSkill},
      {"ChangeClass", &World::onJsonChangeClass},
      {"ChangeSex", &World::onJsonChangeSex},
      {"SdkInfo", &World::onJsonSdkInfo},
      {"UpdateAlliaWar", &World::onJsonUpdateAlliaWar},
      {"RequestAlliaList", &World::onJsonRequestAlliaList},
      {"PayInfoT", &World::onJsonPayInfo},
      {"GuildPosName", &World::onJsonGuildPosName},
      {"CustomNames", &World::onJsonCustomNames},
      {"ExEquipInfo", &World::onJsonExEquipInfo},
  };
}

// Parses the body, looks up the handler by "MsgName" and runs it on the document. The document
// ends with this call, so a handler must copy what it wants to keep.
unsigned int World::onJsonMessage(s_net_cmd* cmd) {
  const auto body = net_view_tail(cmd, "NET_SIS_json_base_msg", &NET_SIS_json_base_msg::msgRoot);
  if (!body) return 0;
  rapidjson::Document doc;
  if (!parse(doc, std::string_view(reinterpret_cast<const char*>(body.bytes()), body.size()))) {
    android::log_print(android::LogPriority::Error, "World", "json error[%d]",
                       static_cast<int>(doc.GetParseError()));
    return 0;
  }
  const rapidjson::Value* name = member(doc, "MsgName");
  if (!name || !name->IsString()) return 0;
  auto it = _mapJsonCall.find(std::string(name->GetString(), name->GetStringLength()));
  // A kind that is not in the table is ignored without a log entry.
  if (it != _mapJsonCall.end()) (this->*it->second)(doc);
  return 0;
}

void World::onJsonCreatureData(const rapidjson::Document& doc) {
  Role* role = roles()->findRole(roleId(doc, "ID"), false, true);
  if (!role) return;
  const auto colour = static_cast<uint32_t>(integer(doc, "NameColor"));
  // Tested before the server version, so going back to the default works with servers of any
  // version.
  if (colour == kDefaultNameColour)
    role->defaultNameColor();
  else if (getServerVersion() > kNameColourVersion)
    role->setNameColor(engine::Color3B(static_cast<uint8_t>(colour >> 16),
                                       static_cast<uint8_t>(colour >> 8),
                                       static_cast<uint8_t>(colour)));
}

void World::onJsonRoleWeight(const rapidjson::Document& doc) {
  const auto loading = static_cast<int>(number(doc, "Loading"));
  const auto bag = static_cast<int>(number(doc, "BagWeight"));
  if (LocalPlayer* player = localPlayer()) {
    player->setAttribute(ERA_Loading, loading);
    player->setAttribute(ERA_Bag_Total, bag);
  }
  // Outside the player test, so the script gets the new weights even while there is no local
  // player.
  CppLua::getInstance()->DoLuaBagAttr(bag, loading);
}

void World::onJsonSkillTargetList(const rapidjson::Document& doc) {
  // May be null: the effect is still played, only without the rider setting.
  Role* source = roles()->findRole(roleId(doc, "SrcID"), false, true);
  const SkillTypeData* skill =
      SkillManager::getInstance()->GetSkillTypeData(integer(doc, "SkillID"));
  if (!skill) return;
  // Positions are arrays whose entries 0 and 2 are used as x and y; entry 1 is skipped. A missing
  // array or entry reads as 0.
  const int srcX = arrayInteger(doc, "SrcPos", 0);
  const int srcY = arrayInteger(doc, "SrcPos", 2);
  const int x = arrayInteger(doc, "TargetPos", 0);
  const int y = arrayInteger(doc, "TargetPos", 2);
  const uint32_t target = roleId(doc, "TarID");
  LocalPlayer* local = localPlayer();
  auto play = [&](uint32_t id) {
    Role* role = roles()->findRole(id, false, true);
    if (!role) return;
    // Roles out of the local player's view get no effect. The local player is never left out, and
    // without one nobody is.
    if (role != local && local && Role::isOutsideView(role->getPosition(), local->getPosition()))
      return;
    addSkillTargetEffect(*skill, source, role, x, y, srcX, srcY);
  };
  // The main target is played first and then skipped in the list, so it is not hit twice. An id
  // repeated within the list itself plays once for each time it occurs.
  if (target != 0) play(target);
  if (const rapidjson::Value* ids = array(doc, "IDList"))
    for (const rapidjson::Value& v : ids->GetArray())
      if (v.IsInt() && static_cast<uint32_t>(v.GetInt()) != target)
        play(static_cast<uint32_t>(v.GetInt()));
}

// The server-reported hit: the full bullet from the source point to the
// target with the end effect attached, or the end effect alone.
void World::addSkillTargetEffect(const SkillTypeData& skill, Role* source, Role* target, int, int,
                                 int srcX, int srcY) {
  if (!target) return;
  // Without a source the effect counts as one without a rider.
  const bool rider = source && source->isRider();
  CEffectManager* effects = CEffectManager::getInsatance();
  // Taken once, so the bullet's destination and the end effect's place are the same point.
  const engine::Vec2 at = target->getPosition();
  // Makes one effect for a slot of the skill, set up but not started. It gives null when none can
  // be created, and both uses below must allow for that.
  auto build = [&](int slot, const engine::Vec2& from) -> CEffectItem* {
    CEffectItem* item = CEffectItem::create(effects->getSkillEffectItem(skill.strEffectName, slot));
    if (!item) return nullptr;
    item->setKind(CEffectItem::EK_SKILL);
    item->setPlaySound(true);
    item->setRider(rider);
    item->addRoleEffect(target);
    item->setStartPos(from);
    item->setDestPos(at);
    return item;
  };
  const engine::Vec2 src(static_cast<float>(srcX), static_cast<float>(srcY));
  CEffectItem* bullet = build(SK_FULL_BULLET, src);
  if (bullet) {
    bullet->toLoad(true);
    bullet->playBullet();
    // Clears the end effects the bullet already has, so that the hit attached below is its only
    // one.
    bullet->clearEndEffect();
  }
  CEffectItem* hit = build(SK_END, at);
  if (!hit) return;
  if (bullet) {
    // The hit is handed over unstarted and the method returns; loading and playing it here as well
    // is only for the case without a bullet.
    bullet->addEndEffect(hit);
    return;
  }
  hit->toLoad(true);
  hit->playSkillTarget();
}

void World::onJsonForceNextSkill(const rapidjson::Document& doc) {
  // Without a local player the order is dropped, not kept for later.
  if (LocalPlayer* player = localPlayer())
    player->setNextSkill(static_cast<uint32_t>(integer(doc, "TarID")),
                         static_cast<uint32_t>(integer(doc, "SkillID")));
}

void World::onJsonChangeClass(const rapidjson::Document& doc) {
  Role* role = roles()->findRoleOny(roleId(doc, "RoleID"));
  // A role that is missing or is not a player is left as it is; onJsonChangeSex follows the same
  // rule.
  if (role && role->IsPlayer()) role->ChangeClasss(integer(doc, "Class"));
}

void World::onJsonChangeSex(const rapidjson::Document& doc) {
  Role* role = roles()->findRoleOny(roleId(doc, "RoleID"));
  if (role && role->IsPlayer()) role->ChangeSex(integer(doc, "Sex"));
}

void World::onJsonSdkInfo(const rapidjson::Document& doc) {
  const rapidjson::Value* id = member(doc, "ID");
  // An id that is missing or not a text leaves the stored one unchanged.
  if (id && id->IsString()) Uitls::shareHinstance()->setopenid(id->GetString());
}

void World::onJsonUpdateAlliaWar(const rapidjson::Document& doc) {
  RoleManager* manager = roles();
  // Each document replaces the whole state: both lists are rebuilt from nothing, so one that is
  // missing from the document ends up empty.
  manager->clearAlliaWarData();
  auto each = [&](const char* key, bool allia) {
    const rapidjson::Value* list = array(doc, key);
    if (!list) return;
    for (const rapidjson::Value& e : list->GetArray()) {
      const auto id1 = static_cast<uint32_t>(number(e, "ID1"));
      const auto id2 = static_cast<uint32_t>(number(e, "ID2"));
      // Divided in 64 bits before narrowing: 1700000000000 becomes 1700000000, which fits an int,
      // while the undivided number would not.
      const auto time = static_cast<int>(number(e, "time") / 1000);
      const auto dur = static_cast<int>(number(e, "dur") / 1000);
      if (allia)
        manager->AddAlliaGuild(id1, id2, time, dur);
      else
        manager->AddWarGuild(id1, id2, time, dur);
    }
  };
  each("allias", true);
  each("wars", false);
  // Sent after both lists are complete, so that a handler never reads one without the other.
  LuaEventManage::getInstance()->Dispatch("UPDATE_ALLIA_WAR", [](const std::string& fn) {
    LuaControl::GetInstance()->CallFunc(fn, "");
  });
}

void World::onJsonRequestAlliaList(const rapidjson::Document& doc) {
  GuildMgr* guilds = GuildMgr::getInstance();
  guilds->clearAlliaList();
  const rapidjson::Value* list = array(doc, "list");
  // A missing or empty list still clears the stored requests, but sends no event.
  if (!list || list->Empty()) return;
  for (const rapidjson::Value& e : list->GetArray())
    guilds->AddAlliaListInfo({static_cast<uint32_t>(integer(e, "requestID")),
                              static_cast<uint32_t>(integer(e, "dur")), text(e, "GuildName")});
  LuaEventManage::getInstance()->Dispatch("UPDATE_RED_POINT_TIP", [](const std::string& fn) {
    LuaControl::GetInstance()->CallFunc(fn, "%i%i", 11, 1);
  });
}

void World::onJsonPayInfo(const rapidjson::Document& doc) {
  rapidjson::Document info;
  // "Info" is a text that itself holds a JSON document, hence the second parse. One that is
  // missing or not a text fails to parse and ends the handler here.
  if (!parse(info, text(doc, "Info"))) return;
  // The fallback of 0 makes an unreadable amount fail the test below; an unreadable platform is
  // only replaced by 2 and does not stop the call.
  const int amount = decimal(info, "Amount", 0);
  const int platform = decimal(info, "Plat", 2);
  if (amount < 1) {
    android::log_print(android::LogPriority::Error, "World", "UMeng recharge error[%d]", amount);
    return;
  }
  Uitls::shareHinstance()->UMengPay(amount, amount, platform);
}

void World::onJsonGuildPosName(const rapidjson::Document& doc) {
  if (Role* role = roles()->findRoleOny(roleId(doc, "ID")))
    role->setGuildPosName(text(doc, "Name"));
}

void World::onJsonCustomNames(const rapidjson::Document& doc) {
  Role* role = roles()->findRoleOny(roleId(doc, "ID"));
  if (!role) return;
  const rapidjson::Value* names = array(doc, "Names");
  // No names means remove them all. Otherwise only the keys in the list are set, and labels under
  // other keys stay as they are.
  if (!names || names->Empty()) {
    role->clearLabelName();
    return;
  }
  for (const rapidjson::Value& e : names->GetArray())
    role->setLabelName(integer(e, "key"), GBKToUTF8(text(e, "Str")));
  // Called once after the last name, so the label is not refreshed for each entry.
  role->updateLabel();
}

void World::onJsonExEquipInfo(const rapidjson::Document& doc) {
  Role* role = roles()->findRoleOny(roleId(doc, "ID"));
  if (!role || !role->IsPlayer()) return;
  // Stays 0 when the list is missing or has no known id, and that 0 is still passed on, replacing
  // the earlier item.
  int item = 0;
  if (const rapidjson::Value* ids = array(doc, "ExEquips"))
    for (const rapidjson::Value& v : ids->GetArray())
      if (v.IsInt() && ExternMgr::getInstance()->GetFaBaoDataWithID(v.GetInt())) item = v.GetInt();
  static_cast<Player*>(role)->setMagicItem(item);
}
