// Every narrow interface of the tree, one row each: who registers it (the
// application's start-up, the map manager it makes, the script host of the
// launch, the world when it opens, the role manager when it is made or
// makes the local player), and the one log line its stand-in writes when
// nothing is registered, the first time only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Base/ClientClock.h"
#include "Base/DataKey.h"
#include "BuildSettings.h"
#include "DB/CustomFolderSource.h"
#include "Framework/ClientUpdate.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "GameLogic/CMgrResource.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/PackageIndexSource.h"
#include "GameUI/Scene/SceneManager.h"
#include "Map/MapWorld.h"
#include "Map/MiniMapSource.h"
#include "Role/LocalPlayerSource.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Script/ManagerFaces.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CMiniMapAsyn.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/RoleBodySource.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZPKIndex.h"
#include "jni/hellocpp/main.h"
#include "platform/android/JavaSide.h"
#include "platform/android/Log.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/director/Application.h"
#include "platform/engine/director/Director.h"
#include "support/TempFolder.h"

namespace {

// What has come up when the row's source is looked at.
enum class Owner { Launch, RoleManager, World, NotBuilt };

// One interface under test, with its type erased so that a single loop can handle them all.
// Pointers travel as const void*, and each must be the address of the interface itself, not of the
// object that implements it.
struct SourceRow {
  const char* name;
  Owner owner;
  // Asking may write the log line when nothing is registered, so the number of calls to it matters
  // in the test.
  std::function<const void*()> get;  // the object that answers
  std::function<void(const void*)> set;
  const void* product = nullptr;  // the product's own object, when it is one
};

// Turns the reference an accessor returns into the address that rows compare and later hand back
// to set.
template <class T>
const void* addr(const T& answer) {
  return &answer;
}

// Wraps a typed registration function. The cast back from void* adjusts nothing, so it is right
// only for a pointer that was a T* before its type was erased. Null passes through and means that
// nothing is registered.
template <class T>
std::function<void(const void*)> setter(void (*set)(T*)) {
  return [set](const void* p) { set(static_cast<T*>(const_cast<void*>(p))); };
}

// The casts in the product column pick the interface part of an object before its type is lost.
// World answers for MapWorld, RoleWorldSource and WorldWindows; base classes of one object can lie
// at different addresses, so comparing with a bare World pointer could fail. The two accessors
// that return a pointer, miniMapSource() and stageSwitch(), need no addr().
std::vector<SourceRow> rows() {
  return {
      {"CustomFolderSource", Owner::Launch, [] { return addr(customFolderSource()); },
       setter(&setCustomFolderSource),
       static_cast<const CustomFolderSource*>(CMgrResource::getInstance())},
      {"PackageIndexSource", Owner::Launch, [] { return addr(packageIndexSource()); },
       setter(&setPackageIndexSource), static_cast<PackageIndexSource*>(ZPKIndex::getInstance())},
      {"MapMD5Source", Owner::Launch, [] { return addr(mapMD5Source()); },
       setter(&setMapMD5Source)},
      {"MiniMapSource", Owner::Launch, [] { return static_cast<const void*>(miniMapSource()); },
       setter(&setMiniMapSource)},
      {"StageSwitch", Owner::Launch, [] { return static_cast<const void*>(stageSwitch()); },
       setter(&setStageSwitch), static_cast<StageSwitch*>(SceneManager::getInstance())},
      {"MapWorld", Owner::Launch, [] { return addr(mapWorld()); }, setter(&setMapWorld),
       static_cast<MapWorld*>(World::getInstance())},
      {"MapNpcTalk", Owner::Launch, [] { return addr(mapNpcTalk()); }, setter(&setMapNpcTalk)},
      {"RoleBodySource", Owner::Launch, [] { return addr(roleBodySource()); },
       setter(&setRoleBodySource)},
      {"RoleMapSource", Owner::Launch, [] { return addr(roleMap()); }, setter(&setRoleMap)},
      {"PlayerMapSource", Owner::Launch, [] { return addr(playerMap()); }, setter(&setPlayerMap)},
      {"ScriptHostServices", Owner::Launch, [] { return addr(scriptHost()); },
       setter(&setScriptHostServices)},
      {"ClientClockSource", Owner::Launch, [] { return addr(clientClockSource()); },
       [](const void* p) { setClientClockSource(static_cast<const ClientClockSource*>(p)); }},
      {"ManagerRoles", Owner::RoleManager, [] { return addr(managerRoles()); },
       setter(&setManagerRoles), &roleManagerManagerRoles()},
      {"ManagerScriptHost", Owner::Launch, [] { return addr(managerScriptHost()); },
       setter(&setManagerScriptHost), &cppLuaManagerHost()},
      {"ManagerWidgets", Owner::Launch, [] { return addr(managerWidgets()); },
       setter(&setManagerWidgets), &scriptManagerWidgets()},
      {"ManagerMap", Owner::Launch, [] { return addr(managerMap()); }, setter(&setManagerMap)},
      {"ManagerWorld", Owner::World, [] { return addr(managerWorld()); }, setter(&setManagerWorld)},
      {"ManagerChat", Owner::World, [] { return addr(managerChat()); }, setter(&setManagerChat)},
      {"RichTextRoles", Owner::RoleManager, [] { return addr(richTextRoles()); },
       setter(&setRichTextRoles), &roleManagerRichText()},
      {"RichTextMaps", Owner::Launch, [] { return addr(richTextMaps()); },
       setter(&setRichTextMaps)},
      {"RoleWorldSource", Owner::World, [] { return addr(roleWorld()); }, setter(&setRoleWorld),
       static_cast<RoleWorldSource*>(World::getInstance())},
      {"WorldWindows", Owner::World, [] { return addr(worldWindows()); }, setter(&setWorldWindows),
       static_cast<WorldWindows*>(World::getInstance())},
  };
}

// Runs the real start-up, which works on objects shared by the whole process: the director, the
// Java side, the world, the role manager. SetUp brings those it needs to a known state, and
// TearDown undoes what a test opened.
class ProductSources : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    android::JavaSide::instance().reset();
    // With this on, an exit request is kept as a value to look at. Otherwise the exit event in the
    // second test would end the test program.
    android::setProcessExitRecorded(true);
    // Points the writable path at the test's own folder, before any launch can use it.
    engine::FileUtils::getInstance()->setWritablePath(writable.path());
    Uitls::shareHinstance()->setapplicationId("com.kelvgame.client");
  }
  void TearDown() override {
    // Only the first test opens the world, so its state is checked first. It is closed before the
    // role manager goes, the reverse of the order in which that test brings them up.
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    RoleManager::getInstance()->destory();
    engine::Director::getInstance()->reset();
    android::JavaSide::instance().reset();
  }
  // The load hook and the launch, as the app's activity runs them.
  static void launch() {
    android::JavaVM vm;
    JNI_OnLoad(&vm, nullptr);
    engine::Application::getInstance()->applicationDidFinishLaunching();
  }

  TempFolder writable{"sources"};
};

TEST_F(ProductSources, TheStartUpRegistersEachAndAMissingOneIsLoggedOnce) {
  setSqliteKey("");
  launch();
  EXPECT_EQ(getSqliteKey(), build_settings::kDataKey) << "the key is the build's";
  // The table is read only after the launch, this step and the opening of the world, so each owner
  // named in it has had its turn to register.
  RoleManager::getInstance()->init();  // as the role choice's answer does
  World::getInstance()->open();        // as the world scene does
  for (const SourceRow& row : rows()) {
    SCOPED_TRACE(row.name);
    // The accessor's log line begins with the row's name, so the name column must match that text
    // exactly.
    const std::string line = std::string(row.name) + ": none registered";
    // A new capture for each row, opened before the first get, so that lines from the start-up or
    // from other rows are not counted.
    android::LogCapture log;
    const void* registered = row.get();
    EXPECT_EQ(log.count(line), row.owner == Owner::NotBuilt ? 1u : 0u);
    if (row.product) {
      EXPECT_EQ(registered, row.product) << "the product's own object";
    }
    row.set(nullptr);
    log.clear();
    const void* standIn = row.get();
    // The second get is there for the count: one line after two calls shows both that the absence
    // is logged and that it is not repeated.
    row.get();
    EXPECT_EQ(log.count(line), 1u) << "one line, the first time only";
    if (row.owner == Owner::NotBuilt)
      EXPECT_EQ(registered, standIn);
    else
      EXPECT_NE(registered, standIn);
    // The address that get returned is handed back as it was. Later rows and TearDown still use
    // these objects, so the registration must not stay empty.
    row.set(registered);
    log.clear();
    EXPECT_EQ(row.get(), registered);
    EXPECT_EQ(log.count(line), 0u);
  }
}

// The channel SDK's events reach the pump's target, which cannot be put
// back once taken off; so this row stands alone.
TEST_F(ProductSources, TheSdkEventsReachThePumpAndAMissingTargetIsLoggedOnce) {
  launch();
  // Opened after the launch and kept to the end. The count is 0 while a target is registered, so
  // the single line found at the end comes from the part after its removal.
  android::LogCapture log;
  Uitls::shareHinstance()->doEventThirdSDK(1);
  // The event is only queued by the call above; the tick takes it to the target.
  engine::Director::getInstance()->tick(0);
  EXPECT_EQ(log.count("SdkEventTarget: none registered"), 0u);
  engine::Director::getInstance()->tick(0);
  // An exit code of 0 was recorded, which is different from no exit at all, where the value is
  // empty.
  EXPECT_EQ(android::recordedProcessExit(), 0) << "the exit event ends the process";
  setSdkEventTarget(nullptr);
  // Two events wait for the same tick and neither finds a target, yet the last check allows one
  // line for both.
  Uitls::shareHinstance()->doEventThirdSDK(1);
  Uitls::shareHinstance()->doEventThirdSDK(2);
  engine::Director::getInstance()->tick(0);
  EXPECT_EQ(log.count("SdkEventTarget: none registered"), 1u);
}

}  // namespace
