// The front end's and the device's bindings through the real host: real
// Lua with the call recorder (UiTest), the registration functions of the
// tools, the recharge, the data, the network, the settings and the further
// screens, the Java side's record, the recharge settings with test keys,
// and Script/RowKit.lua for the table-driven files.
//
// Test natives: T_JavaCalls(method) gives the recorded calls of one Java
// method, each the text of its arguments joined by "|"; T_SetPay(account,
// server, name) sets what WebPay keeps; T_SetPlatform(name) the channel;
// T_JavaText(method, text) and T_JavaFloat(method, value) a Java answer;
// T_Interval() and T_Stats() the director's frame interval and statistics
// switch; T_Stored(section, key) the settings store's text (nil for none)
// and T_ConfigFile() the settings file's text; T_LocalPlayer(id) makes a
// local player of that role id (none for nil); T_Audio() the sound
// switches and volumes; T_MapScale() the map's zoom; T_Joystick(kind)
// sets the world scene's "__JoyStick__"; T_Gray() whether the scene is
// drawn grey; T_SetVersion(text) the application version and
// T_SetGeneral(key, value) a value of section "general"; T_Traveller(id)
// a local player that notes its travels, read by T_Travels(); T_AddNpc(
// name, x, y, type) adds to the map's NPC list; T_SetAttribute(id, value)
// sets one of the local player's attributes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Framework/World.h"
#include "Map/MapManager.h"
#include "Role/JoyBase.h"
#include "Role/LocalPlayer.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Script/WebPay.h"
#include "Sound/AudioPlayer.h"
#include "Utils/UIHelper.h"
#include "Utils/Uitls.h"
#include "platform/android/JavaSide.h"
#include "support/FakeRoles.h"
#include "support/UiTest.h"

namespace front {

constexpr const char* kPayHost = "https://pay.test.invalid";
constexpr const char* kAliKey = "ALIPAYTESTKEY0123456789A";
constexpr const char* kWechatKey = "WECHATTESTKEY0123456789W";

class FrontTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    android::JavaSide::instance().reset();
    android::JavaSide::instance().setJavaVM(&m_vm);
    WebPay::DestroyInstance();
    WebPay::SetRechargeSettings({kPayHost, kAliKey, kWechatKey});
    Uitls::shareHinstance()->setPlatform("");
    RegisterLuaTools();
    RegisterLuaRechargePay();
    RegistLuaUI();
    RegistLuaOtherUI();
    RegistLuaData();
    RegisterLuaNet();
    RegisterLuaSettings();
    lua->RegFunc("T_JavaCalls", javaCalls);
    lua->RegFunc("T_SetPay", setPay);
    lua->RegFunc("T_SetPlatform", setPlatform);
    lua->RegFunc("T_JavaText", javaText);
    lua->RegFunc("T_JavaFloat", javaFloat);
    lua->RegFunc("T_Interval", interval);
    lua->RegFunc("T_Stats", stats);
    lua->RegFunc("T_Stored", storedValue);
    lua->RegFunc("T_ConfigFile", configFile);
    lua->RegFunc("T_LocalPlayer", localPlayer);
    lua->RegFunc("T_Audio", audio);
    lua->RegFunc("T_MapScale", mapScale);
    lua->RegFunc("T_Joystick", joystick);
    lua->RegFunc("T_Gray", gray);
    lua->RegFunc("T_SetVersion", setVersion);
    lua->RegFunc("T_SetGeneral", setGeneral);
    lua->RegFunc("T_Traveller", traveller);
    lua->RegFunc("T_Travels", travels);
    lua->RegFunc("T_AddNpc", addNpc);
    lua->RegFunc("T_SetAttribute", setAttribute);
    World::SetScene(scene());
    s_roles = &m_roles;
    s_probe = engine::DrawNode::create();
    s_probe->drawDot(engine::Vec2(10, 10), 5, engine::Color4F(1, 0, 0, 1));
    scene()->addChild(s_probe);
    ASSERT_EQ(lua->ToExeFile("Script/RowKit.lua"), 1);
  }

  void TearDown() override {
    MapManager::getInstance()->getNpcInfo().clear();
    s_travels.clear();
    SetSceneGray(false);
    World::SetScene(nullptr);
    if (s_roles->local) s_roles->local->release();
    s_roles->local = nullptr;
    s_roles = nullptr;
    s_probe = nullptr;
    WebPay::DestroyInstance();
    Uitls::shareHinstance()->setPlatform("");
    android::JavaSide::instance().reset();
    android::JavaSide::instance().setJavaVM(nullptr);
    UiTest::TearDown();
  }

  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    ASSERT_TRUE(lua_istable(L, -1)) << script << " defines no Rows";
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i)
      EXPECT_EQ(eval("RunRow(" + std::to_string(i) + ")"), "ok") << "row " << i;
  }

  static std::vector<std::string> javaArgs(const std::string& method) {
    std::vector<std::string> out;
    for (const android::JavaCall& call : android::JavaSide::instance().calls(method)) {
      std::string joined;
      for (size_t i = 0; i < call.args.size(); ++i) joined += (i ? "|" : "") + call.args[i];
      out.push_back(joined);
    }
    return out;
  }

 private:
  static int javaCalls(lua_State* L) {
    const std::vector<std::string> calls = javaArgs(LuaGetString(L, 1));
    lua_newtable(L);
    for (size_t i = 0; i < calls.size(); ++i)
      LUA_PUSH_N_STRING(L, static_cast<int>(i + 1), calls[i]);
    return 1;
  }
  static int setPay(lua_State* L) {
    WebPay* pay = WebPay::GetInstance();
    pay->SetAccountID(LuaGetUInt(L, 1));
    pay->SetServerID(LuaGetUInt(L, 2));
    pay->SetServerName(LuaGetString(L, 3));
    return 0;
  }

  static int setPlatform(lua_State* L) {
    Uitls::shareHinstance()->setPlatform(LuaGetString(L, 1));
    return 0;
  }

  // A text answer of a Java method; nil for none.
  static int javaText(lua_State* L) {
    std::optional<std::string> text;
    if (lua_isstring(L, 2)) text = LuaGetString(L, 2);
    android::JavaSide::instance().setText(LuaGetString(L, 1), text);
    return 0;
  }
  static int javaFloat(lua_State* L) {
    android::JavaSide::instance().setFloat(LuaGetString(L, 1), LuaGetFloat(L, 2));
    return 0;
  }

  static int interval(lua_State* L) {
    lua_pushnumber(L, engine::Director::getInstance()->getAnimationInterval());
    return 1;
  }
  static int stats(lua_State* L) {
    lua_pushboolean(L, engine::Director::getInstance()->isDisplayStats());
    return 1;
  }
  // The settings store's text of a key, nil when it has none.
  static int storedValue(lua_State* L) {
    const std::string none = "\x01none";
    const std::string value =
        ClientCfg::getInstance()->getString(LuaGetString(L, 1), LuaGetString(L, 2), none);
    if (value == none) return 0;
    lua_pushlstring(L, value.data(), value.size());
    return 1;
  }
  // The settings file as it stands on disk.
  static int configFile(lua_State* L) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
        engine::FileUtils::getInstance()->getWritablePath() + "ClientConfig.cfg");
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  }

  // A local player of that role id; none for nil.
  static int localPlayer(lua_State* L) {
    if (s_roles->local) s_roles->local->release();
    s_roles->local = nullptr;
    if (lua_isnumber(L, 1)) {
      s_roles->local = new LocalPlayer();
      s_roles->local->_id = LuaGetUInt(L, 1);
    }
    return 0;
  }
  static int audio(lua_State* L) {
    const AudioPlayer* player = AudioPlayer::getSigletonPtr();
    lua_newtable(L);
    LUA_PUSH_S_BOOLEAN(L, "mute", player->m_SoundMute);
    LUA_PUSH_S_BOOLEAN(L, "music", player->m_bCanPlayMusic);
    LUA_PUSH_S_BOOLEAN(L, "sound", player->m_bCanPlaySound);
    lua_pushnumber(L, player->_fSoundMusicEffect);
    lua_setfield(L, -2, "musicVolume");
    lua_pushnumber(L, player->_fSoundEffect);
    lua_setfield(L, -2, "effectVolume");
    return 1;
  }
  static int mapScale(lua_State* L) {
    lua_pushnumber(L, MapManager::getInstance()->getScaleMap());
    return 1;
  }

  // The world scene's "__JoyStick__": a joystick for "joy", a plain node
  // for "node", none otherwise.
  static int joystick(lua_State* L) {
    engine::Scene* running = scene();
    if (engine::Node* old = running->getChildByName(JoyBase::JOY_NAME)) old->removeFromParent();
    const std::string kind = LuaGetString(L, 1);
    engine::Node* node = nullptr;
    if (kind == "joy") node = engine::create<JoyBase>();
    if (kind == "node") node = engine::Node::create();
    if (node) {
      node->setName(JoyBase::JOY_NAME);
      running->addChild(node);
    }
    return 0;
  }
  // Whether the probe's shapes, made before any switch, are drawn with
  // the grey program now.
  static int gray(lua_State* L) {
    tick(0);
    const engine::GLProgram* used = nullptr;
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == s_probe) used = c.program;
    lua_pushboolean(L, used && used == engine::GLProgramCache::getInstance()->getGLProgram(
                                           engine::GLProgram::POSITION_LENGTH_TEXTURE_COLOR_GRAY));
    return 1;
  }

  static int setVersion(lua_State* L) {
    Uitls::shareHinstance()->setVersionPhone(LuaGetString(L, 1));
    return 0;
  }
  static int setGeneral(lua_State* L) {
    ClientCfg::getInstance()->setString("general", LuaGetString(L, 1), LuaGetString(L, 2));
    return 0;
  }

  // A local player that notes each travel ("x,y,end") and the NPC type it
  // then heads for ("npc type").
  class Traveller : public LocalPlayer {
   public:
    void runToPoint(const engine::Vec2& point, const std::string& end) override {
      s_travels.push_back(std::to_string(static_cast<int>(point.x)) + "," +
                          std::to_string(static_cast<int>(point.y)) + "," + end);
    }
  };
  static int traveller(lua_State* L) {
    if (s_roles->local) s_roles->local->release();
    s_roles->local = new Traveller();
    s_travels.clear();
    s_roles->local->_id = LuaGetUInt(L, 1);
    return 0;
  }
  // The travels so far, then the NPC type the player heads for.
  static int travels(lua_State* L) {
    std::string text;
    for (const std::string& t : s_travels) text += t + ";";
    if (s_roles->local) text += "npc " + std::to_string(s_roles->local->_iAutoRunNPCTypeID);
    lua_pushlstring(L, text.data(), text.size());
    return 1;
  }
  static int addNpc(lua_State* L) {
    MapManager::CreatureInfo npc;
    npc.creatureName = LuaGetString(L, 1);
    npc.pos = engine::Vec2(LuaGetFloat(L, 2), LuaGetFloat(L, 3));
    npc.typeID = LuaGetInt(L, 4);
    MapManager::getInstance()->getNpcInfo().push_back(npc);
    return 0;
  }
  static int setAttribute(lua_State* L) {
    if (s_roles->local) s_roles->local->setAttribute(LuaGetInt(L, 1), LuaGetInt(L, 2));
    return 0;
  }
  inline static std::vector<std::string> s_travels;

  // The role manager whose local player a row sets.
  struct Roles : FakeRoleManager {
    LocalPlayer* getLocalPlayer() const override { return local; }
    LocalPlayer* local = nullptr;
  };
  Roles m_roles;
  inline static Roles* s_roles = nullptr;
  inline static engine::DrawNode* s_probe = nullptr;

  android::JavaVM m_vm;
};

}  // namespace front
