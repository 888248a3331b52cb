// Every message is built zero-filled and every text field is copied with
// its zero; the setters have made sure each text fits. Received messages
// are read only through the client's checked view.
#include "Framework/AutoReconnect.h"

#include <cstring>
#include <vector>

#include "Framework/FieldText.h"
#include "Framework/RoleStateReader.h"
#include "Framework/ShellBoxes.h"
#include "Framework/World.h"
#include "GameLogic/GroundItemManager.h"
#include "GameUI/MessageBoxUi.h"
#include "Proto/LoginMsg.h"
#include "Proto/SelectRoleMsg.h"
#include "Role/RoleManager.h"
#include "Script/LuaControl.h"
#include "Script/LuaEvent.h"
#include "Script/LuaEventManage.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "Utils/Uitls.h"
#include "Utils/UitlsJson.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"

namespace {

// Keeps the data of the last login, builds the first message of a new connection from it, and runs
// the replay as a chain of handlers in which each good answer triggers the next step. ReConnect
// binds the handlers and connects; onProof turns `_type` to the game server and connects again;
// join, role list, role choice and role state then follow. `_type` has to be right before a
// connect, because the pump reads it once connected to choose between sendLogin and sendLoginGame.
// `_state` is None while the handlers are unbound, and the pump unbinds them in the frame after
// Success.
constexpr const char* kTag = "AutoReconnect";

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

void send(const s_net_cmd& msg, e_network_priority priority) {
  client().send_net_cmd(&msg, priority, false);
}

}  // namespace

// The client was given `this` with each handler, so a store that dies in the middle of a replay
// has to take them back first.
AutoReconnect::~AutoReconnect() {
  if (_state != None) Unregister();
}

// A refusal leaves the earlier address and port in place. `ip` must not be null, as its length is
// taken at once.
bool AutoReconnect::SaveIPAndPort(const char* ip, uint16_t port) {
  const size_t n = std::strlen(ip);
  // The ending zero needs a byte too: 127 characters fit the 128-byte field, 128 do not.
  if (n >= sizeof _ip) {
    android::log_print(android::LogPriority::Error, kTag,
                       "refused a server address of %zu characters; at most %zu", n,
                       sizeof _ip - 1);
    return false;
  }
  std::memcpy(_ip, ip, n + 1);
  _port = port;
  return true;
}

bool AutoReconnect::setLoginData(const std::string& user, const std::string& psw,
                                 uint32_t versionId, uint32_t worldCrc) {
  // Both texts are checked before anything is stored, so a refusal keeps the previous login whole.
  if (!field_text::fits(kTag, user, kUserNameBytes, "a user name") ||
      !field_text::fits(kTag, psw, kPasswordBytes, "a password"))
    return false;
  // sendLogin takes a non-empty `_strID` as a pending registration, so a leftover one would turn
  // this login into a registration. For the same reason a registration has to call setLoginData
  // first and setRegisterData second.
  _strRealName.clear();
  _strID.clear();
  _strAnswer.clear();
  _strEmail.clear();
  _strPhone.clear();
  _userName = user;
  _psw = psw;
  _dwCurVersionID = versionId;
  _dw_world_name_crc = worldCrc;
  return true;
}

// No length check is needed here: both texts travel in the JSON proof, whose buffer is sized to
// the text, and not in fixed fields.
void AutoReconnect::setQuickLoginData(const std::string& token, const std::string& uid,
                                      uint32_t versionId, uint32_t worldCrc) {
  _quick_token = token;
  _quick_uid = uid;
  _dwCurVersionID = versionId;
  _dw_world_name_crc = worldCrc;
}

bool AutoReconnect::setRegisterData(const std::string& realName, const std::string& id,
                                    const std::string& answer, const std::string& email,
                                    const std::string& phone) {
  // All five texts pass the check before the first is stored, so the pending registration is never
  // a mix of old and new ones.
  for (const std::string* text : {&realName, &id, &answer, &email, &phone})
    if (!field_text::fits(kTag, *text, kRegistTextBytes, "a registration text")) return false;
  _strRealName = realName;
  _strID = id;
  _strAnswer = answer;
  _strEmail = email;
  _strPhone = phone;
  return true;
}

void AutoReconnect::setLoginGameData(uint32_t accountId, uint32_t verifyCode) {
  _dw_account_id = accountId;
  _dwVerifyCode = verifyCode;
}

// Picks one of three messages: the registration if one is pending, else the JSON proof if a
// platform is set, else the plain proof. The platform branch does not look at `_userName` or
// `_psw`.
void AutoReconnect::sendLogin() {
  if (!_strID.empty()) {
    auto msg = net_cmd_of<NET_C2L_regist_account_spreader>("NET_C2L_regist_account_spreader");
    msg.dw_world_name_crc = _dw_world_name_crc;
    field_text::copy(msg.szUserName, _userName);
    field_text::copy(msg.szPsd, _psw);
    field_text::copy(msg.szRealName, _strRealName);
    field_text::copy(msg.szIdentity, _strID);
    msg.dwQuestionID = 13534;
    field_text::copy(msg.szAnswer, _strAnswer);
    field_text::copy(msg.szMail, _strEmail);
    field_text::copy(msg.szPhone, _strPhone);
    msg.dwSpreaderID = static_cast<uint32_t>(Uitls::shareHinstance()->getAgentsID());
    send(msg, NP_NORMAL);
    // A registration goes out once. With the texts cleared, the next call, such as one from a
    // reconnection, logs in instead of registering the same account again.
    _strRealName.clear();
    _strID.clear();
    _strAnswer.clear();
    _strEmail.clear();
    _strPhone.clear();
    return;
  }
  const std::string& platform = Uitls::shareHinstance()->getPlatform();
  if (!platform.empty()) {
    UitlsJson json;
    {
      // The inner block ends the life of `object` before getString reads the finished text.
      UitlsJsonObject object(json);
      object.addString("type", platform);
      object.addString("id", _quick_uid);
      if (!_quick_token.empty()) {
        object.addString("sign", _quick_token);
        object.addString("token", _quick_token);
      }
    }
    const std::string text = json.getString();
    // The text starts on the last byte of the struct, so this size leaves exactly one zero byte
    // behind it. For a text of 10 bytes the buffer has sizeof + 10 bytes, the text fills offsets
    // sizeof - 1 to sizeof + 8, and offset sizeof + 9 stays zero.
    std::vector<unsigned char> bytes(sizeof(NET_C2L_json_proof) + text.size(), 0);
    auto* msg = reinterpret_cast<NET_C2L_json_proof*>(bytes.data());
    msg->id = message_id_crc("NET_C2L_json_proof");
    msg->size = static_cast<uint32_t>(bytes.size());
    // Counts the text alone, while `size` above covers the whole message with the ending zero.
    msg->oJsonLength = static_cast<uint32_t>(text.size());
    std::memcpy(bytes.data() + sizeof(NET_C2L_json_proof) - 1, text.data(), text.size());
    send(*msg, NP_NORMAL);
    _strLoginAcctount = _quick_uid;
    return;
  }
  auto msg = net_cmd_of<NET_C2L_proof>("NET_C2L_proof");
  field_text::copy(msg.szUserName, _userName);
  msg.dwType = 1;
  field_text::copy(msg.szPsd, _psw);
  field_text::copy(msg.szGUID, "123");
  msg.dwCurVersionID = _dwCurVersionID;
  msg.dw_world_name_crc = _dw_world_name_crc;
  send(msg, NP_NORMAL);
  _strLoginAcctount = _userName;
}

// Account and verify code come from the login server's last good proof result, so this message
// makes sense only after one.
void AutoReconnect::sendLoginGame() {
  auto msg = net_cmd_of<NET_SIC_join_game>("NET_SIC_join_game");
  msg.dw_account_id = _dw_account_id;
  msg.dwVerifyCode = _dwVerifyCode;
  msg.deviceType = 2;
  send(msg, NP_NORMAL);
}

void AutoReconnect::ReConnect(unsigned long roleId) {
  ++_reConnectNum;
  // A retry during an unfinished replay finds the handlers bound already; registering again would
  // bind them twice.
  if (_state == None) Register();
  _curRoleID = roleId;
  _type = ST_LOGIN;
  client().connect(_ip, _port);
}

// The handlers are bound for the length of a replay only, so an ordinary login does not run
// through them. Both role state messages share one handler.
void AutoReconnect::Register() {
  _state = Connecting;
  client().register_net_cmd("NET_L2C_proof_result", this, &AutoReconnect::onProof);
  client().register_net_cmd("NET_SIS_join_game", this, &AutoReconnect::onJoinGame);
  client().register_net_cmd("NET_SIS_enum_role", this, &AutoReconnect::onEnumRoleList);
  client().register_net_cmd("NET_SIS_select_role", this, &AutoReconnect::onSelectRole);
  client().register_net_cmd("NET_SIS_get_role_init_state_att", this,
                            &AutoReconnect::onRoleInitStateAtt);
  client().register_net_cmd("NET_SIS_get_role_init_state_att_ex", this,
                            &AutoReconnect::onRoleInitStateAtt);
}

// Has to name the same pairs of message and handler as Register; a pair added there and not here
// would stay bound after the replay.
void AutoReconnect::Unregister() {
  _state = None;
  client().unregister_net_cmd("NET_L2C_proof_result", this, &AutoReconnect::onProof);
  client().unregister_net_cmd("NET_SIS_join_game", this, &AutoReconnect::onJoinGame);
  client().unregister_net_cmd("NET_SIS_enum_role", this, &AutoReconnect::onEnumRoleList);
  client().unregister_net_cmd("NET_SIS_select_role", this, &AutoReconnect::onSelectRole);
  client().unregister_net_cmd("NET_SIS_get_role_init_state_att", this,
                              &AutoReconnect::onRoleInitStateAtt);
  client().unregister_net_cmd("NET_SIS_get_role_init_state_att_ex", this,
                              &AutoReconnect::onRoleInitStateAtt);
}

// The retry always reaches the login server, so it always starts with a
// login: a join there, after a lost game-server connection, would be
// refused.
void AutoReconnect::ConnectServer() {
  _type = ST_LOGIN;
  connectToLogin();
}

void AutoReconnect::connectToLogin() { client().connect(_ip, _port); }

void AutoReconnect::ExitGame() { engine::Director::getInstance()->end(); }

unsigned int AutoReconnect::onProof(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_L2C_proof_result>(cmd, "NET_L2C_proof_result");
  if (!msg) return 0;
  switch (msg->dw_error_code) {
    case 0:
      // Set before the connect below, so that the new connection is greeted with the join and not
      // with another proof.
      _type = ST_GAME;
      _dw_account_id = msg->dw_account_id;
      _dwVerifyCode = msg->dwVerifyCode;
      // The game server is reached at the login server's address, with only the port taken from
      // the answer. `_port` keeps the login port, which is what lets a later retry start at the
      // login server again.
      client().connect(_ip, static_cast<uint16_t>(msg->dwPort));
      break;
    case 2:
      // Answers code 2 by sending the login once more over the same connection, without a box.
      sendLogin();
      break;
    default:
      showLoginError(msg->dw_error_code);
      break;
  }
  return 0;
}

void AutoReconnect::showLoginError(uint32_t code) {
  const std::string text = loginErrorText(code);
  MessageBoxUi* box = addBox(MessageBoxUi::createWithTwoBtn("错误", text.c_str(), "确定", "退出"));
  if (!box) return;
  // OK starts over at the login server, the other button ends the game. With no box there is
  // nothing to connect, and the replay rests.
  box->signalOkBtnPressed.connect(this, &AutoReconnect::ConnectServer);
  box->signalCancelBtnPressed.connect(this, &AutoReconnect::ExitGame);
}

unsigned int AutoReconnect::onJoinGame(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_join_game>(cmd, "NET_SIS_join_game");
  if (!msg || msg->dw_error_code != 0) return 0;
  send(net_cmd_of<NET_SIC_enum_role>("NET_SIC_enum_role"), NP_CRITICAL);
  return 0;
}

// The role is chosen only if the list still holds it: with roles 11 and 27 and `_curRoleID` 27,
// one request for 27 goes out. With no match nothing is sent.
unsigned int AutoReconnect::onEnumRoleList(s_net_cmd* cmd) {
  const auto roles = viewRoleList(cmd);
  if (!roles || roles->dw_error_code != 0) return 0;
  for (const tagSimRole& role : roles) {
    if (role.dw_role_id != _curRoleID) continue;
    auto select = net_cmd_of<NET_SIC_select_role>("NET_SIC_select_role");
    select.dw_role_id = static_cast<uint32_t>(_curRoleID);
    send(select, NP_CRITICAL);
  }
  return 0;
}

unsigned int AutoReconnect::onSelectRole(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_select_role>(cmd, "NET_SIS_select_role");
  if (!msg || msg->dw_error_code != 0) return 0;
  auto request = net_cmd_of<NET_SIC_get_role_init_state>("NET_SIC_get_role_init_state");
  // Asks for the attribute part of the role state; its answer arrives in onRoleInitStateAtt and
  // completes the replay.
  request.eType = ERIT_Att;
  send(request, NP_CRITICAL);
  return 0;
}

// The local player comes back in place: the map, the scene and the windows
// stay as they were; the world's data is reset and the rest of the role
// state asked for again.
unsigned int AutoReconnect::onRoleInitStateAtt(s_net_cmd* cmd) {
  const RoleInitStateView state(cmd);
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  // Without a readable state or a local player nothing is touched: the state stays Connecting and
  // the attempts stay counted.
  if (!state || !player) return 0;
  // Only a completed replay clears the count, so the next drop has all its attempts again.
  _reConnectNum = 0;
  // The handlers are not unbound here, in the middle of a message's dispatch; the pump does it at
  // its next frame, before it dispatches again.
  _state = Success;
  // The script functions run before the remote roles and ground items are cleared, so they still
  // see the old ones.
  LuaEventManage::getInstance()->Dispatch(LuaEvent::RECONNECT_GAME, [](const std::string& fn) {
    LuaControl::GetInstance()->CallFunc(fn, "");
  });
  RoleManager::getInstance()->clearAllRemote(true);
  // A state asked for on the lost connection never comes: the new one's
  // roles are asked for at once.
  RoleManager::getInstance()->forgetRoleRequests();
  GroundItemManager::getInstance()->releaseAllItem();
  // Nor does the answer to a pick-up asked on it: a request still pending
  // would keep its item from being asked for again.
  GroundItemManager::getInstance()->clearPickPickItemList();
  state.applyTo(*player, RoleInitApply::Restore);
  World::getInstance()->InitData();
  World::getInstance()->roleInitState();
  return 0;
}
