// The application object: what its constructor brings up and its
// destructor takes down, in order; the load hook; the launch from the
// packaged files and settings to a running splash; and the hooks that
// change nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "Base/ClientCfg.h"
#include "Base/NeighbourCalls.h"
#include "Framework/ClientUpdate.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GameApplication.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/Scene/HelloWorld.h"
#include "GameUI/Scene/SceneManager.h"
#include "Map/MapManager.h"
#include "Map/MapTileSearchPathMgr.h"
#include "Map/MapWorld.h"
#include "Script/LuaControl.h"
#include "Sound/AudioPlayer.h"
#include "Texture/CThreadInstance.h"
#include "Utils/Uitls.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"
#include "support/Deadline.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// The engine's objects outlive a single test, so this fixture resets the director and the Java
// side on both ends and puts the file search settings back. Each test gets two fresh folders, one
// standing for the packaged files and one for the writable ones.
class Application : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    android::JavaSide::instance().reset();
    // The application's destructor asks for the process to end. Recording the exit keeps the test
    // program running and lets a test read the code.
    android::setProcessExitRecorded(true);
    engine::clearShownMessageBoxes();
    // The old paths have to be read before the lines below replace them, because TearDown restores
    // from these copies.
    m_paths = files()->getSearchPaths();
    m_root = files()->getDefaultResourceRootPath();
    files()->setDefaultResourceRootPath(packaged.path());
    files()->setSearchPaths({packaged.path()});
    files()->setWritablePath(writable.path());
    // The version and app key files are looked up by this id, so it has to match the keys in the
    // JSON that the tests write.
    Uitls::shareHinstance()->setapplicationId("com.kelvgame.client");
    clearNeighbourCalls();
  }
  // This runs before the fixture's members are destroyed, so the search paths stop naming the
  // temporary folders while those still exist.
  void TearDown() override {
    files()->setDefaultResourceRootPath(m_root);
    files()->setSearchPaths(m_paths);
    engine::Director::getInstance()->reset();
    android::JavaSide::instance().reset();
  }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static engine::Director* director() { return engine::Director::getInstance(); }

  // The launch files of a good installation.
  void package(const std::string& appkey) {
    // Later checks depend on these values: 1052 has to turn up again in the writable folder, and
    // Fps=30 has to become an interval of 1/30 s. The app key text is written as given, so a case
    // can pass broken JSON.
    packaged.write("AgentsID", "1052");
    packaged.write("ios_version.json", R"({"com.kelvgame.client": "1.0.0"})");
    packaged.write("umeng_appkey.json", appkey);
    writable.write("ClientConfig.cfg", "[Game_Data_Set]\nFps=30\n");
  }

  TempFolder packaged{"packaged"};
  TempFolder writable{"writable"};

 private:
  std::vector<std::string> m_paths;
  std::string m_root;
};

// A loader-thread job that only says it ran.
struct Probe : CThreadInstance {
  bool doThreadWork() override {
    ran = true;
    return true;
  }
  // A loader thread sets the flag while the test thread polls it, so it has to be atomic.
  std::atomic<bool> ran{false};
};

TEST_F(Application, LoadHookBuildsTheApplicationAndAnswersJni14) {
  android::LogCapture log;
  android::JavaVM vm;
  // JNI versions keep the major number in the upper 16 bits and the minor in the lower, so
  // 0x00010004 is 1.4.
  EXPECT_EQ(JNI_OnLoad(&vm, nullptr), 0x00010004);
  EXPECT_EQ(android::JavaSide::instance().getJavaVM(), &vm);
  auto* app = dynamic_cast<GameApplication*>(engine::Application::getInstance());
  ASSERT_NE(app, nullptr);
  EXPECT_TRUE(log.contains("appInit"));
  EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(ClientUpdate::getInstance()));
  EXPECT_TRUE(neighbourCalls().empty());
  EXPECT_NE(MapTileSearchPathMgr::peekInstance(), nullptr);
  EXPECT_EQ(stageSwitch(), SceneManager::getInstance())
      << "the login managers reach the stages through the scene manager";
  Probe probe;
  ZrAnimationCache::getInstance()->addThreadInstance("probe", &probe);
  // The wait is bounded, so loader threads that never start make the check below fail instead of
  // hanging the test.
  const auto deadline = testwait::deadline();
  while (!probe.ran && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(probe.ran) << "the loader threads run";
}

TEST_F(Application, DestructorTakesTheServicesDownInOrder) {
  // The map manager is made before the application, so that the destructor has one to take down
  // and the world check has something to look at.
  MapManager::getInstance();
  auto app = std::make_unique<GameApplication>();
  EXPECT_EQ(&mapWorld(), World::getInstance()) << "the map manager's world";
  // Notes from the construction are dropped here, so what is found after the reset comes from the
  // destructor alone.
  clearNeighbourCalls();
  app.reset();
  EXPECT_EQ(MapTileSearchPathMgr::peekInstance(), nullptr);
  // The map manager's teardown closes the map, which tells the world; the
  // world's own step (its reusable NPCs forgotten) notes nothing.
  EXPECT_TRUE(neighbourCalls().empty());
  EXPECT_FALSE(android::recordedProcessExit().has_value());
  // The destructor only requests the exit, so nothing is recorded until the director runs a frame.
  // The optional is compared with 0 directly, and an empty one does not equal 0, so a missing exit
  // fails as well.
  director()->tick(0);
  EXPECT_EQ(android::recordedProcessExit(), 0) << "the exit request ends the process next frame";
}

TEST_F(Application, ASecondAppInitBuildsTheNewObjectBeforeDroppingTheOld) {
  MapManager::getInstance();
  appInit(nullptr);
  engine::Application* first = engine::Application::getInstance();
  clearNeighbourCalls();
  appInit(nullptr);
  engine::Application* second = engine::Application::getInstance();
  // The old object is gone by now, so its pointer may only be compared and not followed. The
  // addresses must differ because the new object was allocated while the old one still held its
  // memory.
  EXPECT_NE(second, first);
  ASSERT_NE(dynamic_cast<GameApplication*>(second), nullptr);
  EXPECT_TRUE(neighbourCalls().empty()) << "the old one's destructor closes the map quietly";
  // The old object's destructor runs after the new one's constructor, so it could undo what the
  // new one had just set up. This checks that the world link survives that order.
  EXPECT_EQ(&mapWorld(), World::getInstance()) << "still the map manager's world";
}

struct AppKeyCase {
  // The label also becomes the test's name suffix, which GoogleTest limits to letters, digits and
  // underscores.
  const char* label;
  const char* file;
  // True when the launch is expected to show the message box about the missing key.
  bool box;
};

class Launch : public Application, public ::testing::WithParamInterface<AppKeyCase> {};

TEST_P(Launch, ReachesTheSplashWhateverTheAppKeyFile) {
  const AppKeyCase& c = GetParam();
  package(c.file);
  android::LogCapture log;
  appInit(nullptr);
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  // The launch has to succeed for each of the files. A bad key costs a message box, not the start
  // of the game.
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  const auto boxes = engine::getShownMessageBoxes();
  if (c.box) {
    // This has to be an ASSERT, since the next lines index the first box and would read past the
    // end of an empty list.
    ASSERT_EQ(boxes.size(), 1u) << c.label;
    EXPECT_EQ(boxes[0].message, "read android umeng appkey fail");
    EXPECT_EQ(boxes[0].title, "read null");
  } else {
    EXPECT_TRUE(boxes.empty()) << c.label;
  }
  director()->tick(0);
  EXPECT_NE(dynamic_cast<HelloWorld*>(director()->getRunningScene()), nullptr) << c.label;
}

// The failing files break the lookup at different depths: no android section, a section without
// this application's id, an id with an empty key, and text cut off before it parses. An empty key
// counts as a missing one.
INSTANTIATE_TEST_SUITE_P(
    AppKeys, Launch,
    ::testing::Values(AppKeyCase{"Good", R"({"android": {"com.kelvgame.client": "key-1"}})", false},
                      AppKeyCase{"NoAndroid", R"({"ios": {"com.kelvgame.client": "key-1"}})", true},
                      AppKeyCase{"NoKey", R"({"android": {"com.other": "key-1"}})", true},
                      AppKeyCase{"EmptyKey", R"({"android": {"com.kelvgame.client": ""}})", true},
                      AppKeyCase{"Malformed", R"({"android": {"com.kelvgame.client": )", true}),
    [](const ::testing::TestParamInfo<AppKeyCase>& info) { return std::string(info.param.label); });

TEST_F(Application, LaunchSetsTheViewFilesAndScriptHostUp) {
  package(R"({"android": {"com.kelvgame.client": "key-1"}})");
  // This replaces the good version file that package() has just written, so the launch below runs
  // with one that does not parse and still has to return true.
  packaged.write("ios_version.json", "{oops");
  android::LogCapture log;
  appInit(nullptr);
  engine::Application* app = engine::Application::getInstance();
  app->initGLContextAttrs();
  ASSERT_TRUE(app->applicationDidFinishLaunching());
  EXPECT_TRUE(log.contains("json error[")) << "a malformed version file is only logged";
  const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
  EXPECT_EQ(attrs.alphaBits, 8);
  EXPECT_EQ(attrs.depthBits, 24);
  EXPECT_EQ(attrs.stencilBits, 8);
  EXPECT_EQ(attrs.multisamplingCount, 0);
  // SetUp removed the view, so one found here was made by the launch. The ASSERT guards the calls
  // through the pointer that follow.
  ASSERT_NE(director()->getOpenGLView(), nullptr);
  EXPECT_EQ(director()->getOpenGLView()->getViewName(), "KelvGame");
  EXPECT_EQ(director()->getOpenGLView()->getResolutionPolicy(),
            engine::ResolutionPolicy::NO_BORDER);
  EXPECT_TRUE(engine::Image::isPVRImagesHavePremultipliedAlpha());
  EXPECT_EQ(director()->getProjection(), engine::Director::Projection::_2D);
  EXPECT_FALSE(director()->isDisplayStats());
  // The interval is the inverse of the Fps=30 that package() wrote to the settings file, which
  // shows that the setting was read from the writable folder.
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 30);
  EXPECT_EQ(files()->getSearchPaths().back(), writable.path()) << "appended at the end";
  // The test itself put nothing but ClientConfig.cfg into the writable folder, so both directories
  // and the copied agent id are the launch's work.
  EXPECT_TRUE(std::filesystem::is_directory(writable.file("Custom")));
  EXPECT_TRUE(std::filesystem::is_directory(writable.file("map")));
  EXPECT_EQ(readFile(writable.file("AgentsID_Data")), "1052");
  EXPECT_EQ(engine::Label::getDefaultFontName(), "fonts/Droid Sans Fallback.ttf");
  // The logged pointer size is 8 bytes, so this check holds on 64-bit builds only.
  EXPECT_TRUE(log.contains("void *: 8"));
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  for (const char* global : {"UI_SetMessageBoxInfo",      "UI_SetMessageBoxFrameInfo",
                             "UI_SetMessageBoxBtnInfo",   "UI_SetMessageBoxCheckInfo",
                             "UI_SetMessageBoxTitleInfo", "UI_SetMessageBoxTextInfo",
                             "UI_SetRegisterInfo",        "UI_SetLoginUiInfo",
                             "UI_LoginCreateEffect",      "UI_LoginCreateDoor",
                             "UI_SetRealNameInfo",        "UI_SetSelectRoleUiInfo",
                             "UI_SelectRoleCreateEffect", "UI_SelectRoleCreateClickEffect",
                             "UI_SelectRoleCreateJobTag", "UI_SetCreateJobState",
                             "UI_SetGameLoadingUiInfo",   "UI_SetGameBarUiInfo",
                             "UI_SetSelectServerUIInfo",  "UI_SetSelectServerUIInfoPublic",
                             "UI_SetClassificationInfo",  "UI_SetUserAgreementInfo",
                             "UI_SetToolTipUiInfo"}) {
    // lua_getglobal pushes one value even for an unknown name, in which case it is nil and the
    // check fails. The pop below takes it off again, so the stack does not grow over the loop.
    lua_getglobal(L, global);
    EXPECT_TRUE(lua_isfunction(L, -1)) << global << ": the layout store's globals";
    lua_pop(L, 1);
  }
}

TEST_F(Application, BackgroundAndForegroundChangeNothing) {
  package(R"({"android": {"com.kelvgame.client": "key-1"}})");
  appInit(nullptr);
  engine::Application* app = engine::Application::getInstance();
  app->applicationDidFinishLaunching();
  // A first frame runs before the scene is noted, so the comparison further down is against the
  // scene that the launch started.
  director()->tick(0.1f);
  engine::Scene* running = director()->getRunningScene();
  const float volume = AudioPlayer::getSigletonPtr()->_fSoundMusicEffect;
  app->applicationDidEnterBackground();
  director()->tick(0.1f);
  app->applicationWillEnterForeground();
  director()->tick(0.1f);
  EXPECT_EQ(director()->getRunningScene(), running);
  EXPECT_TRUE(director()->getScheduler()->isUpdateScheduled(ClientUpdate::getInstance()));
  EXPECT_EQ(AudioPlayer::getSigletonPtr()->_fSoundMusicEffect, volume);
  // Three ticks of 0.1 s add up to 300 ms. One of them falls between the two hooks, so a pump that
  // paused in the background would show 200.
  EXPECT_EQ(ClientUpdate::getInstance()->getTime(), 300) << "the pump kept running";
}

TEST(FrameRate, FpsSettingWithItsFallback) {
  // A missing line, zero and a negative value all give 60, so the result can be used as a divisor
  // for the frame interval.
  const std::pair<const char*, int> cases[] = {
      {"Fps=30\n", 30}, {"", 60}, {"Fps=0\n", 60}, {"Fps=-5\n", 60}};
  TempFolder writable{"fps"};
  engine::FileUtils::getInstance()->setWritablePath(writable.path());
  for (const auto& [line, fps] : cases) {
    writable.write("ClientConfig.cfg", std::string("[Game_Data_Set]\n") + line);
    // The settings object is made anew in each pass, after the file has been rewritten, so a case
    // cannot see the value of the one before it.
    ClientCfg cfg;
    EXPECT_EQ(frameRateSetting(cfg), fps) << line;
  }
}

}  // namespace
