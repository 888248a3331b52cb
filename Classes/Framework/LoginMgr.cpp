// Sent messages are zero-filled and their texts copied with their zero;
// each text was checked against its field when it was given. Received
// messages are read only through the client's checked view, and a JSON
// text only within its message and without recursion, so a deep document
// cannot exhaust the stack.
#include "Framework/LoginMgr.h"

#include <cstdlib>
#include <cstring>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Base/tagDWORDTime.h"
#include "Base/utf_text.h"
#include "Framework/ClientUpdate.h"
#include "Framework/FieldText.h"
#include "Framework/ShellBoxes.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/ToolTip.h"
#include "Proto/LoginMsg.h"
#include "Script/WebPay.h"
#include "Socket/c_tcp_client.h"
#include "Socket/net_view.h"
#include "Tools/c_md5_creator.h"
#include "Utils/ServerTime.h"
#include "Utils/Uitls.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/EventDispatcher.h"

namespace {

// Takes the user's account, server and registration data, hands them to the connection store and
// opens the connection, then acts on the login server's answers. The setters come first and
// onSeverLogin or onSeverSelectGeg second; once connected, the store itself sends the proof or the
// registration. A good proof makes onProof point the store at the game server and connect again,
// and a good join moves on to role selection. Other results reach the windows as custom events,
// notices or an error box. The handlers work only between open and close, and `_type` in the store
// tells them which server is being talked to.
constexpr const char* kTag = "LoginMgr";
constexpr size_t kCrcUnits = 300;
constexpr int kNoticeSeconds = 2;
constexpr int kPlatformLoginText = 79;
constexpr int kJoinText = 80;

// Lives outside the manager, so it outlasts destroyInstance; as a local static it is built on
// first use, whatever the order of start-up.
std::string& salt() {
  static std::string value;
  return value;
}

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

// The pump is also the connection store, so what is set here is what goes out on the next
// connection.
ClientUpdate* store() { return ClientUpdate::getInstance(); }

// Overwrites the bytes before letting them go, so a secret does not stay
// behind in freed memory.
void wipe(std::string& text) {
  // Writes through a volatile pointer may not be dropped by the compiler; plain ones could be, as
  // the text is cleared right after.
  volatile char* bytes = text.data();
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

// The MD5 digest of the password followed by the salt, as 32 lower-case
// hexadecimal digits.
std::string saltedDigest(const std::string& password) {
  std::string salted = password + salt();
  unsigned char digest[16];
  c_md5_creator md5;
  std::string hex =
      md5.make(reinterpret_cast<const unsigned char*>(salted.data()), salted.size(), digest);
  // The joined text holds the plain password, so it is wiped as soon as the digest exists. The
  // caller wipes the returned digest when done with it.
  wipe(salted);
  std::memset(digest, 0, sizeof digest);
  return hex;
}

// The CRC of a text as the servers compute it: over its UTF-16 units in a
// zero-filled buffer.
uint32_t textCrc(const std::string& text) {
  WCHAR units[kCrcUnits] = {};
  // The size is passed in bytes, not in units.
  Utf8ToUtf16(text.c_str(), units, static_cast<int>(sizeof units), 0);
  return message_id_crc_32(units);
}

// Null for a code without a text; onRealName then shows no notice but still publishes the result.
const char* realNameNotice(uint32_t code) {
  switch (code) {
    case 1:
      return "输入错误";
    case 2:
      return "账号不存在";
    case 3:
      return "实名认证失败";
    case 4:
      return "写回失败";
    default:
      return nullptr;
  }
}

}  // namespace

// Has to be called before setLoginInfo or onSeverSelectGeg: they compute the digest at once, and a
// later salt does not change it.
void setLoginSalt(const std::string& value) { salt() = value; }

LoginMgr* LoginMgr::m_instance = nullptr;

LoginMgr* LoginMgr::getInstance() {
  if (!m_instance) m_instance = new LoginMgr;
  return m_instance;
}

// The pointer is reset so that the next getInstance builds a fresh manager. Call close first if
// open was called, because the destructor does not unbind the handlers that hold this object.
void LoginMgr::destroyInstance() {
  delete m_instance;
  m_instance = nullptr;
}

LoginMgr::LoginMgr() : _eventDispatcher(engine::Director::getInstance()->getEventDispatcher()) {
  InitJsonFun();
}

LoginMgr::~LoginMgr() {
  unInitJsonFun();
  wipe(_pwdDigest);
  wipe(_quick_token);
}

void LoginMgr::InitJsonFun() {
  // Maps the "MsgName" of a JSON message to its handler. The entry captures `this`, which is sound
  // because the table is a member and is emptied in the destructor.
  _mapJsonCall["SdkInfo"] = [this](const rapidjson::Document& doc) { onSdkInfo(doc); };
}

void LoginMgr::unInitJsonFun() { _mapJsonCall.clear(); }

// Pairs with close, which must list the same messages and handlers. A second open without a close
// would register them all again.
void LoginMgr::open() {
  client().register_net_cmd("NET_SIS_server_type", this, &LoginMgr::onSwitchServerBYTE);
  client().register_net_cmd("NET_SIS_server_version", this, &LoginMgr::onServerVersion);
  client().register_net_cmd("NET_L2C_proof_result", this, &LoginMgr::onProof);
  client().register_net_cmd("NET_L2C_realName_result", this, &LoginMgr::onRealName);
  client().register_net_cmd("NET_SIS_join_game", this, &LoginMgr::onJoinGame);
  client().register_net_cmd("NET_SIS_synchronize_time", this, &LoginMgr::onSynchronizeTime);
  client().register_net_cmd("NET_L2C_queue", this, &LoginMgr::onQueue);
  client().register_net_cmd("NET_L2C_regist_result", this, &LoginMgr::onRegist);
  client().register_net_cmd("NET_SIS_json_base_msg", this, &LoginMgr::onJsonMessage);
}

void LoginMgr::close() {
  client().unregister_net_cmd("NET_SIS_server_type", this, &LoginMgr::onSwitchServerBYTE);
  client().unregister_net_cmd("NET_SIS_server_version", this, &LoginMgr::onServerVersion);
  client().unregister_net_cmd("NET_L2C_proof_result", this, &LoginMgr::onProof);
  client().unregister_net_cmd("NET_L2C_realName_result", this, &LoginMgr::onRealName);
  client().unregister_net_cmd("NET_SIS_join_game", this, &LoginMgr::onJoinGame);
  client().unregister_net_cmd("NET_SIS_synchronize_time", this, &LoginMgr::onSynchronizeTime);
  client().unregister_net_cmd("NET_L2C_queue", this, &LoginMgr::onQueue);
  client().unregister_net_cmd("NET_L2C_regist_result", this, &LoginMgr::onRegist);
  client().unregister_net_cmd("NET_SIS_json_base_msg", this, &LoginMgr::onJsonMessage);
}

// None of the four may be null, as they are assigned to strings. The port stays text until
// onSeverLogin parses it.
void LoginMgr::setSeverInfo(const char* name, const char* ip, const char* port,
                            const char* version) {
  _Name = name;
  _IP = ip;
  _Port = port;
  _Version = version;
}

void LoginMgr::getSeverInfo(uint32_t& crc, std::string& ip, std::string& port) const {
  crc = worldCrc();
  ip = _IP;
  port = _Port;
}

bool LoginMgr::setLoginInfo(const std::string& user, const std::string& password) {
  // Checked before anything changes, so a refused name leaves the earlier account and digest
  // usable.
  if (!field_text::fits(kTag, user, kUserNameBytes, "an account name")) return false;
  _userName = user;
  // Wiped before the assignment, which could otherwise free or shorten the old digest with its
  // bytes intact. The password itself is not kept.
  wipe(_pwdDigest);
  _pwdDigest = saltedDigest(password);
  return true;
}

bool LoginMgr::setLuaLogin(const std::string& user, const std::string& password) {
  if (!setLoginInfo(user, password)) return false;
  // Set only after the account was accepted, so a refused one does not count as a script login.
  _isLuaLogin = true;
  return true;
}

void LoginMgr::setLoginQuick(const std::string& uid, const std::string& userName,
                             const std::string& token) {
  _quick_uid = uid;
  _quick_userName = userName;
  wipe(_quick_token);
  _quick_token = token;
}

// Computed afresh from the current text at each call, so a change through setSeverInfo takes
// effect with the next login.
uint32_t LoginMgr::versionCrc() const { return textCrc(_Version); }

uint32_t LoginMgr::worldCrc() const { return textCrc(_Name); }

// Sends nothing itself: it fills the store and connects, and the store's sendLogin runs once the
// connection is up. onRealName calls it too, so it must work from the stored data alone.
void LoginMgr::onSeverLogin() {
  store()->_type = ST_LOGIN;
  // "7000" gives 7000; a text that does not start with a number gives 0.
  const auto port = static_cast<uint16_t>(std::strtol(_Port.c_str(), nullptr, 10));
  if (!store()->SaveIPAndPort(_IP.c_str(), port)) return;
  // The same test as in sendLogin, so the data stored here is the data that message reads. If the
  // address or the account is refused, no connection is opened.
  if (!Uitls::shareHinstance()->getPlatform().empty())
    store()->setQuickLoginData(_quick_token, _quick_uid, versionCrc(), worldCrc());
  else if (!store()->setLoginData(_userName, _pwdDigest, versionCrc(), worldCrc()))
    return;
  client().connect(_IP.c_str(), port);
}

bool LoginMgr::sendRealName(const std::string& legalName, const std::string& identity) {
  const std::string gbk = UTF8ToGBK(legalName);
  // An empty result from a non-empty name means the conversion failed; sending it would submit a
  // blank name.
  if (gbk.empty() && !legalName.empty()) {
    android::log_write(android::LogPriority::Error, kTag,
                       "refused a legal name that has no GBK form");
    return false;
  }
  // The length that counts is that of the GBK form: a name of three Chinese characters takes 9
  // bytes in UTF-8 but 6 here.
  if (!field_text::fits(kTag, gbk, kRealNameBytes, "a legal name") ||
      !field_text::fits(kTag, identity, kRealNameBytes, "an identity"))
    return false;
  auto msg = net_cmd_of<NET_C2L_realName>("NET_C2L_realName");
  // The account and digest are those of the last setLoginInfo, so the real name is tied to the
  // login that asked for it. The message goes out without a new connect.
  field_text::copy(msg.szUserName, _userName);
  msg.dwType = 1;
  msg.dwCurVersionID = versionCrc();
  msg.dw_world_name_crc = worldCrc();
  field_text::copy(msg.szPsd, _pwdDigest);
  field_text::copy(msg.szGUID, "123");
  field_text::copy(msg.szRealName, gbk);
  field_text::copy(msg.szShenFenZhen, identity);
  client().send_net_cmd(&msg, NP_CRITICAL, false);
  std::memset(&msg, 0, sizeof msg);
  return true;
}

bool LoginMgr::onSeverSelectGeg(sRegInfo& form, const std::string& ip, int port) {
  std::string digest = saltedDigest(form.m_strReg_Pass);
  // Wiped in the caller's form whether or not the registration is accepted, so the password has to
  // be filled in again for another try. It also keeps the password out of `m_RegInfo`.
  wipe(form.m_strReg_Pass);
  bool accepted = field_text::fits(kTag, form.m_strReg_userName, kUserNameBytes, "an account name");
  for (const std::string* text :
       {&form.m_strReg_PlayerName, &form.m_strReg_CardID, &form.m_strReg_Answer,
        &form.m_strReg_Email, &form.m_strReg_Phone})
    accepted = accepted && field_text::fits(kTag, *text, kRegistTextBytes, "a registration text");
  if (accepted) {
    m_RegInfo = form;
    store()->_type = ST_LOGIN;
    accepted =
        store()->setLoginData(form.m_strReg_userName, digest, 0, form.uCRC) &&
        store()->setRegisterData(form.m_strReg_PlayerName, form.m_strReg_CardID,
                                 form.m_strReg_Answer, form.m_strReg_Email, form.m_strReg_Phone) &&
        store()->SaveIPAndPort(ip.c_str(), static_cast<uint16_t>(port));
  }
  wipe(digest);
  if (accepted) client().connect(ip.c_str(), static_cast<uint16_t>(port));
  return accepted;
}

// `data` can point to a local of the calling handler, so a listener has to read it during the call
// and not keep the pointer.
void LoginMgr::publish(const char* event, void* data) {
  _eventDispatcher->dispatchCustomEvent(event, data);
}

unsigned int LoginMgr::onSwitchServerBYTE(s_net_cmd*) {
  // The arrival of the message is the whole signal; its content is not read.
  World::getInstance()->set64BitServer(true);
  return 0;
}

unsigned int LoginMgr::onServerVersion(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_server_version>(cmd, "NET_SIS_server_version");
  if (msg) World::getInstance()->setServerVersion(msg->ver);
  return 0;
}

unsigned int LoginMgr::onProof(s_net_cmd* cmd) {
  if (cmd->id != message_id_crc("NET_L2C_proof_result")) return 0;
  const auto* msg = net_view<NET_L2C_proof_result>(cmd, "NET_L2C_proof_result");
  if (!msg) return 0;
  switch (msg->dw_error_code) {
    case 0:
      // After the first success `_type` is ST_GAME, so a repeated answer, or one the replay's own
      // handler has already dealt with, does not connect a second time.
      if (store()->_type != ST_LOGIN) break;
      Uitls::shareHinstance()->UMengLoginPlatform(Uitls::shareHinstance()->getPlatform(),
                                                  store()->getLoginAccount());
      store()->_type = ST_GAME;
      // The type and the join data are stored before the connect, since the store reads both as
      // soon as the connection is up.
      store()->setLoginGameData(msg->dw_account_id, msg->dwVerifyCode);
      WebPay::GetInstance()->SetAccountID(msg->dw_account_id);
      // Same address as the login server, with the port from the answer.
      client().connect(_IP.c_str(), static_cast<uint16_t>(msg->dwPort));
      break;
    // Code 6 changes nothing: the tip stays up and no failure is published.
    case 6:
      break;
    // The server wants a real name first. The event tells the window, sendRealName sends the data,
    // and a result of 0 in onRealName starts the login again.
    case 25:
      publish("EVET_SHOW_REALNAME");
      ToolTip::getInstance()->hide();
      break;
    default:
      ToolTip::getInstance()->hide();
      showErrorBox(loginErrorText(msg->dw_error_code));
      publish("EVET_FAIL_LOGIN");
      break;
  }
  return 0;
}

unsigned int LoginMgr::onRealName(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_L2C_realName_result>(cmd, "NET_L2C_realName_result");
  if (!msg) return 0;
  uint32_t code = msg->dw_error_code;
  if (code == 0)
    onSeverLogin();
  else if (const char* notice = realNameNotice(code))
    ToolTip::getInstance()->push(notice, kNoticeSeconds);
  // Published for every code, 0 included, and in that case after the new login has been started.
  publish("EVET_RESULT_REALNAME", &code);
  return 0;
}

unsigned int LoginMgr::onJoinGame(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_join_game>(cmd, "NET_SIS_join_game");
  if (!msg || msg->dw_error_code != 0) return 0;
  ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kJoinText), kNoticeSeconds);
  // Without a stage switch the notice still appears, but the stage stays as it is.
  if (StageSwitch* stages = stageSwitch()) stages->gotoSelectRole();
  return 0;
}

unsigned int LoginMgr::onSynchronizeTime(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_synchronize_time>(cmd, "NET_SIS_synchronize_time");
  if (msg) ServerTime::getInstance()->synchronism_time(tagDWORDTime(msg->dw_time));
  return 0;
}

unsigned int LoginMgr::onQueue(s_net_cmd* cmd) {
  net_view<NET_L2C_queue>(cmd, "NET_L2C_queue");
  return 0;
}

unsigned int LoginMgr::onRegist(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_L2C_regist_result>(cmd, "NET_L2C_regist_result");
  if (!msg || store()->_type != ST_LOGIN) return 0;
  // Copied into a local because publish takes a non-const pointer and the view is read-only.
  uint32_t code = msg->dw_error_code;
  // Closed before the event, so a listener that starts a login at once does not have its new
  // connection closed behind it.
  client().close();
  publish("EVET_REGIST_RESULT", &code);
  return 0;
}

unsigned int LoginMgr::onJsonMessage(s_net_cmd* cmd) {
  const auto text = net_view_tail(cmd, "NET_SIS_json_base_msg", &NET_SIS_json_base_msg::msgRoot);
  if (!text) return 0;
  const char* at = reinterpret_cast<const char*>(text.bytes());
  size_t n = text.size();
  // Skips a UTF-8 byte order mark, which the parser would report as an error. The bytes EF BB BF
  // 7B 7D with n = 5 leave `at` on 7B and n = 2. Valid JSON starts with none of the three values,
  // so nothing real is lost, and the test of n keeps a very short text from being read past its
  // end.
  for (const unsigned char mark : {0xEF, 0xBB, 0xBF}) {
    if (n == 0 || static_cast<unsigned char>(*at) != mark) continue;
    ++at;
    --n;
  }
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(at, n);
  if (doc.HasParseError()) {
    android::log_print(android::LogPriority::Error, kTag, "json error[%d]", doc.GetParseError());
    return 0;
  }
  // FindMember may be called on an object only, so a text that is an array or a bare value has to
  // stop here.
  if (!doc.IsObject()) return 0;
  const auto name = doc.FindMember("MsgName");
  if (name == doc.MemberEnd() || !name->value.IsString()) return 0;
  const auto call = _mapJsonCall.find(name->value.GetString());
  // A name without an entry in the table is ignored, so new server messages do no harm.
  if (call != _mapJsonCall.end()) call->second(doc);
  return 0;
}

void LoginMgr::onSdkInfo(const rapidjson::Document& doc) {
  const auto id = doc.FindMember("ID");
  // A missing or non-text "ID" leaves the stored value as it was; GetString on another type would
  // break the parser library's precondition.
  if (id != doc.MemberEnd() && id->value.IsString())
    Uitls::shareHinstance()->setopenid(id->value.GetString());
}
