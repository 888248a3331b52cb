// The scripts of the sample resource tree (the build's "sample" folder) in
// the real Lua host, run as the world runs them: its start list, the revive
// question's window and the world's closing of it. The host's print says
// nothing, so these tests give the state a print that writes to the log,
// as a host that shows script output does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "Framework/World.h"
#include "Script/CppLua.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"
#include "support/LuaTest.h"

namespace {

const std::string kTree = std::string(build_settings::kBinaryDir) + "/sample";

int printToLog(lua_State* L) {
  size_t length = 0;
  const char* text = lua_tolstring(L, 1, &length);
  android::log_write(android::LogPriority::Info, "Lua", std::string_view(text ? text : "", length));
  return 0;
}

class SampleScripts : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    ASSERT_TRUE(std::filesystem::exists(kTree + "/resources/Script/RelifeAsk.lua")) << kTree;
    files()->setSearchPaths({kTree + "/resources/"});
    m_scene = startTestDirector();
    CppLua::getInstance()->RegisterLua();
    lua->RegFunc("print", printToLog);
    World::SetScene(m_scene);
    setWorldWindows(World::getInstance());
  }
  void TearDown() override {
    World::SetScene(nullptr);
    setWorldWindows(nullptr);
    engine::Director::getInstance()->reset();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }

  // The script lines logged, in order.
  std::vector<std::string> scriptLines() const {
    std::vector<std::string> lines;
    for (const android::LogLine& line : m_log.lines()) {
      if (line.tag == "Lua") lines.push_back(line.text);
    }
    return lines;
  }

  android::LogCapture m_log;
  engine::Scene* m_scene = nullptr;
};

TEST_F(SampleScripts, TheWorldsStartListRunsAndLogsItsCalls) {
  World::getInstance()->InitUI();
  EXPECT_EQ(scriptLines(),
            (std::vector<std::string>{"script: LoadLua.lua", "script: SetHpChange.lua",
                                      "script: ItemTip.lua", "script: LoadMainUI.lua",
                                      "script: HudWidgets.lua", "script: ItemNodeEffect.lua",
                                      "script: LoadAllLua"}));
  EXPECT_FALSE(m_log.contains("ToExeFile:")) << "every script found and run";
  // What the world calls by name later, as its frame and handlers call it.
  m_log.clear();
  EXPECT_EQ(lua->CallFunc("Package.UpDataRoleAtt", "%i", 3), 0);
  EXPECT_EQ(lua->CallFunc("NewEquipTip.UpdateNewEquip", ""), 0);
  EXPECT_EQ(
      lua->CallFunc("SelectRoleHead.SetNameAndColor", "%i%s%s", 9001, "north", "(255,255,255)"), 0);
  lua->ToExeFile("Script/NewEquipTipUI.lua");
  EXPECT_EQ(lua->CallFunc("NewEquipTipUIOpen", ""), 0);
  EXPECT_EQ(scriptLines(),
            (std::vector<std::string>{
                "script: Package.UpDataRoleAtt 3", "script: NewEquipTip.UpdateNewEquip",
                "script: SelectRoleHead.SetNameAndColor 9001 north (255,255,255)",
                "script: NewEquipTipUIOpen"}));
}

// The mall window's functions, as the mall manager calls them: each
// prints its line and counts its calls for a host to read.
TEST_F(SampleScripts, TheMallsFunctionsCountTheirCalls) {
  ASSERT_EQ(lua->ToExeFile("Script/Mall.lua"), 1);
  EXPECT_EQ(lua->CallFunc("Mall.Fun_OpenResult", ""), 0);
  EXPECT_EQ(lua->CallFunc("Mall.Fun_OpenResult", ""), 0);
  EXPECT_EQ(lua->CallFunc("OpenToChargeNet", ""), 0);
  EXPECT_EQ(scriptLines(),
            (std::vector<std::string>{"script: Mall.Fun_OpenResult", "script: Mall.Fun_OpenResult",
                                      "script: OpenToChargeNet"}));
  EXPECT_EQ(eval("MallCalls['Mall.Fun_OpenResult']"), "2");
  EXPECT_EQ(eval("MallCalls.OpenToChargeNet"), "1");
}

// The question opens one window "RelifeAskBox" in the world scene however
// often it is asked; the world's close takes it down and out of the
// registry.
TEST_F(SampleScripts, TheReviveQuestionsWindowAndItsClose) {
  World* world = World::getInstance();
  const std::string killer = "灰狼";
  world->ShowReviveTips(killer);
  EXPECT_EQ(scriptLines(),
            std::vector<std::string>{"script: RelifeAskBox.OpenAsk " + UTF8ToGBK(killer)});
  ZrLayer* window = CppLua::getInstance()->GetUsedLayer("RelifeAskBox");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), m_scene);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->GetConstLayer(), 0);

  world->ShowReviveTips("");
  engine::Director::getInstance()->tick(0);
  ZrLayer* again = CppLua::getInstance()->GetUsedLayer("RelifeAskBox");
  ASSERT_NE(again, nullptr);
  size_t windows = 0;
  for (engine::Node* child : m_scene->getChildren()) {
    if (child->getName() == "RelifeAskBox") ++windows;
  }
  EXPECT_EQ(windows, 1u) << "the earlier window is taken down";

  world->CloseReviveTips();
  engine::Director::getInstance()->tick(0);  // the frame's end lets the window go
  EXPECT_EQ(CppLua::getInstance()->GetUsedLayer("RelifeAskBox"), nullptr);
  for (engine::Node* child : m_scene->getChildren()) EXPECT_NE(child->getName(), "RelifeAskBox");
  world->CloseReviveTips();  // none left: nothing happens
}

}  // namespace
