// The automatic-play globals through the real host, over a real
// "AutoGame.cfg" in the test's writable folder: the rows of
// Script/RegisterLuaAutoGame.lua, each setter's line read back from the
// file, and switches 35 and 36 reaching an item on the ground.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Base/AutoGameCfg.h"
#include "FightRows.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/SkillManager.h"
#include "Script/Bindings/Registrations.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/android/Log.h"
#include "platform/engine/base/AutoreleasePool.h"
#include "support/FakeManagerRoles.h"
#include "support/GroundItems.h"
#include "support/TempFolder.h"
#include "support/UiTest.h"

namespace {

constexpr uint32_t kRole = 7;
constexpr int64_t kSerial = 71;
constexpr unsigned kType = 905;

class AutoGameBindings;
// Lua calls plain static functions that have no fixture of their own, so they reach the running
// test through this pointer. It is valid from SetUp to TearDown.
AutoGameBindings* g_test = nullptr;

// A test runs rows written in Lua against the real globals. The T_ functions registered here give
// those rows a view of what Lua cannot see itself: the file on disk, the settings object and an
// item on the ground.
class AutoGameBindings : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    fightrows::addFixtures();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    // The writable folder is moved before the configuration is created and read, so AutoGame.cfg
    // is made in the test's own folder; TearDown puts the old path back.
    files->setWritablePath(store.path());
    setManagerRoles(&roles);
    roles.facts = playerWithId(kRole);
    AutoGameSetMgr* s = settings();
    // The settings object is a singleton, so whatever an earlier test left in it is cleared before
    // ReadData fills it for role 7.
    s->m_mapFunEvent.clear();
    s->m_mapAutoItemData.clear();
    s->m_strPlayerTitle.clear();
    for (std::string& text : s->m_Talk_OneInfo) text.clear();
    s->m_Talk_BackStrInfo.clear();
    s->m_iPlayerMode = -1;
    s->Reset();
    cfg = std::make_unique<AutoGameCfg>();
    // ReadData works on the configuration set here, so the order of these two calls matters.
    s->setCfg(cfg.get());
    s->ReadData();
    skills()->SetMagicOneTargetSkill(0);
    skills()->SetMagicMultiTargetSkill(0);
    skills()->SetMagicSurroundedByTargetSkill(0);
    skills()->SetTaoistOneTargetSkill(0);
    g_test = this;
    RegisterLuaAutoGame();
    lua->RegFunc("T_CfgLine", cfgLine);
    lua->RegFunc("T_Word", specialWord);
    lua->RegFunc("T_Mode", playerMode);
    lua->RegFunc("T_AddItemType", addItemType);
    lua->RegFunc("T_Ground", ground);
    lua->RegFunc("T_Frame", frame);
    lua->RegFunc("T_EditBox", editBox);
    // The helper functions are registered before the script is run, so it can use their names from
    // its first line on.
    ASSERT_EQ(lua->ToExeFile("Script/FightRows.lua"), 1);
  }
  void TearDown() override {
    g_test = nullptr;
    // The item exists only if a row called T_Ground; then the manager drops it and the pool is
    // emptied so that nothing of it reaches the next test.
    if (m_item) {
      GroundItemManager::getInstance()->destroy();
      engine::AutoreleasePool::getInstance()->clear();
    }
    // The settings hold a plain pointer to cfg, which is freed with the fixture after TearDown, so
    // the pointer is taken away first.
    settings()->setCfg(nullptr);
    settings()->m_mapAutoItemData.clear();
    settings()->m_iPlayerMode = -1;
    settings()->Reset();
    setManagerRoles(nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    UiTest::TearDown();
  }

  static AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }
  static SkillManager* skills() { return SkillManager::getInstance(); }

  void runRows(const std::string& script) {
    ASSERT_EQ(lua->ToExeFile(script), 1) << script;
    lua_getglobal(L, "Rows");
    const int rows = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    // A script whose table is empty would otherwise pass without checking anything.
    EXPECT_GT(rows, 0);
    for (int i = 1; i <= rows; ++i) {
      // The result goes through a global because run() and eval() are separate calls. A row that
      // passes gives "ok"; anything else is printed next to the row's number.
      run("RowResult = RunRow(" + std::to_string(i) + ")");
      EXPECT_EQ(eval("RowResult"), "ok") << "row " << i;
    }
  }

  // The value of the key's line in the role's section of the file as it
  // stands on disk; nil when there is none.
  static int cfgLine(lua_State* L) {
    const std::string text = readFile(g_test->store.path() + "AutoGame.cfg");
    const std::string section = "[Secret_" + std::to_string(kRole) + "]\n";
    size_t at = text.find(section);
    if (at == std::string::npos) return 0;
    // The section ends at the next line that begins with a bracket. For the last section there is
    // none, and the rest of the file is taken.
    const size_t end = text.find("\n[", at + 1);
    const std::string body =
        text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The line break in front and the equals sign behind make the whole key match: "Ab" finds
    // neither "Abc=" nor "xAb=". The first key is found too, since the body begins with the
    // section line and its line break.
    const std::string key = "\n" + LuaGetString(L, 1) + "=";
    at = body.find(key);
    if (at == std::string::npos) return 0;
    const size_t start = at + key.size();
    // The last line of a section has no line break left in the body. The search then gives npos,
    // and substr stops at the end of the text by itself.
    lua_pushstring(L, body.substr(start, body.find('\n', start) - start).c_str());
    return 1;
  }
  static int specialWord(lua_State* L) {
    const auto& words = settings()->GetReSpecialWordData();
    const auto found = words.find(LuaGetString(L, 1));
    if (found == words.end()) return 0;
    lua_pushstring(L, found->second.c_str());
    return 1;
  }
  // A live edit box that remembers the token "[smile]" for a picture.
  static int editBox(lua_State* L) {
    ZrEditBox* box = ZrEditBox::create();
    g_test->scene()->addChild(box);
    CppLua::getInstance()->AddEditBoxEntry(box, "[smile]", "<Image=face01>");
    lua_push_objcet(L, box);
    return 1;
  }
  // The frame's step of the settings, which writes the item settings.
  static int frame(lua_State*) {
    settings()->updateProtect(0.016f);
    return 0;
  }
  static int playerMode(lua_State* L) {
    lua_pushinteger(L, settings()->m_iPlayerMode);
    return 1;
  }
  // The type goes into two maps, by its own id and in the list of its item group, so that look-ups
  // by either one find it.
  static int addItemType(lua_State* L) {
    AutoItemData data;
    data.uItemTypeID = LuaGetUInt(L, 1);
    data.iItemType = LuaGetInt(L, 2);
    data.strName = LuaGetString(L, 3);
    settings()->m_mapAutoItemData[data.uItemTypeID] = data;
    settings()->m_mapAutoItemType[data.iItemType].vecTypeID.push_back(data.uItemTypeID);
    return 0;
  }
  // An item of type 905 on the ground, set before the call against what a
  // rebuild of the pick-up list and a refresh of the names would make of
  // it after; a call that did neither leaves both as they were set.
  static int ground(lua_State* L) {
    // Item state is first turned to the opposite of what the rules ask for, then the Lua function
    // runs. If names are shown before and after the call, _bShowName starts as false and a refresh
    // makes it true, so "renamed" is true. Both rules are asked again afterwards because the call
    // may have changed the settings they read.
    GroundItemManager* grounds = GroundItemManager::getInstance();
    if (!g_test->m_item) g_test->m_item = testground::place(kSerial, kType, {100, 100});
    GroundItem* item = g_test->m_item;
    auto listedByRebuild = [&] { return grounds->IsAutoPickItem(item); };
    auto namedByRefresh = [&] {
      return settings()->GetAutoGameFunEvent(EAutoGame_AutoShowAllItem) != 0 ||
             settings()->IsAutoItemShowName(kType);
    };
    if (listedByRebuild())
      grounds->removeMyPickItem(kSerial);
    else
      grounds->addMyPickItem(item);
    item->_bShowName = !namedByRefresh();
    // The argument is a Lua function, called with no arguments and no results. An error in it
    // passes on to the row that called T_Ground.
    lua_pushvalue(L, 1);
    lua_call(L, 0, 0);
    lua_createtable(L, 0, 2);
    LUA_PUSH_S_BOOLEAN(L, "rebuilt",
                       (grounds->searchPickItem(kSerial) != nullptr) == listedByRebuild());
    LUA_PUSH_S_BOOLEAN(L, "renamed", item->_bShowName == namedByRefresh());
    return 1;
  }

  TempFolder store;
  FakeManagerRoles roles;
  std::unique_ptr<AutoGameCfg> cfg;
  // Placed once and used again by later calls in the same test; the ground item manager gives it
  // up in TearDown.
  GroundItem* m_item = nullptr;

 private:
  std::string m_oldWritable;
};

TEST_F(AutoGameBindings, EveryRowOfTheAutomaticPlayTable) {
  runRows("Script/RegisterLuaAutoGame.lua");
}

TEST_F(AutoGameBindings, ATalkLineWithALineBreakKeepsItsOldTextAndIsLoggedOnce) {
  run("box = T_EditBox() UI_AutoSetTalkInfo(2, 'hello', box)");
  android::LogCapture log;
  run("UI_AutoSetTalkInfo(2, 'one\\ntwo', box) UI_AutoSetTalkInfo(4, 'a\\rb', box)");
  EXPECT_EQ(eval("UI_AutoGetTalkInfo(2)"), "hello");
  EXPECT_EQ(eval("UI_AutoGetTalkInfo(4)"), "");
  // Two calls are refused, so two log lines are expected, one for each; the count of 0 below rules
  // out a second message about the same refusal.
  EXPECT_EQ(log.count("UI_AutoSetTalkInfo"), 2u);
  EXPECT_EQ(log.count("refused setting"), 0u);
}

}  // namespace
