// RegistLuaOtherUI's globals through the real host: the table of rows in
// Script/RegistLuaOtherUI.lua, then the money labels' Lua function, the bag
// change function and its event, and the stall branches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "GameLogic/StallMgr.h"
#include "ItemBindingsFixture.h"
#include "Proto/StallMsg.h"
#include "Script/LuaEventManage.h"

namespace {

using screens::ItemBindingsTest;

// The checks themselves are rows in the Lua script, run one by one by the fixture; a new case for
// these globals belongs in that table.
TEST_F(ItemBindingsTest, EveryRowOfTheOtherScreenBindingsTable) {
  runRows("Script/RegistLuaOtherUI.lua");
}

TEST_F(ItemBindingsTest, MoneyLabelsCallTheShowFunctionWithTheAmountTheyKeep) {
  // Recorders makes the named Lua function note its calls. Two labels are bound for gold with
  // different last arguments, which come back as the third value of each call and tell the labels
  // apart.
  run(R"lua(
    Recorders('G_ShowMyMoneyNum')
    UI_WndCreate('Purse', 5, 0)
    local frame = UI_MainFrameCreate('Purse', 'main', 0, '200100010007001', 200, 200)
    gold = UI_TextCreate('Purse', 'gold', frame, 0, 14, '', '', '')
    gold2 = UI_TextCreate('Purse', 'gold2', frame, 0, 14, '', '', '')
    yuanbao = UI_TextCreate('Purse', 'yb', frame, 0, 14, '', '', '')
    bound = UI_TextCreate('Purse', 'bound', frame, 0, 14, '', '', '')
    UI_BagSignGold('Purse', gold, 1)
    UI_BagSignGold('Purse', gold2, 2)
    UI_BagSignYuanBao('Purse', yuanbao, 0)
    UI_BagSignBindGold('Purse', bound, 3)
    UI_BagSignBindYuanBao('Purse', frame, 0)
  )lua");
  // Calls made while the labels were being bound are dropped, so the list holds just those caused
  // by the updates.
  clearCalls();
  // An update is an amount to add: 1500 and then 250 are shown as 1500 and 1750, each time on both
  // gold labels in the order they were bound.
  host->UpdateGold(1500);
  host->UpdateGold(250);
  host->UpdateYuanbao(30);
  host->UpdateBindGold(7);
  host->UpdateBindYuanbao(9);
  // Handles are formatted as whole numbers, the form they have in the recorded calls.
  auto handle = [&](const char* name) {
    return eval("string.format('%d', " + std::string(name) + ")");
  };
  const std::string g = handle("gold"), g2 = handle("gold2"), y = handle("yuanbao"),
                    b = handle("bound");
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                "G_ShowMyMoneyNum(" + g + ",1500,1)", "G_ShowMyMoneyNum(" + g2 + ",1500,2)",
                "G_ShowMyMoneyNum(" + g + ",1750,1)", "G_ShowMyMoneyNum(" + g2 + ",1750,2)",
                "G_ShowMyMoneyNum(" + y + ",30,0)", "G_ShowMyMoneyNum(" + b + ",7,3)"}))
      << "a frame is no text label";
}

TEST_F(ItemBindingsTest, TheBagChangeFunctionRunsOncePerFrameBeforeTheBagEvent) {
  run(R"lua(
    Recorders('Rows.BagChanged', 'Rows.OnBagEvent')
    UI_WndCreate('Listener', 5, 0)
    UI_BagSetChangeEvent('Rows.BagChanged')
  )lua");
  LuaEventManage::getInstance()->Register("Listener", "UPDATE_BAG_ITEM", "Rows.OnBagEvent");
  clearCalls();
  // Setting the flag twice still gives one round of calls. The first DoBagChangeEvent uses it up,
  // so the second does nothing.
  items()->m_bBagChanged = true;
  items()->m_bBagChanged = true;
  items()->DoBagChangeEvent();
  items()->DoBagChangeEvent();
  EXPECT_EQ(calls(), (std::vector<std::string>{"Rows.BagChanged()", "Rows.OnBagEvent()"}));
  clearCalls();
  // After this the change function is no longer called, but the listeners of UPDATE_BAG_ITEM still
  // are: the two ways of hearing about a change do not depend on each other.
  run("UI_BagSetChangeEvent('')");
  items()->m_bBagChanged = true;
  items()->DoBagChangeEvent();
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.OnBagEvent()"}) << "the event still comes";
  // The event manager is a singleton, so the listener is removed before its window and Lua
  // function go away with the test.
  LuaEventManage::getInstance()->Unregister("Listener");
}

TEST_F(ItemBindingsTest, TheStallButtonOpensTheSetupWindowWhileStalling) {
  StallMgr* stall = StallMgr::getInstance();
  std::filesystem::create_directories(folder.file("Script"));
  // A small window script is put where the game looks for its Lua files, so opening the stall
  // window can be seen as a recorded call. The unnamed stream closes at the end of the statement,
  // and the file is complete before the button is tapped.
  std::ofstream(folder.file("Script/StallUI.lua")) << R"lua(
    StallUI = {}
    function StallUI.StallUIOpen() Record('StallUI.StallUIOpen') end
  )lua";
  clearCalls();
  run("UI_BagStall()");
  EXPECT_TRUE(calls().empty()) << "without a local player nothing starts";
  EXPECT_FALSE(stall->IsBeginStalling());
  // The server's answer to a stall start puts the player in setup; its own
  // opening of the window is cleared before the button is tapped.
  auto started = net_cmd_of<NET_SIS_stall_start>("NET_SIS_stall_start");
  // An error code of 0 is a successful start. The message goes straight to the manager's handler,
  // with no connection needed.
  started.dw_error_code = 0;
  stall->OnServerStall_Start(&started);
  ASSERT_TRUE(stall->IsBeginStalling());
  clearCalls();
  run("UI_BagStall()");
  EXPECT_EQ(calls(), std::vector<std::string>{"StallUI.StallUIOpen()"});
  // The stall manager outlives the test, so stalling is ended here for the tests that follow.
  stall->CloseStallState();
}

}  // namespace

namespace {

using screens::ItemBindingsTest;

// The sample's bag script, as the run command uses it: its windows fill
// from the inventory, its report line, the tip's line and buttons.
TEST_F(ItemBindingsTest, TheSampleBagScriptShowsTheBagAndTheTip) {
  // The script reports through print, so print is replaced by a function that keeps each line; the
  // checks below read the newest one.
  run("Printed = {} function print(line) Printed[#Printed + 1] = line end");
  items()->_conSize[EICT_Bag] = 40;
  items()->_conSize[EICT_RoleWare] = 24;
  // Eight items with the serials 100 to 107 fill slots 0 to 7. The last is turned into a bound
  // ring of level 20, so that the tip has a level and a binding to show.
  for (int16_t slot = 0; slot < 8; ++slot) {
    tagStallGoodsInfo r = testitems::containerRecord(EICT_Bag, slot, 100 + slot, screens::kPotion);
    if (slot == 7) {
      r.typeID = screens::kRing;
      r.eGoodsType = GoodsType_Equip;
      r.m_bBind = true;
      r.byConsolidateLevel = 20;
    }
    items()->addNewItem(r);
  }
  const std::string script =
      std::string(build_settings::kSourceDir) + "/data/sample/scripts/Bag.lua";
  // luaL_dofile returns 0 on success; on an error the message lies on top of the Lua stack and is
  // printed with the failure.
  ASSERT_EQ(luaL_dofile(L, script.c_str()), 0) << lua_tostring(L, -1);
  // The window is opened after the items were added, so its boxes and its space label have to be
  // filled from what the inventory already holds.
  run("Bag.Open()");
  host->UpdateGold(1500);
  run("Bag.Report()");
  EXPECT_EQ(eval("Printed[#Printed]"), "script: bag 8/40, gold 1500");
  EXPECT_EQ(eval("UI_TextGetString(Bag.space)"), "8/40");
  // Box 7 shows slot 7, the ring. Its type 2009001, level 20 and binding appear in the tip's line,
  // and since it is equipment the first button offered is "Equip".
  run("ItemTipTab.ShowTip(UI_GetNode('Bag', 'box7'), 0, 0)");
  EXPECT_EQ(eval("Printed[#Printed]"), "script: tip 2009001, level 20, bound");
  EXPECT_EQ(eval("UI_GetItemAllTipBtnData(UI_GetNode('Bag', 'box7')).BtnName[1]"), "Equip");
  EXPECT_EQ(eval("UI_WndExist('ItemTip')"), "1");
}

}  // namespace
