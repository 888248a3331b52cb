// The stages and their scenes: the switch between them on the engine's
// scene stack, the front-end scenes' script or native screen, the splash
// and its timing, the audio settings, and the world scene's loop and
// teardown over the managers it brings up.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "Act/CActorRole.h"
#include "Base/NeighbourCalls.h"
#include "BuildSettings.h"
#include "Framework/LoginMgr.h"
#include "Framework/World.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/CTouchFinger.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/FrontEnd/SelectServerUI.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "GameUI/Scene/HelloWorld.h"
#include "GameUI/Scene/SceneLogin.h"
#include "GameUI/Scene/SceneManager.h"
#include "GameUI/Scene/SceneSelectRole.h"
#include "GameUI/Scene/SceneServerList.h"
#include "GameUI/Scene/SceneWorld.h"
#include "GameUI/Scene/UpdateScene.h"
#include "Map/MapManager.h"
#include "Map/MapWorld.h"
#include "Role/RoleManager.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Socket/c_tcp_client.h"
#include "Sound/AudioPlayer.h"
#include "Utils/UIHelper.h"
#include "Utils/UiMgr.h"
#include "Utils/Uitls.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/ManagerEffects.h"
#include "support/NotingScriptHost.h"
#include "support/TempFolder.h"
#include "testserver/TestServer.h"

namespace {

class Scenes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_paths = files()->getSearchPaths();
    files()->setSearchPaths({folder.path()});
    files()->setWritablePath(folder.path());
    clearNeighbourCalls();
  }
  void TearDown() override {
    files()->setSearchPaths(m_paths);
    EngineTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static SceneManager* stages() { return SceneManager::getInstance(); }
  static engine::Scene* running() { return director()->getRunningScene(); }
  void useFixtureScripts() {
    files()->addSearchPath(std::string(build_settings::kSourceDir) +
                           "/tests/GameUI/Scene/fixtures");
  }
  // A small real picture, made by the netpbm tools.
  void writePicture(const std::string& name) {
    std::string ppm = "P6 2 2 255\n" + std::string(12, '\x7f');
    writeFile(folder.file("pic.ppm"), ppm);
    runCommand("pnmtopng " + shellQuoted(folder.file("pic.ppm")) + " > " +
               shellQuoted(folder.file(name)) + " 2>/dev/null");
  }
  template <class T>
  static size_t childrenOf() {
    size_t n = 0;
    for (engine::Node* child : running()->getChildren())
      if (dynamic_cast<T*>(child)) ++n;
    return n;
  }

  TempFolder folder{"scenes"};

 private:
  std::vector<std::string> m_paths;
};

// Each step: a call (or none, just a frame), then one frame; the scene the
// engine runs, the stack's depth (a push or pop counts at once, the switch
// comes at the next frame) and the stages the switch reports. The update
// stage waits for its hot update here, so the steps push the server list on
// it and hand over to the login as it would.
TEST_F(Scenes, StagesMapToTheSceneStack) {
  struct Step {
    const char* call;
    const std::type_info& running;
    size_t stack;
    SCENE_TYPE cur;
    SCENE_TYPE last;
  };
  const Step steps[] = {
      {"next", typeid(HelloWorld), 1, ET_Hello, ET_NULL},
      {"next", typeid(UpdateScene), 1, ET_Update, ET_Hello},
      {"serverlist", typeid(SceneServerList), 2, ET_ServerList, ET_Update},
      {"back", typeid(UpdateScene), 1, ET_Update, ET_ServerList},
      {"login", typeid(SceneLogin), 1, ET_Login, ET_Update},
      {"next", typeid(SceneSelectRole), 1, ET_SelectRole, ET_Login},
      {"next", typeid(SceneWorld), 1, ET_World, ET_SelectRole},
      {"serverlist", typeid(SceneServerList), 1, ET_ServerList, ET_World},
      {"setlogin+next", typeid(SceneSelectRole), 1, ET_SelectRole, ET_ServerList},
      {"login", typeid(SceneServerList), 1, ET_ServerList, ET_SelectRole},
      {"same", typeid(SceneServerList), 1, ET_ServerList, ET_SelectRole},
      {"next", typeid(SceneSelectRole), 1, ET_SelectRole, ET_ServerList},
      {"next", typeid(SceneWorld), 1, ET_World, ET_SelectRole},
      {"next", typeid(HelloWorld), 1, ET_Hello, ET_World},
  };
  engine::Scene* firstUpdate = nullptr;
  for (const Step& s : steps) {
    const std::string call = s.call;
    if (call == "next") stages()->nextScene();
    if (call == "back") stages()->backScene();
    if (call == "serverlist") stages()->gotoServerList();
    if (call == "login") stages()->gotoLoginScene();
    if (call == "same") stages()->changeScene(stages()->getCurScene());
    if (call == "setlogin+next") {
      stages()->setCurLoginScene();
      stages()->nextScene();
    }
    tick(0);
    const engine::Scene* scene = running();
    ASSERT_NE(scene, nullptr) << call;
    EXPECT_EQ(typeid(*scene), s.running) << call << " to stage " << s.cur;
    EXPECT_EQ(director()->getSceneStackSize(), s.stack) << call;
    EXPECT_EQ(stages()->getCurScene(), s.cur) << call;
    EXPECT_EQ(stages()->getLastScene(), s.last) << call;
    if (s.running == typeid(UpdateScene)) {
      if (!firstUpdate) firstUpdate = running();
      EXPECT_EQ(running(), firstUpdate) << "the pop brings the same update scene back";
    }
  }
}

TEST_F(Scenes, EveryChangeClearsTheScriptWindowsButTheSameStageChangesNothing) {
  stages()->changeScene(ET_Login);
  tick(0);
  CppLua::getInstance()->AddLayerData("Bag", ZrLayer::create(false));
  stages()->changeScene(ET_Login);
  EXPECT_NE(CppLua::getInstance()->GetUsedLayer("Bag"), nullptr);
  stages()->changeScene(ET_SelectRole);
  EXPECT_EQ(CppLua::getInstance()->GetUsedLayer("Bag"), nullptr);
}

TEST_F(Scenes, RoleSelectionGoesThroughTheDeferredHookOnce) {
  std::vector<std::function<void()>> held;
  stages()->doFunEvent([&](std::function<void()> change) { held.push_back(std::move(change)); });
  stages()->gotoSelectRole();
  tick(0);
  EXPECT_EQ(stages()->getCurScene(), ET_SelectRole);
  EXPECT_EQ(dynamic_cast<SceneSelectRole*>(running()), nullptr) << "the hook holds the change";
  ASSERT_EQ(held.size(), 1u);
  held[0]();
  tick(0);
  EXPECT_NE(dynamic_cast<SceneSelectRole*>(running()), nullptr);
  stages()->gotoLoginScene();
  stages()->gotoSelectRole();
  tick(0);
  EXPECT_EQ(held.size(), 1u) << "the hook was used once";
  EXPECT_NE(dynamic_cast<SceneSelectRole*>(running()), nullptr);
}

TEST_F(Scenes, LoginScriptBuildsTheScreenAndNoNativeWindowIsMade) {
  useFixtureScripts();
  stages()->changeScene(ET_Login);
  tick(0);
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  lua_getglobal(L, "LoginMainRuns");
  EXPECT_EQ(lua_tointeger(L, -1), 1);
  lua_pop(L, 1);
  EXPECT_EQ(childrenOf<LoginUi>(), 0u);
  const auto calls = neighbourCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoginUi::init"), 0);
}

TEST_F(Scenes, WithoutScriptsTheNativeScreensAreBuilt) {
  writePicture("logo1.jpg");
  stages()->changeScene(ET_Login);
  tick(0);
  EXPECT_EQ(childrenOf<LoginUi>(), 1u);
  stages()->changeScene(ET_ServerList);
  tick(0);
  ASSERT_EQ(childrenOf<SelectServerUI>(), 1u);
  for (engine::Node* child : running()->getChildren()) {
    if (dynamic_cast<SelectServerUI*>(child)) {
      EXPECT_EQ(child->getLocalZOrder(), 1000);
    }
  }
  EXPECT_EQ(childrenOf<engine::Sprite>(), 1u) << "the logo, centred";
}

TEST_F(Scenes, SplashMovesOnAfterOnePointFiveSeconds) {
  stages()->nextScene();
  tick(0);
  for (int i = 0; i < 29; ++i) tick(0.05f);
  EXPECT_EQ(stages()->getCurScene(), ET_Hello) << "at 1.45 s";
  for (int i = 0; i < 2; ++i) tick(0.05f);
  EXPECT_EQ(stages()->getCurScene(), ET_Update) << "by 1.55 s the update stage runs";
  EXPECT_EQ(stages()->getLastScene(), ET_Hello);
}

TEST_F(Scenes, ChannelSplashFadesForTwoPointSixSeconds) {
  HelloWorld::setChannelPackageId("com.kelvgame.qtrn");
  Uitls::shareHinstance()->setapplicationId("com.kelvgame.qtrn");
  writePicture("qtrn1041.png");
  stages()->nextScene();
  tick(0);
  ASSERT_EQ(childrenOf<engine::Sprite>(), 1u);
  for (int i = 0; i < 51; ++i) tick(0.05f);
  EXPECT_EQ(stages()->getCurScene(), ET_Hello) << "at 2.55 s";
  for (int i = 0; i < 2; ++i) tick(0.05f);
  EXPECT_EQ(stages()->getCurScene(), ET_Update) << "by 2.65 s";
}

TEST_F(Scenes, ChannelSplashWithoutItsPictureWaitsLikeTheGamesOwn) {
  HelloWorld::setChannelPackageId("com.kelvgame.qtrn");
  Uitls::shareHinstance()->setapplicationId("com.kelvgame.qtrn");
  stages()->nextScene();
  tick(0);
  EXPECT_EQ(childrenOf<engine::Sprite>(), 0u);
  EXPECT_EQ(childrenOf<engine::LayerColor>(), 1u) << "the black layer alone";
  for (int i = 0; i < 31; ++i) tick(0.05f);
  EXPECT_EQ(stages()->getCurScene(), ET_Update);
}

TEST_F(Scenes, SplashAppliesTheAudioSettingsThenPlaysTheTheme) {
  folder.write("ClientConfig.cfg", "[Game_Data_Set]\nAllSoundMute=1\nGameMusicValue=40\n");
  stages()->nextScene();
  tick(0);
  const AudioPlayer* audio = AudioPlayer::getSigletonPtr();
  EXPECT_TRUE(audio->m_SoundMute);
  EXPECT_TRUE(audio->m_bCanPlayMusic) << "GameHadMusic defaults to 1";
  EXPECT_TRUE(audio->m_bCanPlaySound);
  EXPECT_FLOAT_EQ(audio->_fSoundMusicEffect, 0.4f);
  EXPECT_FLOAT_EQ(audio->_fSoundEffect, 0.5f) << "GameSoundValue defaults to 50";
  EXPECT_EQ(audio->_lastMusic, "ogg/zida.ogg") << "the theme, kept while muted";
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

class WorldScene : public Scenes {
 protected:
  void SetUp() override {
    Scenes::SetUp();
    setMapWorld(World::getInstance());
    RoleManager::getInstance()->init();
    stages()->changeScene(ET_World);
    tick(0);
    // The inventory's hooks show through what they ask of the script host.
    setManagerScriptHost(&m_host);
    PackageManager::getInstance()->m_bBagChanged = true;
  }
  void TearDown() override {
    setManagerScriptHost(nullptr);
    PackageManager::getInstance()->m_bBagChanged = false;
    World::getInstance()->_gotoNewMap = false;
    setMapWorld(nullptr);
    Scenes::TearDown();
  }
  // The noted calls of one frame that are world steps; the bag changed
  // before each, so the world's step shows by the bag report, and a skill
  // put cooling from 10 s shows the skill book's step by its time.
  static std::vector<std::string> frame(float dt) {
    PackageManager::getInstance()->m_bBagChanged = true;
    auto& cooling = SkillManager::getInstance()->_cdStateSkill[kCooling];
    if (!cooling) cooling = std::make_unique<SkillData>();
    cooling->id = kCooling;
    cooling->cdTime = 10;
    clearNeighbourCalls();
    testeffects::ManagerEffects effects(
        {{"SkillManager::update",
          [] {
            const auto& cd = SkillManager::getInstance()->_cdStateSkill;
            return cd.contains(kCooling) && cd.at(kCooling)->cdTime < 10;
          }},
         testeffects::groundItemUpdate(),
         testeffects::stallUpdate(),
         testeffects::instanceUpdate(),
         testeffects::groundItemBindings()[1]});
    InstanceMgr* instances = InstanceMgr::getInstance();
    instances->m_Index = 0;
    instances->_time = 0;
    tick(dt);
    auto calls = effects.sequence();
    instances->m_Index = -1;
    instances->_time = 0;
    SkillManager::getInstance()->_cdStateSkill.erase(kCooling);
    return calls;
  }
  static constexpr int kCooling = 10101;

  NotingScriptHost m_host;
};

TEST_F(WorldScene, InitBringsTheWorldUpInOrder) {
  stages()->changeScene(ET_SelectRole);
  tick(0);
  RoleManager::getInstance()->init();
  // Gray mode left on (as the death screen leaves it): the world turns it
  // off, as every scene does when it is built.
  engine::GLProgram* normal = engine::GLProgramCache::getInstance()->getGLProgram(
      engine::GLProgram::POSITION_TEXTURE_COLOR);
  engine::GLProgramState* state = engine::GLProgramState::getOrCreateWithGLProgram(normal);
  SetSceneGray(true);
  ASSERT_NE(state->getGLProgram(), normal);
  clearNeighbourCalls();
  stages()->changeScene(ET_World);
  EXPECT_EQ(state->getGLProgram(), normal);
  // The world's opening shows by its first manager's bindings and its last
  // neighbour call.
  EXPECT_GT(c_tcp_client::getSingleton().handler_count("NET_SIS_get_all_guild_info"), 0u);
  const std::vector<std::string> order = {"ManagerScriptHost::initBingLabel"};
  const auto calls = neighbourCalls();
  std::vector<std::string> seen;
  for (const std::string& c : calls)
    if (std::find(order.begin(), order.end(), c) != order.end()) seen.push_back(c);
  EXPECT_EQ(seen, order);
  const CTouchFinger* marker = nullptr;
  for (engine::Node* child : World::getInstance()->getScene()->getChildren())
    if (auto* m = dynamic_cast<CTouchFinger*>(child)) marker = m;
  ASSERT_NE(marker, nullptr) << "the map put its tap marker on the scene";
  EXPECT_TRUE(marker->isActive());
  LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
  EXPECT_TRUE(player->_isAniLoaded) << "its animations loaded";
  EXPECT_NE(player->getHeadBloodUi(), nullptr) << "put on the map with its head bar";
  tick(0);
  auto* world = dynamic_cast<SceneWorld*>(running());
  ASSERT_NE(world, nullptr);
  EXPECT_NE(world->getPhysicsWorld(), nullptr);
  EXPECT_EQ(World::getInstance()->getScene(), world) << "the world draws into it";
}

// The map manager's step, between the role manager's and the world's,
// notes nothing; its frame has its own tests.
TEST_F(WorldScene, LoopRunsItsStepsInOrder) {
  AudioPlayer* audio = AudioPlayer::getSigletonPtr();
  audio->_fCloseBGM = 0.5f;
  const float standClock = CActorRole::_sRoleStandTime;
  EXPECT_EQ(frame(0.016f),
            (std::vector<std::string>{"ManagerScriptHost::dispatchEvent UPDATE_BAG_ITEM",
                                      "SkillManager::update", "GroundItemManager::update",
                                      "StallMgr::update", "InstanceMgr::update"}))
      << "the audio's and the role manager's steps, before the map's, note nothing; the world's "
         "step shows by the bag report it asks for";
  EXPECT_FLOAT_EQ(CActorRole::_sRoleStandTime, standClock + 0.016f) << "the stand clock advances";
  EXPECT_FLOAT_EQ(audio->_fCloseBGM, 0.5f - 0.3f * 0.016f) << "the music's fade steps";
  audio->_fCloseBGM = 0;
}

TEST_F(WorldScene, DuringAMapChangeOnlyTheMapStepsRun) {
  World::getInstance()->_gotoNewMap = true;
  UiMgr::getInstance()->addOpendUi(WCT_FRIENDUI);
  android::LogCapture log;
  const auto changing = frame(0.016f);
  UiMgr::getInstance()->removeOpendUi(WCT_FRIENDUI);
  const auto lines = log.lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const android::LogLine& l) {
    return l.text.find("function:closeAllOpendUi") != std::string::npos;
  })) << "the change's first step finds the window left open";
  ASSERT_GE(changing.size(), 1u);
  // The animation registry's clearAll before it does nothing.
  EXPECT_EQ(changing[0], "GroundItemManager::destroy") << "the change's first step";
  EXPECT_EQ(std::count(changing.begin(), changing.end(), "SkillManager::update"), 0);
  World::getInstance()->_gotoNewMap = false;
  EXPECT_EQ(frame(0.016f).size(), 5u);
}

TEST_F(WorldScene, LeavingTearsTheWorldDownInOrder) {
  stages()->changeScene(ET_SelectRole);
  // The world's close ends its managers' teardown with the extended
  // features, then closes the map; the scene's own teardown follows.
  // (The animation registry's clearAll after them does nothing.)
  const std::vector<std::string> teardown = {"ExternMgr::Destroy", "GroundItemManager::destroy",
                                             "PackageManager::destroy"};
  // The inventory's teardown shows by emptying the recommendation list,
  // the ground items' and the extended features' by unbinding their
  // messages; once the market's teardown (after the inventory's and the
  // ground items', before the extended features') is seen, the list is
  // filled and the messages bound again, so the scene's own teardown shows
  // too.
  PackageManager* items = PackageManager::getInstance();
  testeffects::ManagerEffects effects(
      {testeffects::growthBindings()[1],
       testeffects::groundItemBindings()[1],
       {"PackageManager::destroy", [items] { return items->m_mapBestEquipRecommend.empty(); }},
       testeffects::consignBindings()[1]});
  effects.whenSeen("ConsignManager::Destroy", [items] {
    items->m_mapBestEquipRecommend[0] = 1;
    GroundItemManager::getInstance()->init();
  });
  tick(0);
  const auto calls = effects.sequence();
  std::vector<std::string> seen;
  for (auto it = std::find(calls.begin(), calls.end(), "ExternMgr::Destroy"); it != calls.end();
       ++it)
    if (std::find(teardown.begin(), teardown.end(), *it) != teardown.end()) seen.push_back(*it);
  EXPECT_EQ(seen, teardown);
  EXPECT_EQ(RoleManager::getInstance()->getLocalPlayer(), nullptr);
}

// The server list over the world (the player changing servers): a server
// chosen by the script logs in at once, where on the login stage the
// choice returns to the login screen.
TEST_F(WorldScene, AServerChosenFromTheWorldsServerListLogsInAtOnce) {
  testserver::TestServer login;
  ASSERT_TRUE(login.start());
  c_tcp_client& client = c_tcp_client::getSingleton();
  ASSERT_TRUE(client.initialize(15.0f, false, true));
  RegistLuaData();
  stages()->gotoServerList();
  tick(0);
  ASSERT_EQ(stages()->getLastScene(), ET_World);
  LoginMgr* logins = LoginMgr::getInstance();
  ASSERT_TRUE(logins->setLoginInfo("aria", "aria's password"));
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  const std::string call = "SelectServerList('Other', '127.0.0.1', '" +
                           std::to_string(login.port()) + "', '8', '1.0.0')";
  ASSERT_EQ(luaL_dostring(L, call.c_str()), 0) << lua_tostring(L, -1);
  EXPECT_NE(login.wait_connection(0), nullptr) << "the login starts at once";
  tick(0);
  EXPECT_EQ(stages()->getCurScene(), ET_ServerList) << "no return to the stage before";
  logins->close();
  client.close();
  client.shutdown();
  login.stop();
}

}  // namespace
