// Sent messages are zero-filled; received ones are read only through the
// client's checked view, and kept copies take the declared size of their
// message whatever the received size says.
#include "Framework/SelectRoleMgr.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Base/utf_text.h"
#include "Email/EmailMgr.h"
#include "Framework/ClientUpdate.h"
#include "Framework/RoleStateReader.h"
#include "Framework/ShellBoxes.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/FilterMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/MessageBoxUi.h"
#include "Map/MapManager.h"
#include "Proto/LoginMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Script/WebPay.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "Sound/AudioPlayer.h"
#include "Utils/Uitls.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"

namespace {

constexpr const char* kTag = "SelectRoleMgr";
constexpr int kBannedBoxTag = 109;
constexpr uint32_t kBanned = 121;
constexpr int kNameUnits = 12;
constexpr int kBarredNameCode = 16;
constexpr int kOtherCreateCode = -354;

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

// The message in its declared size, its header set to match.
template <class T>
void keep(T& into, const T& msg, const char* name) {
  into = msg;
  // A received header may give a larger size than T, but the copy holds only the declared bytes.
  // Id and size are rewritten because a kept map change goes through net_view a second time.
  into.id = message_id_crc(name);
  into.size = sizeof(T);
}

template <class T>
std::unique_ptr<T> kept(const T& msg, const char* name) {
  auto copy = std::make_unique<T>();
  keep(*copy, msg, name);
  return copy;
}

// Toward zero; a value beyond int (or not a number) takes the nearest end
// (or 0) rather than being undefined.
int truncated(float value) {
  if (value != value) return 0;
  // 2147483648 is a power of two and exact as a float, which INT_MAX is not, so this test catches
  // every value too large for the cast. The lower end, -2147483648, is itself a valid int, hence
  // the strict comparison there.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value < -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

// Strips the space character only; tabs and other blanks stay. For "  ab " first is 2 and the last
// non-space is 3, so two characters are taken.
std::string trimmedSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string roleErrorText(int code) { return PackageManager::getInstance()->getMSG(code); }

// Codes 10 to 19, 60 and 61 are themselves the message numbers; every other code shares one text.
// Code 12 looks up 12, code 25 looks up -354.
std::string createErrorText(uint32_t code) {
  const bool own = (code >= 10 && code <= 19) || code == 60 || code == 61;
  return roleErrorText(own ? static_cast<int>(code) : kOtherCreateCode);
}

// Codes 21 to 30 map to strings 2321 to 2330. An empty string from the table falls through to the
// generic text just as an unlisted code does, so the box always has something to show.
std::string deleteErrorText(uint32_t code) {
  std::string text;
  if (code >= 21 && code <= 30)
    text = StringMgr::getInstance()->getString(static_cast<int>(code) + 2300);
  else if (code == 70)
    text = "level over 20";
  else if (code == 71)
    text = "离线挂机不能删除";
  if (text.empty()) text = "delete error " + std::to_string(static_cast<int>(code));
  return text;
}

}  // namespace

void convertRoleInfo(const tagSimRole* role, RoleInfo& info) {
  info.id = role->dw_role_id;
  info.level = role->byLevel;
  info.bForbiden = role->b_forbid != 0;
  // Copies as many bytes as the target holds, so szRoleName must never be declared shorter than
  // info.name. No terminator is added.
  std::memcpy(info.name, role->szRoleName, sizeof info.name);
  // A class other than 3 or 2 counts as the warrior. The role type is the class's base value for a
  // non-zero sex and the value after it for sex 0, the same pairing that createRole encodes.
  const int base = role->eClassType == 3   ? RTE_MTAOIST
                   : role->eClassType == 2 ? RTE_MMASTER
                                           : RTE_MWARRIOR;
  info.type = static_cast<eRoleTypeEnum>(base + (role->Avatar.bySex == 0 ? 1 : 0));
}

SelectRoleMgr* SelectRoleMgr::m_instance = nullptr;

SelectRoleMgr* SelectRoleMgr::getInstance() {
  if (!m_instance) m_instance = new SelectRoleMgr;
  return m_instance;
}

void SelectRoleMgr::destroyInstance() {
  delete m_instance;
  m_instance = nullptr;
}

// The registered handlers point at this object, so they must be gone before it is.
SelectRoleMgr::~SelectRoleMgr() {
  if (_isRegister) unregisterMsg();
}

// The handlers are registered before the role list is requested, so that the reply finds them in
// place.
void SelectRoleMgr::open() {
  ClientUpdate* pump = ClientUpdate::getInstance();
  pump->_currentScene = ST_SELECTROLESCENE;
  pump->_isJoinGame = true;
  registerMsg();
  const auto request = net_cmd_of<NET_SIC_enum_role>("NET_SIC_enum_role");
  client().send_net_cmd(&request, NP_CRITICAL, false);
}

void SelectRoleMgr::close() {
  unregisterMsg();
  freeKeptBodies();
}

void SelectRoleMgr::freeKeptBodies() {
  _msgCreatureBody.clear();
  _msgCreatureBodyDisapper.clear();
}

// The flag makes a repeated open harmless: the handlers are bound once until unregisterMsg clears
// it.
void SelectRoleMgr::registerMsg() {
  if (_isRegister) return;
  _isRegister = true;
  c_tcp_client& c = client();
  c.register_net_cmd("NET_SIS_server_version", this, &SelectRoleMgr::onServerVersion);
  c.register_net_cmd("NET_SIS_enum_role", this, &SelectRoleMgr::onEnumRoleList);
  c.register_net_cmd("NET_SIS_create_role", this, &SelectRoleMgr::onCreateRole);
  c.register_net_cmd("NET_SIS_delete_role", this, &SelectRoleMgr::onDeleteRoleResult);
  c.register_net_cmd("NET_SIS_select_role", this, &SelectRoleMgr::onSelectRole);
  c.register_net_cmd("NET_SIS_goto_new_map", this, &SelectRoleMgr::onGotoNewMap);
  // Both layouts share one handler; RoleInitStateView tells them apart by the message id.
  c.register_net_cmd("NET_SIS_get_role_init_state_att", this, &SelectRoleMgr::onRoleInitStateAtt);
  c.register_net_cmd("NET_SIS_get_role_init_state_att_ex", this,
                     &SelectRoleMgr::onRoleInitStateAtt);
  c.register_net_cmd("NET_SIS_Creature_Boby", this, &SelectRoleMgr::onCreatureBobyDeath);
  c.register_net_cmd("NET_SIS_Creature_Boby_Disappear", this, &SelectRoleMgr::onBobyDisappear);
  c.register_net_cmd("NET_SIS_client_ready", this, &SelectRoleMgr::onReadyOK);
  c.register_net_cmd("NET_SIS_Attack_City_Activity", this, &SelectRoleMgr::onAttackCityState);
  c.register_net_cmd("NET_SIS_inform_noread_mail", EmailMgr::getInstance(),
                     &EmailMgr::onNoreadMail);
  c.register_net_cmd("NET_SIS_json_base_msg", this, &SelectRoleMgr::onJsonMessage);
}

// Must mirror registerMsg entry by entry, including the mail handler, which belongs to EmailMgr
// and not to this object. It does not test the flag, so close runs the whole list even when
// nothing is registered.
void SelectRoleMgr::unregisterMsg() {
  _isRegister = false;
  c_tcp_client& c = client();
  c.unregister_net_cmd("NET_SIS_server_version", this, &SelectRoleMgr::onServerVersion);
  c.unregister_net_cmd("NET_SIS_enum_role", this, &SelectRoleMgr::onEnumRoleList);
  c.unregister_net_cmd("NET_SIS_create_role", this, &SelectRoleMgr::onCreateRole);
  c.unregister_net_cmd("NET_SIS_delete_role", this, &SelectRoleMgr::onDeleteRoleResult);
  c.unregister_net_cmd("NET_SIS_select_role", this, &SelectRoleMgr::onSelectRole);
  c.unregister_net_cmd("NET_SIS_goto_new_map", this, &SelectRoleMgr::onGotoNewMap);
  c.unregister_net_cmd("NET_SIS_get_role_init_state_att", this, &SelectRoleMgr::onRoleInitStateAtt);
  c.unregister_net_cmd("NET_SIS_get_role_init_state_att_ex", this,
                       &SelectRoleMgr::onRoleInitStateAtt);
  c.unregister_net_cmd("NET_SIS_Creature_Boby", this, &SelectRoleMgr::onCreatureBobyDeath);
  c.unregister_net_cmd("NET_SIS_Creature_Boby_Disappear", this, &SelectRoleMgr::onBobyDisappear);
  c.unregister_net_cmd("NET_SIS_client_ready", this, &SelectRoleMgr::onReadyOK);
  c.unregister_net_cmd("NET_SIS_Attack_City_Activity", this, &SelectRoleMgr::onAttackCityState);
  c.unregister_net_cmd("NET_SIS_inform_noread_mail", EmailMgr::getInstance(),
                       &EmailMgr::onNoreadMail);
  c.unregister_net_cmd("NET_SIS_json_base_msg", this, &SelectRoleMgr::onJsonMessage);
}

// Nothing is added to the role list here; that waits for the server's answer in onCreateRole. The
// name is trimmed before both checks, so they judge the text that will be sent.
void SelectRoleMgr::createRole(std::string name, eRoleTypeEnum type, ECamp camp) {
  if (type == RTE_UNKNOW || name.empty()) return;
  name = trimmedSpaces(name);
  if (FilterMgr::getInstance()->IsNameInNameFilterFile(name) == -351) {
    showErrorBox(roleErrorText(kBarredNameCode));
    return;
  }
  // One unit more than the conversion may fill, so the name always ends.
  WCHAR units[513] = {};
  Utf8ToUtf16(name.c_str(), units, 512 * sizeof(WCHAR), 0);
  const int legal = FilterMgr::getInstance()->IsNameLegal(units, kNameUnits, 1);
  if (legal != 0) {
    // Only -353 and -352 have a text of their own; any other non-zero result shows the same text
    // as a barred name.
    showErrorBox(roleErrorText(legal == -353 || legal == -352 ? legal : kBarredNameCode));
    return;
  }
  auto msg = net_cmd_of<NET_SIC_create_role>("NET_SIC_create_role");
  // Copies the whole field, not just the name. The buffer was zeroed, so the units after the name
  // go out as zeros.
  std::memcpy(msg.szRoleName, units, sizeof msg.szRoleName);
  msg.eStatus = 0;
  msg.eCamp = camp;
  // RTE_NUM leaves class and sex at the zeros of the fresh message. Otherwise the type packs both:
  // 4 gives class 4 / 2 + 1 = 3 with sex 1, and 5 gives class 3 with sex 0.
  if (type != RTE_NUM) {
    msg.eClassType = static_cast<uint32_t>(type) / 2 + 1;
    msg.AvatarAtt.bySex = type % 2 == 0 ? 1 : 0;
  }
  client().send_net_cmd(&msg, NP_NORMAL, false);
}

// Only asks; the role stays in the list until onDeleteRoleResult hears that the server agreed.
void SelectRoleMgr::deleteRole(int roleId) {
  auto msg = net_cmd_of<NET_SIC_delete_role>("NET_SIC_delete_role");
  msg.dw_role_id = static_cast<uint32_t>(roleId);
  msg.dwSafeCodeCrc = 0;
  client().send_net_cmd(&msg, NP_CRITICAL, false);
}

void SelectRoleMgr::gameStart(int roleId) {
  if (roleId < 1) return;
  // Rearms initEnd, which runs once per chosen role. Without this a second entry into the world
  // would never leave the selection screen.
  _handedOver = false;
  auto msg = net_cmd_of<NET_SIC_select_role>("NET_SIC_select_role");
  msg.dw_role_id = static_cast<uint32_t>(roleId);
  msg.dw_verification_code_crc = 0;
  client().send_net_cmd(&msg, NP_CRITICAL, false);
}

void SelectRoleMgr::onBackToLogin() {
  client().close();
  CppLua::getInstance()->ClearAllData();
  ClientUpdate* pump = ClientUpdate::getInstance();
  pump->_isJoinGame = false;
  Uitls::shareHinstance()->platformLogout();
  Uitls::shareHinstance()->UMengLogout();
  // The scene mark is set before the switch, so code run by gotoLoginScene already sees the login
  // scene. A missing stage switch is tolerated, and the rest of the logout still takes place.
  pump->_currentScene = ST_LOGINSCENE;
  if (StageSwitch* stages = stageSwitch()) stages->gotoLoginScene();
}

// Reached from the initial state and from the ready message, whichever comes first. The flag is
// set before any other work, so the later call, or one made from within the scene change, does
// nothing.
void SelectRoleMgr::initEnd() {
  if (_handedOver) return;
  _handedOver = true;
  if (StageSwitch* stages = stageSwitch()) stages->nextScene();
  AudioPlayer::getSigletonPtr()->setSlowCloseBGM();
  World* world = World::getInstance();
  // Deaths are replayed before disappearances, so a body that appeared and vanished during the
  // wait is added before it is removed. Order of arrival is kept within each list, not between
  // them. World gets plain pointers to copies owned by the lists, valid only until the clear.
  for (const auto& body : _msgCreatureBody) world->onCreatureBobyDeath(body.get());
  _msgCreatureBody.clear();
  for (const auto& body : _msgCreatureBodyDisapper) world->onBobyDisappear(body.get());
  _msgCreatureBodyDisapper.clear();
}

// Native listeners run first, then the script functions bound to the event. Only the native side
// receives data; the scripts get an empty argument. The data may be a caller's local, so a
// listener must not keep the pointer.
void SelectRoleMgr::publish(const char* event, void* data) {
  engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
  LuaEventManage::getInstance()->Dispatch(event, [](const std::string& function) {
    LuaControl::GetInstance()->CallFunc(function, "");
  });
}

unsigned int SelectRoleMgr::onServerVersion(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_server_version>(cmd, "NET_SIS_server_version");
  if (msg) World::getInstance()->setServerVersion(msg->ver);
  return 0;
}

unsigned int SelectRoleMgr::onEnumRoleList(s_net_cmd* cmd) {
  const auto roles = viewRoleList(cmd);
  if (!roles) return 0;
  // A banned account gets a box with a fixed tag; the list stays as it was and no event is sent.
  if (roles->dw_error_code == kBanned) {
    addBox(MessageBoxUi::createWithOneBtn("提示", "该账号已经被封", "确定"), kBannedBoxTag);
    return 0;
  }
  // Each answer replaces the whole list, so a repeated request cannot double the roles.
  _roleInfoVector.clear();
  for (const tagSimRole& role : roles) {
    RoleInfo info;
    convertRoleInfo(&role, info);
    _roleInfoVector.push_back(info);
  }
  publish("EVENT_ENUM_ROLE");
  return 0;
}

unsigned int SelectRoleMgr::onCreateRole(s_net_cmd* cmd) {
  // This view asks only for the part before the role record, so a refusal that carries just the
  // error code can still be read and shown.
  const auto reply = net_view_tail(cmd, "NET_SIS_create_role", &NET_SIS_create_role::bySimRoleInfo);
  if (!reply) return 0;
  if (reply->dw_error_code != 0) {
    showErrorBox(createErrorText(reply->dw_error_code));
    return 0;
  }
  // Success needs the full declared size: without this second check the record read next could lie
  // beyond the received bytes.
  if (!net_view<NET_SIS_create_role>(cmd, "NET_SIS_create_role")) return 0;
  const tagSimRole role = reply[0];
  RoleInfo info;
  convertRoleInfo(&role, info);
  _roleInfoVector.push_back(info);
  publish("EVENT_CREATE_ROLE");
  const WebPay* pay = WebPay::GetInstance();
  // Reported after the event, so the screens already know the role. The view spans the whole name
  // array instead of looking for a terminator, and the server name is converted from GBK, unlike
  // the role name, which is UTF-16.
  Uitls::shareHinstance()->GameData_newRoleData(
      std::to_string(role.dw_role_id),
      convertName(std::u16string_view(info.name, std::size(info.name))),
      std::to_string(pay->GetServerID()), GBKToUTF8(pay->getServerName()),
      std::to_string(static_cast<int>(info.type)));
  return 0;
}

unsigned int SelectRoleMgr::onDeleteRoleResult(s_net_cmd* cmd) {
  if (cmd->id != message_id_crc("NET_SIS_delete_role")) return 0;
  const auto* msg = net_view<NET_SIS_delete_role>(cmd, "NET_SIS_delete_role");
  if (!msg) return 0;
  if (msg->dw_error_code != 0) {
    showErrorBox(deleteErrorText(msg->dw_error_code));
    return 0;
  }
  // A local copy, because the event takes a pointer to mutable data. The role is erased before the
  // event goes out, so listeners find the list without it and learn from the id which one left.
  uint32_t id = msg->dw_role_id;
  std::erase_if(_roleInfoVector, [id](const RoleInfo& role) { return role.id == id; });
  publish("EVENT_DELETE_ROLE", &id);
  return 0;
}

unsigned int SelectRoleMgr::onSelectRole(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_select_role>(cmd, "NET_SIS_select_role");
  if (!msg) return 0;
  if (msg->dw_error_code != 0) {
    android::log_print(android::LogPriority::Error, kTag, "%s function:%s line:%d", __FILE__,
                       "onSelectRole", __LINE__);
    return 0;
  }
  // Runs before the local player is asked for. The player's id must be set before the initial
  // state arrives, since applying that state files the buffs under it.
  RoleManager::getInstance()->init();
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
    player->_id = msg->dw_role_id;
  TeamMgr::getInstance()->Init_Signal();
  // The id is written as a signed number: 4294967295 would become "-1".
  AppGCVoice::getInstance()->SetOpenID(std::to_string(static_cast<int32_t>(msg->dw_role_id)));
  if (_msgNewMap) {
    // Moved out of the member first: if there is still no local player, onGotoNewMap stores the
    // message in _msgNewMap again, and it must not overwrite the object it is reading. The local
    // owner keeps the message alive through the call.
    const std::unique_ptr<NET_SIS_goto_new_map> kept = std::move(_msgNewMap);
    onGotoNewMap(kept.get());
  }
  return 0;
}

// May arrive before the answer to the role selection. The state request and the map change do not
// need the player and are made at once; only the position has to wait for one.
unsigned int SelectRoleMgr::onGotoNewMap(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_goto_new_map>(cmd, "NET_SIS_goto_new_map");
  if (!msg) return 0;
  auto request = net_cmd_of<NET_SIC_get_role_init_state>("NET_SIC_get_role_init_state");
  request.eType = ERIT_Att;
  client().send_net_cmd(&request, NP_CRITICAL, false);
  MapManager::getInstance()->changeMap(msg->dwMapID);
  MapManager::getInstance()->setCross(msg->nCrossPeople, msg->nCrossMonster);
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // Without a player the message is kept for onSelectRole, which runs this whole handler again,
  // request and map change included. A later map change overwrites the kept one, so only the
  // newest is replayed.
  if (!player) {
    if (!_msgNewMap) _msgNewMap = std::make_unique<NET_SIS_goto_new_map>();
    keep(*_msgNewMap, *msg, "NET_SIS_goto_new_map");
    return 0;
  }
  // The two-dimensional position takes elements 0 and 2 of the message's vector; element 1 is not
  // used. Fractions are cut toward zero: 12.9 gives 12 and -3.7 gives -3.
  player->setAttribute(ERA_POSX, truncated(msg->nPos[0]));
  player->setAttribute(ERA_POSY, truncated(msg->nPos[2]));
  player->setAttribute(ERA_DIRX, truncated(msg->nDir[0]));
  player->setAttribute(ERA_DIRY, truncated(msg->nDir[2]));
  return 0;
}

unsigned int SelectRoleMgr::onRoleInitStateAtt(s_net_cmd* cmd) {
  const RoleInitStateView state(cmd);
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // A refused message or a missing player leaves the selection screen in place, with no handover.
  if (!state || !player) return 0;
  // Applied before initEnd, so the next scene starts with the player's attributes already filled
  // in.
  state.applyTo(*player, RoleInitApply::FirstEntry);
  initEnd();
  return 0;
}

// The body is copied, since the message has to outlast this call: it waits for initEnd to replay
// it, or for close to drop it.
unsigned int SelectRoleMgr::onCreatureBobyDeath(s_net_cmd* cmd) {
  if (const auto* msg = net_view<NET_SIS_Creature_Boby>(cmd, "NET_SIS_Creature_Boby"))
    _msgCreatureBody.push_back(kept(*msg, "NET_SIS_Creature_Boby"));
  return 0;
}

unsigned int SelectRoleMgr::onBobyDisappear(s_net_cmd* cmd) {
  const auto* msg =
      net_view<NET_SIS_Creature_Boby_Disappear>(cmd, "NET_SIS_Creature_Boby_Disappear");
  if (msg) _msgCreatureBodyDisapper.push_back(kept(*msg, "NET_SIS_Creature_Boby_Disappear"));
  return 0;
}

// The content is not read; the arrival alone triggers the handover, unless the initial state has
// already done so.
unsigned int SelectRoleMgr::onReadyOK(s_net_cmd*) {
  initEnd();
  return 0;
}

unsigned int SelectRoleMgr::onAttackCityState(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_Attack_City_Activity>(cmd, "NET_SIS_Attack_City_Activity");
  if (msg) World::getInstance()->SetAttackCityState(msg->uiActivity);
  return 0;
}

unsigned int SelectRoleMgr::onJsonMessage(s_net_cmd* cmd) {
  World::getInstance()->onJsonMessage(cmd);
  return 0;
}
