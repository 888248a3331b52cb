// The update stage through both halves of the hot update: its screen, its
// statuses, the data loading and the background job on a loader thread.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "BuildSettings.h"
#include "DB/CDBResource.h"
#include "DB/DB_CMD.h"
#include "DB/c_db_manager.h"
#include "Effect/CEffectManager.h"
#include "Framework/ClientUpdate.h"
#include "Framework/World.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/TitleMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/SceneLogin.h"
#include "GameUI/Scene/SceneManager.h"
#include "GameUI/Scene/SceneServerList.h"
#include "GameUI/Scene/UpdateScene.h"
#include "Map/MapManager.h"
#include "Script/LuaControl.h"
#include "Sound/CSoundMgr.h"
#include "Utils/Uitls.h"
#include "ZrExtend/ZrLabel.h"
#include "databuilder/DataBuilder.h"
#include "databuilder/KeyWords.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/sprites/Sprite.h"
#include "support/BusyJob.h"
#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/Eventually.h"
#include "support/FreshWorld.h"
#include "support/ItemCatalogue.h"
#include "support/LoaderThreads.h"
#include "support/TableFiles.h"
#include "support/TempFolder.h"
#include "support/UpdateStage.h"

namespace {

constexpr int64_t kPublicAnimation = 3000300;
constexpr int64_t kGameAnimation = 3000100;
constexpr int64_t kIndexedPicture = 5010001;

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
    for (sqlite3* traced : m_traced) sqlite3_trace_v2(traced, 0, nullptr, nullptr);
    testitems::clearCatalogue();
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
  static void writeTable(const std::string& path, const std::string& table,
                         const std::string& csv) {
    databuilder::DataBuilder builder;
    EXPECT_TRUE(builder.addCsv(table, csv) && builder.write(path, build_settings::kDataKey))
        << builder.error();
  }
  // The tables the stage reads: the game's on the search paths (before the
  // writable folder, whose "DB/Animation.db" is the public table), the
  // index, the public animations, the sounds and the word filter in the
  // writable folder.
  void layTables() {
    files()->addSearchPath(tables.path(), true);
    std::filesystem::create_directories(tables.file("DB"));
    std::filesystem::create_directories(folder.file("DB"));
    const std::string animation = "name,time:INTEGER,kindadd:INTEGER\n";
    writeTable(tables.file("DB/Animation.db"), "Animation",
               animation + std::to_string(kGameAnimation) + ",80,1\n");
    writeTable(folder.file("DB/Animation.db"), "Animation",
               animation + std::to_string(kPublicAnimation) + ",50,4\n");
    writeTable(
        folder.file("DB/resourcep.db"), "resource",
        "name:INTEGER,folder:INTEGER,key:INTEGER\n" + std::to_string(kIndexedPicture) + ",501,9\n");
    writeTable(folder.file("DB/SoundEffectsData.db"), "SoundEffectsData",
               "Key:INTEGER,MusicFile,Note\n7,hit.mp3,a\n9,lvl.mp3,b\n");
    writeTable(tables.file("DB/Mapinfo.db"), "Mapinfo",
               "id:INTEGER,mapid,mapcopy,mapname\n3,town,town,Town\n");
    writeTable(tables.file("DB/PackageData.db"), "PackageData",
               "TypeId:INTEGER,Type:INTEGER,Name\n1001001,1,Small HP Potion\n");
    writeTable(tables.file("DB/SkillData.db"), "SkillData",
               "ID:INTEGER,SkillType:INTEGER,skillName\n101,1,Basic Attack\n");
    writeTable(tables.file("DB/FaBao.db"), "FaBao",
               "TypeId:INTEGER,Name,Scale:INTEGER\n5,500100001001,100\n");
    writeTable(tables.file("DB/TitleData.db"), "TitleData",
               "id:INTEGER,name,AnimaterId,attr\n101,Hero,600100001001,\n");
    databuilder::DataBuilder effects;
    EXPECT_TRUE(
        effects.addCsv("skilleffect",
                       "id,key:INTEGER,name,wait:INTEGER\nfire,1,600100001001,300\n") &&
        effects.addCsv("buffereffect",
                       "id:INTEGER,key:INTEGER,name,wait:INTEGER\n10,0,600200001001,40\n") &&
        effects.write(tables.file("DB/skilleffect.db"), build_settings::kDataKey))
        << effects.error();
    std::string words, error;
    EXPECT_TRUE(databuilder::makeKeyWordFile({"badword"}, words, error)) << error;
    folder.write("gamekey.dat", words);
  }
  // Notes `note` among the neighbours' calls when a statement reads the
  // table's file, which is opened here first.
  bool noteReadsOf(const std::string& table, const char* note) {
    DB_CMD open(table, "SELECT 1", true);
    stuDBObject* db = c_db_manager::inst().getDBForName(DB_CMD::resolvePath(table, true), false);
    if (!db || !db->m_db) return false;
    m_traced.push_back(db->m_db);
    sqlite3_trace_v2(
        db->m_db, SQLITE_TRACE_STMT,
        [](unsigned, void* name, void*, void* sql) {
          if (std::string_view(static_cast<const char*>(sql)).find("SELECT * FROM") == 0)
            noteNeighbourCall(static_cast<const char*>(name));
          return 0;
        },
        const_cast<char*>(note));
    return true;
  }
  static bool filters(const std::string& line) {
    std::string text = line;
    World::getInstance()->FilterText(text);
    return text != line;
  }
  void writePicture(const std::string& name) {
    std::string ppm = "P6 4 2 255\n" + std::string(24, '\x7f');
    writeFile(folder.file("pic.ppm"), ppm);
    runCommand("pnmtopng " + shellQuoted(folder.file("pic.ppm")) + " > " +
               shellQuoted(folder.file(name)) + " 2>/dev/null");
  }

  testdb::DataKeyScope m_key;
  TempFolder folder{"update-stage"};
  TempFolder tables{"update-tables"};
  std::unique_ptr<UpdateStage> content;
  std::vector<sqlite3*> m_traced;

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
  testserver::HttpReply notFound;
  notFound.status = 404;
  content->server.reply("/public/phone/update.xml", notFound);
  UpdateScene* scene = enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(tickUntil([&] { return scene->getUpdateManager()->getState() == DOWNLOAD_FAIL; }));
  ticks(5, 0);
  EXPECT_EQ(running(), scene);
  EXPECT_EQ(scene->getLabel()->getString(), "下载文件失败");
  EXPECT_EQ(scene->getDownStatus(), 0);
  EXPECT_EQ(luaGlobal("ServerListLoads"), "");
}

TEST_F(UpdateStageTest,
       TheCommonEndReadsTheFilterTheIndexAndThePublicTableThePrivateEndTheGameOne) {
  WorldTestAccess::renew();
  layTables();
  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  UpdateScene* scene = engine::create<UpdateScene>();
  ASSERT_NE(scene, nullptr);
  // Held across the frames the filter's job takes.
  scene->retain();
  const std::unique_ptr<UpdateScene, void (*)(UpdateScene*)> held(
      scene, [](UpdateScene* held) { held->release(); });
  scene->onUpdatePercent(UPDATE_END, 100);
  const stuResourceDB* row =
      CDBResource::sharedHinstance()->searchWithResourceByName(kIndexedPicture);
  ASSERT_NE(row, nullptr) << "the index is open";
  EXPECT_EQ(row->folder, 501);
  const stuCustomAnimation* common = cache->GetAnimationTime(kPublicAnimation);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->time, 50);
  EXPECT_EQ(cache->GetAnimationTime(kGameAnimation), nullptr) << "not before the server's files";
  ASSERT_TRUE(tickUntil([] { return World::getInstance()->isReadKeyWords(); }));
  EXPECT_TRUE(filters("a badword"));
  EXPECT_EQ(scene->getDownStatus(), 0);

  scene->onUpdatePercent(UPDATE_PRIVATE_END, 100);
  const stuCustomAnimation* game = cache->GetAnimationTime(kGameAnimation);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->time, 80);
  EXPECT_EQ(scene->getDownStatus(), 2);
}

// The common update ends while the loader threads are busy: the filter's
// job waits behind them, and so does the server list.
TEST_F(UpdateStageTest, TheServerListWaitsForTheWordFilterAfterTheCommonEnd) {
  WorldTestAccess::renew();
  BusyJob busy[ZrAnimationCache::kDecodeThreads];
  for (BusyJob& job : busy) ZrAnimationCache::getInstance()->addThreadInstance("busy", &job);
  for (BusyJob& job : busy) job.waitRunning();
  UpdateScene* scene = enter();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(tickUntil([&] { return scene->getUpdateManager()->getState() == UPDATE_END; }));
  ticks(5, 0);
  EXPECT_FALSE(World::getInstance()->isReadKeyWords());
  EXPECT_EQ(scene->getDownStatus(), 0);
  EXPECT_EQ(running(), scene);
  EXPECT_NE(stages()->getCurScene(), ET_ServerList);
  for (BusyJob& job : busy) job.open();
  ASSERT_TRUE(tickUntil([] { return stages()->getCurScene() == ET_ServerList; }));
  EXPECT_TRUE(World::getInstance()->isReadKeyWords());
  EXPECT_EQ(scene->getDownStatus(), 1);
}

TEST_F(UpdateStageTest, TheReturnRunsThePrivateHalfThenLoadsTheTablesInOrderAndGoesToLogin) {
  useFixtureScripts();
  layTables();
  UpdateScene* scene = toServerList();
  ASSERT_NE(scene, nullptr);
  hold("/phone/ClientData/7.md5");
  clearNeighbourCalls();
  stages()->backScene();
  tick(0);
  ASSERT_EQ(running(), scene);
  EXPECT_EQ(scene->getUpdateManager()->getState(), D_PRIVATE_MD5) << "the entry called update()";
  EXPECT_EQ(luaGlobal("LoginPicLoads"), "");
  CEffectManager* effects = CEffectManager::getInsatance();
  EXPECT_EQ(effects->getSkillEffectItem("fire", 1), nullptr) << "no table before the private end";
  EXPECT_TRUE(CSoundMgr::getHinstance()->_mapEffectSound.empty());
  EXPECT_EQ(MapManager::getInstance()->searchMapInfoForID(3), nullptr);
  // The item catalogue, the skill table and the treasure table are seen by
  // their reads of their tables, noted among the other loaders' calls.
  testitems::clearCatalogue();
  ASSERT_TRUE(noteReadsOf("PackageData", "PackageManager::initDB"));
  ASSERT_TRUE(noteReadsOf("SkillData", "SkillManager::initDB"));
  ASSERT_TRUE(noteReadsOf("FaBao", "ExternMgr::initDB"));
  ASSERT_TRUE(noteReadsOf("TitleData", "TitleMgr::initDB"));
  content->server.releaseAll();
  ASSERT_TRUE(tickUntil([] { return luaGlobal("LoginPicLoads") == "1"; }));
  EXPECT_EQ(scene->getUpdateManager()->getState(), UPDATE_PRIVATE_END);
  EXPECT_EQ(scene->getDownStatus(), 2);
  std::vector<std::string> loaders;
  for (const std::string& call : neighbourCalls())
    if (call.find("::initDB") != std::string::npos) loaders.push_back(call);
  EXPECT_EQ(loaders, (std::vector<std::string>{"SkillManager::initDB", "PackageManager::initDB",
                                               "TitleMgr::initDB", "ExternMgr::initDB"}));
  EXPECT_TRUE(PackageManager::getInstance()->m_bInitDB);
  EXPECT_NE(ExternMgr::getInstance()->GetFaBaoDataWithID(5), nullptr);
  EXPECT_EQ(PackageManager::getInstance()->getItemTypeData(1001001).name, "Small HP Potion");
  ASSERT_NE(TitleMgr::getInstance()->getTitleProto(101), nullptr);
  EXPECT_EQ(TitleMgr::getInstance()->getTitleProto(101)->stName, "Hero");
  const stuSkillEffectItem* skill = effects->getSkillEffectItem("fire", 1);
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->wait, 300);
  const stuSkillEffectItem* buffer = effects->getBufferEffectItem(10, 0);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->name, "600200001001");
  EXPECT_EQ(CSoundMgr::getHinstance()->_mapEffectSound,
            (std::map<int, std::string>{{7, "hit.mp3"}, {9, "lvl.mp3"}}));
  const stuMapInfoDB* town = MapManager::getInstance()->searchMapInfoForID(3);
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->mapid, "town");
  ASSERT_TRUE(tickUntil([] { return stages()->getCurScene() == ET_Login; }))
      << "the job ran on a loader thread and handed over";
  EXPECT_EQ(ClientUpdate::getInstance()->_currentScene, ST_LOGINSCENE);
  tick(0);
  EXPECT_NE(dynamic_cast<SceneLogin*>(running()), nullptr);
  EXPECT_EQ(luaGlobal("LoginPicLoads"), "1") << "loaded once";
}

}  // namespace
