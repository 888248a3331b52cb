// The update stage through both halves of the hot update: its screen, its
// statuses, the data loading and the background job on a loader thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "BuildSettings.h"
#include "Framework/ClientUpdate.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneLogin.h"
#include "GameUI/Scene/SceneManager.h"
#include "GameUI/Scene/SceneServerList.h"
#include "GameUI/Scene/UpdateScene.h"
#include "Script/LuaControl.h"
#include "Utils/Uitls.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/sprites/Sprite.h"
#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/LoaderThreads.h"
#include "support/TempFolder.h"
#include "support/UpdateStage.h"

namespace {

class UpdateStageTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_paths = files()->getSearchPaths();
    m_writable = files()->getWritablePath();
    files()->setSearchPaths({folder.path()});
    files()->setWritablePath(folder.path());
    clearNeighbourCalls();
    android::JavaSide::instance().clearCalls();
    ZrAnimationCache::getInstance()->init();
    ASSERT_TRUE(CMgrResource::getInstance()->chooseServer("7"));
    LuaControl::DestroyInstance();
    ClientUpdate::getInstance()->_currentScene = ST_NONESCENE;
    Uitls::shareHinstance()->setapplicationId("com.game");
    Uitls::shareHinstance()->setVersionPhone("1.0");
    content = std::make_unique<UpdateStage>("g7");
  }
  void TearDown() override {
    content.reset();
    files()->setSearchPaths(m_paths);
    files()->setWritablePath(m_writable);
    LuaControl::DestroyInstance();
    EngineTest::TearDown();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static SceneManager* stages() { return SceneManager::getInstance(); }
  static engine::Scene* running() { return director()->getRunningScene(); }
  void useFixtureScripts() {
    files()->addSearchPath(std::string(build_settings::kSourceDir) +
                           "/tests/GameUI/Scene/fixtures/update");
  }
  static std::string luaGlobal(const char* name) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    lua_getglobal(L, name);
    const char* text = lua_tostring(L, -1);
    std::string value = text ? text : "";
    lua_pop(L, 1);
    return value;
  }
  // The update stage, entered from the splash.
  UpdateScene* enter() {
    stages()->changeScene(ET_Hello);
    tick(0);
    stages()->changeScene(ET_Update);
    tick(0);
    auto* scene = dynamic_cast<UpdateScene*>(running());
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  // Through the common update to the server list on top.
  UpdateScene* toServerList() {
    UpdateScene* scene = enter();
    if (!scene) return nullptr;
    EXPECT_TRUE(tickUntil([] { return stages()->getCurScene() == ET_ServerList; }));
    EXPECT_EQ(scene->getUpdateManager()->getState(), UPDATE_END);
    tick(0);
    return scene;
  }
  void hold(const std::string& path) {
    content->server.reply(path, {200, "", testserver::HttpBody::Whole, 0, -1, true});
  }
  void writePicture(const std::string& name) {
    std::string ppm = "P6 4 2 255\n" + std::string(24, '\x7f');
    writeFile(folder.file("pic.ppm"), ppm);
    runCommand("pnmtopng " + shellQuoted(folder.file("pic.ppm")) + " > " +
               shellQuoted(folder.file(name)) + " 2>/dev/null");
  }

  TempFolder folder{"update-stage"};
  std::unique_ptr<UpdateStage> content;

 private:
  std::vector<std::string> m_paths;
  std::string m_writable;
};

TEST_F(UpdateStageTest, ReportsBecomeTextsAndTheBar) {
  struct Case {
    UpdateState state;
    const char* text;
    float bar;
  };
  const char* start = "检查更新文件";
  const Case cases[] = {
      {UNCHECKED, start, 0},
      {D_VERSION, start, 0},
      {CHECK_VERSION, start, 0},
      {D_SERVERLIST, start, 0},
      {D_UPDATELIST, start, 0},
      {CHECK_UPDATE, "检查更新基础文件", 42.5f},
      {DOWNLOAD_RES, "下载基础文件[42.50%]", 42.5f},
      {DECOMPRESS, "解压基础文件", 100},
      {DOWNLOAD_FAIL, "下载文件失败", 42.5f},
      {UPDATE_FAIL, "更新失败", 42.5f},
      {UPDATE_END, "读取数据库", 100},
      {D_PRIVATE_MD5, "检查更新游戏文件", 100},
      {CHECK_PRIVATE_MD5, "检查更新游戏文件", 100},
      {D_PRIVATE_RES, "下载游戏文件 7.zip 42.50%", 42.5f},
      {DECOMPRESS_RES, "解压游戏文件", 100},
      {UPDATE_PRIVATE_END, start, 100},
  };
  for (const Case& c : cases) {
    UpdateScene* scene = engine::create<UpdateScene>();
    ASSERT_NE(scene, nullptr);
    scene->onUpdatePercent(c.state, 42.5f);
    EXPECT_EQ(scene->getLabel()->getString(), c.text) << c.state;
    EXPECT_EQ(scene->getProgress()->getPercentage(), c.bar) << c.state;
    EXPECT_EQ(scene->getDownStatus(), c.state == UPDATE_PRIVATE_END ? 2 : 0) << c.state;
  }
}

TEST_F(UpdateStageTest, TheScreenLeavesOutMissingPicturesAndTheMarkerFollowsTheBar) {
  UpdateScene* bare = engine::create<UpdateScene>();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getPoint(), nullptr);
  EXPECT_EQ(bare->getProgress()->getSprite(), nullptr);

  writePicture("progress.png");
  writePicture("poing.png");
  UpdateScene* scene = engine::create<UpdateScene>();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(scene->getPoint(), nullptr);
  const float x = scene->getProgress()->getPositionX();
  EXPECT_FLOAT_EQ(scene->getPoint()->getPositionX(), x - 2) << "the bar's left end";
  scene->onUpdatePercent(DOWNLOAD_RES, 75);
  scene->update(0);
  EXPECT_FLOAT_EQ(scene->getPoint()->getPositionX(), x - 2 + 3);
}

TEST_F(UpdateStageTest, AtStatusTwoTheBarClimbsOnePercentAFrame) {
  UpdateScene* scene = engine::create<UpdateScene>();
  scene->setDownStatus(2);
  scene->getProgress()->setPercentage(97.5f);
  scene->update(0);
  EXPECT_EQ(scene->getProgress()->getPercentage(), 98.5f);
  scene->update(0);
  EXPECT_EQ(scene->getProgress()->getPercentage(), 99.5f);
  EXPECT_TRUE(neighbourCalls().empty()) << "nothing loads below 100";
}

TEST_F(UpdateStageTest, OnlyTheVersionTipGoesToTheJavaSide) {
  UpdateScene* scene = engine::create<UpdateScene>();
  scene->onUpdateTips(D_VERSION, "no");
  scene->onUpdateTips(CHECK_VERSION, "新版本");
  const auto calls = android::JavaSide::instance().calls("updateTips");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, std::vector<std::string>{"新版本"});
}

TEST_F(UpdateStageTest, TheServerListWaitsForTheCommonUpdateThenTheScriptGetsTheGameId) {
  useFixtureScripts();
  hold("/public/phone/update.xml");
  UpdateScene* scene = enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(tickUntil([&] { return content->server.inFlight() == 1; }));
  ASSERT_TRUE(tickUntil([&] { return scene->getUpdateManager()->getState() == D_UPDATELIST; }));
  ticks(5, 0);
  EXPECT_EQ(running(), scene) << "the update runs";
  EXPECT_EQ(luaGlobal("ServerListLoads"), "") << "no script before the common update ends";
  content->server.releaseAll();
  ASSERT_TRUE(tickUntil([] { return stages()->getCurScene() == ET_ServerList; }));
  EXPECT_EQ(scene->getDownStatus(), 1);
  EXPECT_EQ(luaGlobal("ServerListLoads"), "g7;");
  tick(0);
  EXPECT_NE(dynamic_cast<SceneServerList*>(running()), nullptr);
  EXPECT_EQ(director()->getSceneStackSize(), 2u) << "pushed on top of the update stage";
}

TEST_F(UpdateStageTest, WithoutTheCommonScriptTheServerListIsShownAllTheSame) {
  UpdateScene* scene = toServerList();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getDownStatus(), 1);
  EXPECT_NE(dynamic_cast<SceneServerList*>(running()), nullptr);
}

TEST_F(UpdateStageTest, AFailedUpdateLeavesTheStageWaitingAndRunsNoScript) {
  useFixtureScripts();
  content->server.reply("/public/phone/update.xml", {404});
  UpdateScene* scene = enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(tickUntil([&] { return scene->getUpdateManager()->getState() == DOWNLOAD_FAIL; }));
  ticks(5, 0);
  EXPECT_EQ(running(), scene);
  EXPECT_EQ(scene->getLabel()->getString(), "下载文件失败");
  EXPECT_EQ(scene->getDownStatus(), 0);
  EXPECT_EQ(luaGlobal("ServerListLoads"), "");
}

TEST_F(UpdateStageTest, TheReturnRunsThePrivateHalfThenLoadsTheTablesInOrderAndGoesToLogin) {
  useFixtureScripts();
  UpdateScene* scene = toServerList();
  ASSERT_NE(scene, nullptr);
  hold("/phone/ClientData/7.md5");
  clearNeighbourCalls();
  stages()->backScene();
  tick(0);
  ASSERT_EQ(running(), scene);
  EXPECT_EQ(scene->getUpdateManager()->getState(), D_PRIVATE_MD5) << "the entry called update()";
  EXPECT_EQ(luaGlobal("LoginPicLoads"), "");
  content->server.releaseAll();
  ASSERT_TRUE(tickUntil([] { return luaGlobal("LoginPicLoads") == "1"; }));
  EXPECT_EQ(scene->getUpdateManager()->getState(), UPDATE_PRIVATE_END);
  EXPECT_EQ(scene->getDownStatus(), 2);
  std::vector<std::string> loaders;
  for (const std::string& call : neighbourCalls())
    if (call.find("::initDB") != std::string::npos) loaders.push_back(call);
  EXPECT_EQ(loaders, (std::vector<std::string>{"SkillManager::initDB", "PackageManager::initDB",
                                               "TitleMgr::initDB", "ExternMgr::initDB"}));
  ASSERT_TRUE(tickUntil([] { return stages()->getCurScene() == ET_Login; }))
      << "the job ran on a loader thread and handed over";
  EXPECT_EQ(ClientUpdate::getInstance()->_currentScene, ST_LOGINSCENE);
  tick(0);
  EXPECT_NE(dynamic_cast<SceneLogin*>(running()), nullptr);
  EXPECT_EQ(luaGlobal("LoginPicLoads"), "1") << "loaded once";
}

}  // namespace
