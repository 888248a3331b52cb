// The settings file's format cuts a line at "[", "]" and "=", so a stored
// script value holding one would come back cut or split the sections after
// it: such a name or value is refused with one log line. Web pages open
// only for http and https addresses.
#include "Script/Bindings/DefineLuaOtherUIFront.h"

#include <cstdio>
#include <string>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Framework/World.h"
#include "GameUI/FrontEnd/FrontEndConfig.h"
#include "Map/MapManager.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/WebPay.h"
#include "Sound/AudioPlayer.h"
#include "Utils/UIHelper.h"
#include "ZrExtend/ZrButton.h"
#include "platform/android/Log.h"
#include "platform/engine/director/Application.h"

namespace {

constexpr const char* kTag = "LuaOtherUI";
// Section of the sound settings. The custom and general values live in sections of their own, so
// equal key names do not collide.
constexpr const char* kGameData = "Game_Data_Set";

int stored(const char* key, int def) {
  return ClientCfg::getInstance()->getInt(kGameData, key, def);
}

// Flushes at once, so a sound setting needs no separate save call, unlike the custom and general
// values below.
void store(const char* key, int value) {
  ClientCfg* cfg = ClientCfg::getInstance();
  cfg->setInt(kGameData, key, value);
  cfg->flush();
}

int pushStored(lua_State* L, const char* key, int def) {
  lua_pushinteger(L, stored(key, def));
  return 1;
}

// Pushed with its length, so text holding a zero byte is not cut short.
void pushText(lua_State* L, const std::string& text) {
  lua_pushlstring(L, text.data(), text.size());
}

// "%s_%d" of the name and the local player's role id; false without a
// local player.
bool customKey(const std::string& name, std::string* key) {
  // The role id keeps the values of several characters apart in one settings file: the name "tips"
  // for role 1001 is kept under "tips_1001". Without a player *key is left untouched.
  const LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  if (!player) return false;
  // Room for the longest 32-bit id, 11 characters with the sign, and the closing zero.
  char id[16];
  std::snprintf(id, sizeof id, "%d", static_cast<int>(player->_id));
  *key = name + "_" + id;
  return true;
}

bool storable(const std::string& name, const std::string& value, const char* binding) {
  if (isStorableConfigText(name) && isStorableConfigText(value)) return true;
  android::log_print(android::LogPriority::Warn, kTag,
                     "%s: a name or value with \"[\", \"]\", \"=\" or a line break is not stored",
                     binding);
  return false;
}

// The text is checked before the player, so a refused name is logged even when no role is present;
// a missing player alone drops the value silently. Nothing is flushed here, which lets a table of
// values be set and then saved once through cc_LuaSaveCustomDataValue.
void storeCustom(const std::string& name, const std::string& value) {
  std::string key;
  if (!storable(name, value, "UI_SetCustomDataValue") || !customKey(name, &key)) return;
  ClientCfg::getInstance()->setString("Custom_Data", key, value);
}

}  // namespace

int cc_LuaSetAllSoundMute(lua_State* L) {
  const int value = LuaGetInt(L, 1);
  // Here 1 means silent, while in the music and sound switches below 1 means allowed to play. That
  // is why this setting defaults to 0 and those two to 1.
  AudioPlayer::getSigletonPtr()->SetSoundMute(value == 1);
  store("AllSoundMute", value);
  return 0;
}

int cc_LuaGetAllSoundMute(lua_State* L) { return pushStored(L, "AllSoundMute", 0); }

int cc_LuaSetMusicMute(lua_State* L) {
  const int value = LuaGetInt(L, 1);
  AudioPlayer::getSigletonPtr()->SetCanPlayMusic(value == 1);
  store("GameHadMusic", value);
  return 0;
}

int cc_LuaGetMusicMute(lua_State* L) { return pushStored(L, "GameHadMusic", 1); }

int cc_LuaSetSoundMute(lua_State* L) {
  const int value = LuaGetInt(L, 1);
  AudioPlayer::getSigletonPtr()->SetCanPlaySound(value == 1);
  store("GameHadSound", value);
  return 0;
}

int cc_LuaGetSoundMute(lua_State* L) { return pushStored(L, "GameHadSound", 1); }

int cc_LuaSetMusicValue(lua_State* L) {
  const int percent = LuaGetInt(L, 1);
  store("GameMusicValue", percent);
  // The cast comes before the division; in whole numbers 50 / 100 would be 0 instead of 0.5.
  AudioPlayer::getSigletonPtr()->setBackgroundVolume(static_cast<float>(percent) / 100);
  return 0;
}

int cc_LuaGetMusicValue(lua_State* L) { return pushStored(L, "GameMusicValue", 50); }

int cc_LuaSetSoundValue(lua_State* L) {
  const int percent = LuaGetInt(L, 1);
  store("GameSoundValue", percent);
  AudioPlayer::getSigletonPtr()->setEffectVolume(static_cast<float>(percent) / 100);
  return 0;
}

int cc_LuaGetSoundValue(lua_State* L) { return pushStored(L, "GameSoundValue", 50); }

int cc_LuaGetMapScaleValue(lua_State* L) {
  lua_pushinteger(L, ClientCfg::getInstance()->getScaleMap());
  return 1;
}

int cc_LuaSetMapScaleValue(lua_State* L) {
  int zoom = LuaGetInt(L, 1);
  // Limits the zoom to 0 to 100, which gives a map scale from 1 to 2: 25 becomes 1.25, and 150 is
  // stored as 100 and becomes 2.
  zoom = zoom < 0 ? 0 : zoom > 100 ? 100 : zoom;
  ClientCfg::getInstance()->setScaleMap(zoom);
  MapManager::getInstance()->scaleMap(1 + static_cast<float>(zoom) / 100);
  return 0;
}

int cc_LuaSetAutoPlayVoice(lua_State* L) {
  LuaGetInt(L, 1);
  return 0;
}

int cc_LuaGetAutoPlayVoice(lua_State* L) {
  lua_pushinteger(L, 0);
  return 1;
}

// Returns one text for each name passed, in the same order. The arguments stay at the bottom of
// the stack while results pile up above them, so index i remains valid throughout. A missing
// player gives an empty text, which keeps the results aligned with the names.
int cc_LuaGetCustomDataValue(lua_State* L) {
  const int count = lua_gettop(L);
  // Lua promises a native function only a limited number of free stack slots, and a script may
  // pass more names than that.
  LuaReserve(L, count, "UI_GetCustomDataValue");
  ClientCfg* cfg = ClientCfg::getInstance();
  for (int i = 1; i <= count; ++i) {
    std::string key;
    pushText(L, customKey(LuaGetString(L, i), &key) ? cfg->getString("Custom_Data", key, "") : "");
  }
  return count;
}

// Takes either a table of names and values or a single name and value; a first argument of another
// type is ignored.
int cc_LuaSetCustomDataValue(lua_State* L) {
  if (lua_istable(L, 1)) {
    // One slot each for the key, the value and the copy of the key.
    LuaReserve(L, 3, "UI_SetCustomDataValue");
    lua_pushnil(L);
    while (lua_next(L, 1) != 0) {
      // A copy of the key, so that a number key becomes text without
      // disturbing the walk.
      lua_pushvalue(L, -2);
      const std::string name = LuaGetString(L, -1);
      const std::string value = LuaGetString(L, -2);
      // Drops the key's copy and the value but leaves the original key on top, where lua_next
      // needs it to find the next entry.
      lua_pop(L, 2);
      storeCustom(name, value);
    }
    return 0;
  }
  // Tests the exact type, since lua_isstring would also accept a number. A number is therefore
  // refused as a single name, though it works as a table key.
  if (lua_type(L, 1) == LUA_TSTRING) storeCustom(LuaGetString(L, 1), LuaGetString(L, 2));
  return 0;
}

int cc_LuaSaveCustomDataValue(lua_State*) {
  ClientCfg::getInstance()->flush();
  return 0;
}

int cc_LuaGetGeneralValue(lua_State* L) {
  pushText(L, ClientCfg::getInstance()->getString("general", LuaGetString(L, 1), ""));
  return 1;
}

// These keys carry no role id, so all characters share the values. As with custom data, the flush
// is left to a later call.
int cc_LuaSetGeneralValue(lua_State* L) {
  const std::string key = LuaGetString(L, 1);
  const std::string value = LuaGetString(L, 2);
  if (!storable(key, value, "UI_SetGeneralValue")) return 0;
  ClientCfg::getInstance()->setString("general", key, value);
  return 0;
}

int cc_LuaSocialOpenNet(lua_State* L) {
  const std::string url = LuaGetString(L, 1);
  if (!WebPay::IsWebAddress(url, "UI_SocialOpenNet")) return 0;
  if (engine::Application* app = engine::Application::getInstance()) app->openURL(url);
  return 0;
}

int cc_LuaAddNpcDistListener(lua_State* L) {
  World::getInstance()->AddNpcDistListener(LuaGetInt(L, 1), LuaGetInt(L, 2), LuaGetString(L, 3));
  return 0;
}

int cc_LuaRemoveNpcDistListener(lua_State* L) {
  World::getInstance()->RemoveNpcDistListener(LuaGetInt(L, 1));
  return 0;
}

int cc_LuaSetNpcButton(lua_State* L) {
  // Without a picture id the button shows ZrButton's default pictures.
  ZrButton* button = nullptr;
  // A number does not count as a picture id here and leads to the default button.
  if (lua_type(L, 1) == LUA_TSTRING) {
    const std::string id = LuaGetString(L, 1);
    button = ZrButton::create(id, getZPKImageName(id, 1), getZPKImageName(id, 2));
  } else {
    button = ZrButton::create();
  }
  if (!button) return 0;
  button->setTitleFontSize(static_cast<float>(LuaGetInt(L, 2)));
  RoleManager::getInstance()->setNpcButton(button,
                                           engine::Vec2(LuaGetFloat(L, 3), LuaGetFloat(L, 4)));
  return 0;
}

// Sends the message with the ids of the role found, not the script's argument; an unknown id sends
// nothing.
int cc_LuaDoNPCScript(lua_State* L) {
  Role* npc = RoleManager::getInstance()->findRole(LuaGetUInt(L, 1), false, true);
  if (!npc) return 0;
  CppLua::getInstance()->SndLuaNpcMsg(0, npc->_typeID, npc->_id);
  return 0;
}

int cc_LuaSetGuideWndName(lua_State* L) {
  CppLua::getInstance()->SetGuideWndName(LuaGetString(L, 1));
  return 0;
}

int cc_LuaSetCurGuideWnd(lua_State* L) {
  CppLua::getInstance()->SetCurGuideWndName(LuaGetString(L, 1));
  return 0;
}

int cc_LuaIsShowGuide(lua_State* L) {
  lua_pushboolean(L, CppLua::getInstance()->IsDoingGuide());
  return 1;
}

int cc_LuaShowDownloadProgress(lua_State* L) {
  World::getInstance()->ShowDownloadProgress(LuaGetTruth(L, 1));
  return 0;
}

int cc_LuaScreenCapture(lua_State* L) {
  std::function<void()> done = [] {};
  if (lua_isstring(L, 2)) {
    const std::string function = LuaGetString(L, 2);
    // The function name is captured by value because the callback may run after this binding has
    // returned and its local string is gone.
    done = [function] { LuaControl::GetInstance()->CallFunc(function, ""); };
  }
  screenCapture(LuaGetString(L, 1), done);
  return 0;
}
