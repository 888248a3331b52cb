// The front end's and the device's data globals. The server list is read
// with the XML reader's own depth limit; a server id names folders, so only
// a plain number is taken; the scripts' requests reach only http and https.
#include "Script/Bindings/DefineLuaDataFront.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/ItemDefine.h"
#include "Base/TextEncoding.h"
#include "Base/tagDWORDTime.h"
#include "Framework/LoginMgr.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/LuaEventManage.h"
#include "Script/WebPay.h"
#include "Social/ChatMgr.h"
#include "Sound/AudioPlayer.h"
#include "Sound/CSoundMgr.h"
#include "Tools/c_md5_creator.h"
#include "Utils/Uitls.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Director.h"

namespace {

// Serves the scripts before and around the game itself: server list, login, device facts, text
// conversion, sound and leaving. Most handlers are thin calls into a singleton, with text
// converted between the scripts' GBK and the engine's UTF-8 where needed. The server choice is the
// one with a long chain: it sets the paths, the payment data, the resources and the login data, in
// that order, before it logs in or changes the scene.
constexpr const char* kTag = "LuaData";
// A server id longer than this is no id of ours.
constexpr size_t kMaxServerIdLength = 10;

void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

std::string md5Text(const std::string& bytes) {
  unsigned char digest[16];
  return c_md5_creator().make(reinterpret_cast<const unsigned char*>(bytes.data()),
                              static_cast<unsigned long>(bytes.size()), digest);
}

// Every attribute of the element into the table on top, values in GBK.
void pushAttributes(lua_State* L, const tinyxml2::XMLElement* element) {
  // The table must be on top of the stack; an attribute's name becomes the key as it is.
  for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
    LUA_PUSH_S_STRGBK(L, a->Name(), a->Value());
}

// Accepts one to ten digits: "12" passes, while "", "-1" and "1/2" do not. The cast is needed
// because isdigit is undefined for negative char values.
bool isPlainNumber(const std::string& id) {
  if (id.empty() || id.size() > kMaxServerIdLength) return false;
  for (char c : id)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

int cc_LuaGetServerList(lua_State* L) {
  // Pushed before the file is read, so a missing, empty or unreadable list still returns a table,
  // an empty one.
  lua_newtable(L);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const engine::Bytes bytes = files->getDataFromFile(files->getWritablePath() + "serverlist.xml");
  if (bytes.empty()) return 1;
  tinyxml2::XMLDocument doc;
  // The length is passed because the file's bytes carry no terminating zero.
  if (doc.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS)
    return 1;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return 1;
  int n = 0;
  for (const tinyxml2::XMLElement* zone = root->FirstChildElement(); zone;
       zone = zone->NextSiblingElement()) {
    LUA_PUSH_TABLE_N_BEGIN(L, ++n);
    pushAttributes(L, zone);
    // The servers go under a key named after the first child's tag, whatever the tags of the
    // others are; a zone without children has no such key.
    if (const tinyxml2::XMLElement* first = zone->FirstChildElement()) {
      LUA_PUSH_TABLE_BEGIN(L, first->Name());
      int m = 0;
      for (const tinyxml2::XMLElement* server = first; server;
           server = server->NextSiblingElement()) {
        LUA_PUSH_TABLE_N_BEGIN(L, ++m);
        pushAttributes(L, server);
        LUA_PUSH_TABLE_END(L);
      }
      LUA_PUSH_TABLE_END(L);
    }
    LUA_PUSH_TABLE_END(L);
  }
  return 1;
}

int cc_LuaSelectServerList(lua_State* L) {
  const std::string name = LuaGetString(L, 1);
  const std::string address = LuaGetString(L, 2);
  const std::string port = LuaGetString(L, 3);
  const std::string id = LuaGetString(L, 4);
  const std::string version = LuaGetString(L, 5);
  // Checked before any setter runs, so a refused id leaves the current server's paths and login
  // data untouched.
  if (!isPlainNumber(id)) {
    android::log_write(android::LogPriority::Error, kTag,
                       "SelectServerList: the server id is not a plain number");
    return 0;
  }
  const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
  LuaControl* lua = LuaControl::GetInstance();
  lua->SetPath(writable);
  // Id "12" gives "Custom/12/", used relative for the resources and below the writable path for
  // the scripts.
  const std::string custom = "Custom/" + id + "/";
  CMgrResource::getInstance()->setCustom(custom);
  lua->SetPathPre(writable + custom);
  WebPay* pay = WebPay::GetInstance();
  pay->SetServerID(static_cast<unsigned>(std::atoi(id.c_str())));
  pay->SetServerIp(address);
  pay->SetServerName(name);
  ZrAnimationCache::getInstance()->setServerID(id);
  // Runs after setCustom, so that the resources are set up with the chosen server's folder already
  // in place.
  CMgrResource::getInstance()->init();
  LoginMgr* login = LoginMgr::getInstance();
  login->setSeverInfo(name.c_str(), address.c_str(), port.c_str(), version.c_str());
  SceneManager* scenes = SceneManager::getInstance();
  const SCENE_TYPE last = scenes->getLastScene();
  // Coming from role selection or the world, the login starts at once; from any other scene the
  // choice only returns to the scene before. The server data has to be set by then, since the
  // login follows directly.
  if (last == ET_SelectRole || last == ET_World) {
    login->open();
    login->onSeverLogin();
  } else {
    scenes->backScene();
  }
  return 0;
}

// Stores the two login values and switches to the login scene, but does not log in; cc_LuaLuaLogin
// does that at once and leaves the scene alone.
int cc_LuaSetLoginInfo(lua_State* L) {
  LoginMgr::getInstance()->setLuaLogin(LuaGetString(L, 1), LuaGetString(L, 2));
  SceneManager::getInstance()->setCurLoginScene();
  return 0;
}

int cc_LuaLuaLogin(lua_State* L) {
  LoginMgr* login = LoginMgr::getInstance();
  login->setLuaLogin(LuaGetString(L, 1), LuaGetString(L, 2));
  login->onSeverLogin();
  return 0;
}

int cc_LuaMakeMD5(lua_State* L) {
  pushText(L, md5Text(LuaGetString(L, 1)));
  return 1;
}

int cc_LuaGetSystemType(lua_State* L) {
  pushText(L, "android");
  return 1;
}

int cc_LuaGetIosIDFA(lua_State* L) {
  pushText(L, "");
  return 1;
}

int cc_LuaGetAndroidIMEI(lua_State* L) {
  const std::string id = android_getIMEI();
  // An empty id is passed on as it is, because the MD5 of nothing is a normal-looking text that
  // scripts could not tell from a real id.
  pushText(L, id.empty() ? id : md5Text(id));
  return 1;
}

int cc_LuaGetAndroidID(lua_State* L) {
  const std::string id = android_getAndroidID();
  pushText(L, id.empty() ? id : md5Text(id));
  return 1;
}

int cc_LuaGetExtAgentsID(lua_State* L) {
  lua_pushinteger(L, Uitls::shareHinstance()->getAgentsID());
  return 1;
}

int cc_LuaPostToUrl(lua_State* L) {
  WebPay::GetInstance()->PostToUrl(LuaGetString(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_LuaUTF8ToGBK(lua_State* L) {
  pushText(L, UTF8ToGBK(LuaGetString(L, 1)));
  return 1;
}

int cc_LuaGBKToUTF8(lua_State* L) {
  pushText(L, GBKToUTF8(LuaGetString(L, 1)));
  return 1;
}

std::string WordsCut(const std::string& utf8, int count) {
  if (count < 1 || utf8.empty()) return utf8;
  std::vector<std::string> characters;
  std::string current;
  // Walks from the last byte to the first, so the characters are collected in reverse order and
  // read back from the end below.
  for (size_t i = utf8.size(); i-- > 0;) {
    current.insert(current.begin(), utf8[i]);
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // Bytes 0x80 to 0xBF continue a UTF-8 character; any other byte starts one and completes what
    // was gathered. The test for i == 0 keeps stray continuation bytes at the start of the text.
    if (c < 0x80 || c > 0xBF || i == 0) {
      characters.push_back(current);
      current.clear();
    }
  }
  // A text that fits is returned without dots. For "abcd", a count of 4 returns it whole and 2
  // gives "ab...", the dots coming on top of the count.
  if (static_cast<size_t>(count) >= characters.size()) return utf8;
  std::string out;
  for (size_t k = 0; k < static_cast<size_t>(count); ++k)
    out += characters[characters.size() - 1 - k];
  return out + "...";
}

int cc_LuaWordsCut(lua_State* L) {
  const std::string text = LuaGetString(L, 1);
  const int count = LuaGetInt(L, 2);
  const std::string utf8 = GBKToUTF8(text);
  // Returns the script's own bytes when there is nothing to cut, or when the conversion yields
  // nothing, and so spares them the way through UTF-8 and back.
  if (count < 1 || utf8.empty()) {
    pushText(L, text);
    return 1;
  }
  pushText(L, UTF8ToGBK(WordsCut(utf8, count)));
  return 1;
}

namespace {

void CopyWord(const std::string& utf8) {
  // An empty text leaves the clipboard's present content alone.
  if (!utf8.empty()) android_copyToClipboard(utf8);
}

}  // namespace

int cc_LuaCopyWord(lua_State* L) {
  CopyWord(GBKToUTF8(LuaGetString(L, 1)));
  return 0;
}

int cc_LuaCopyNameByRoleID(lua_State* L) {
  std::string name;
  NameMgr2::getInstance()->queryName(LuaGetUInt(L, 1), name);
  // The name is handed on unconverted, unlike the GBK text of cc_LuaCopyWord; if the query leaves
  // it empty, nothing is copied.
  CopyWord(name);
  return 0;
}

int cc_LuaGetWritablePath(lua_State* L) {
  pushText(L, engine::FileUtils::getInstance()->getWritablePath());
  return 1;
}

int cc_LuaEventListener(lua_State* L) {
  const std::string event = LuaGetString(L, 1);
  const std::string window = LuaGetString(L, 2);
  const std::string function = LuaGetString(L, 3);
  // All three names are required. Scripts give the event first, but Register takes the window
  // first, and only the event is converted to UTF-8.
  if (event.empty() || window.empty() || function.empty()) return 0;
  LuaEventManage::getInstance()->Register(window, GBKToUTF8(event), function);
  return 0;
}

int cc_LuaRegisterLua(lua_State* L) {
  CppLua::getInstance()->RegisterLua(LuaGetString(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_LuaDeleteLua(lua_State* L) {
  CppLua::getInstance()->DeleteLua(LuaGetString(L, 1));
  return 0;
}

int cc_LuaGetCurTime(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(std::time(nullptr)));
  return 1;
}

int cc_LuaGetSystemTimeData(lua_State* L) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  lua_newtable(L);
  // The fields go out as the C library counts them: years since 1900 and months from 0, so March
  // 2024 gives 124 and 2.
  LUA_PUSH_S_NUMBER(L, "Year", local.tm_year);
  LUA_PUSH_S_NUMBER(L, "Month", local.tm_mon);
  LUA_PUSH_S_NUMBER(L, "Day", local.tm_mday);
  LUA_PUSH_S_NUMBER(L, "Hour", local.tm_hour);
  LUA_PUSH_S_NUMBER(L, "Minute", local.tm_min);
  LUA_PUSH_S_NUMBER(L, "Second", local.tm_sec);
  return 1;
}

int cc_LuaGetEquipLeftTime(lua_State* L) {
  const int period = PackageManager::getInstance()->getItemTypeData(LuaGetUInt(L, 1)).period;
  lua_newtable(L);
  // These two periods have no end date, which scripts see as -1 in all six fields.
  if (period == -1 || period == 0) {
    for (const char* key : {"Year", "Month", "Day", "Hour", "Min", "Second"})
      LUA_PUSH_S_NUMBER(L, key, -1);
    return 1;
  }
  // The result is the date on which the period ends, counted from the packed start time in the
  // second argument, and not the time remaining.
  const tagDWORDTime end =
      IncreaseTime(tagDWORDTime(LuaGetUInt(L, 2)), static_cast<uint32_t>(period));
  LUA_PUSH_S_NUMBER(L, "Year", end.year);
  LUA_PUSH_S_NUMBER(L, "Month", end.month);
  LUA_PUSH_S_NUMBER(L, "Day", end.day);
  LUA_PUSH_S_NUMBER(L, "Hour", end.hour);
  LUA_PUSH_S_NUMBER(L, "Min", end.min);
  LUA_PUSH_S_NUMBER(L, "Second", end.sec);
  return 1;
}

int cc_LuaGetSysPower(lua_State* L) {
  const float level = android_getBatteryPercent();
  // Each bound belongs to the step above it: 0.25 gives 1, 0.5 gives 2 and 0.75 gives 3.
  lua_pushinteger(L, level < 0.25f ? 0 : level < 0.5f ? 1 : level < 0.75f ? 2 : 3);
  return 1;
}

int cc_LuaGetSysWifi(lua_State* L) {
  const std::string answer = android_getSignalStrength();
  int type = 1;
  int level = 3;
  // Both values are set again because sscanf may have stored the first before failing on the
  // second.
  if (std::sscanf(answer.c_str(), "%d|%d|", &type, &level) != 2) {
    type = 1;
    level = 3;
  }
  // Only type 2 reports its level, capped at 3: "2|5|" gives 3, while "1|4|" and an unreadable
  // answer give 0.
  lua_pushinteger(L, type == 2 ? (level > 3 ? 3 : level) : 0);
  return 1;
}

int cc_LuaPlaySoundEffect(lua_State* L) {
  CSoundMgr::getHinstance()->playSoundEffect(LuaGetInt(L, 1));
  return 0;
}

int cc_LuaStopSoundEffect(lua_State* L) {
  CSoundMgr::getHinstance()->stopSoundEffect(LuaGetInt(L, 1));
  return 0;
}

int cc_LuaPlayBackGround(lua_State*) {
  AudioPlayer::getSigletonPtr()->playerTheme();
  return 0;
}

int cc_LuaStopBackGround(lua_State*) {
  CSoundMgr::getHinstance()->stopBackGround();
  return 0;
}

int cc_LuaBackToLogin(lua_State*) {
  ChatMgr::getInstance()->BackLoginAsk();
  return 0;
}

int cc_LuaExitGame(lua_State*) {
  engine::Director::getInstance()->end();
  return 0;
}
