// The item box and item getter globals through the real host: the table of
// rows in Script/RegistLuaUI_Items.lua, then what only touches and the
// package manager's counts show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemBindingsFixture.h"
#include "ZrExtend/TouchText.h"

namespace {

using screens::ItemBindingsTest;

TEST_F(ItemBindingsTest, EveryRowOfTheItemBindingsTable) {
  runRows("Script/RegistLuaUI_Items.lua");
}

class ItemBoxTouches : public ItemBindingsTest {
 protected:
  void SetUp() override {
    ItemBindingsTest::SetUp();
    run(R"lua(
      UI_WndCreate('Boxes', 5, 0)
      frame = UI_MainFrameCreate('Boxes', 'main', 0, '200100010007001', 200, 200)
      UI_SetAchPoint(frame, 0, 0)
      UI_SetPostion(frame, 100, 100)
      box = UI_ItemBoxCreate('Boxes', 'box', frame, {})
      UI_SetPostion(box, 90, 50)
      UI_WndShow('Boxes', 0)
      Recorders('Rows.Single', 'Rows.Double', 'Rows.Put')
    )lua");
    items()->_conSize[EICT_Bag] = 40;
    tick(0);
    clearCalls();
  }
  // A tap on the box's centre, wherever the layout put it.
  void tapBox() {
    const engine::Vec2 at = global<ItemNode>("box")->convertToWorldSpace(engine::Vec2(0, 0));
    tap(at.x, at.y);
  }
  std::string box() { return eval("string.format('%d', box)"); }
};

TEST_F(ItemBoxTouches, ATapShowsTheTipThenCallsTheSingleClickFunction) {
  run("UI_SetItemWithID(box, 2009001, 0) UI_ItemBoxSetSingleClick(box, 'Rows.Single')");
  tapBox();
  const std::string b = box();
  EXPECT_EQ(calls(), (std::vector<std::string>{"ItemTipTab.ShowTip(" + b + ",0,0)",
                                               "Rows.Single(" + b + ")"}));
  clearCalls();
  run("UI_ItemBoxCanTouch(box, 0)");
  tapBox();
  EXPECT_TRUE(calls().empty()) << "a box refusing touches";
  run("UI_ItemBoxCanTouch(box, 1) UI_ItemBoxSetBlank(box)");
  tapBox();
  EXPECT_TRUE(calls().empty()) << "an empty box shows no tip";
}

TEST_F(ItemBoxTouches, ADoubleTapCallsTheDoubleClickFunction) {
  run("UI_SetItemWithID(box, 2009001, 0) UI_ItemBoxSetDoubleClick(box, 'Rows.Double')");
  tapBox();
  tick(0.05f);
  tapBox();
  tick(0.05f);
  const std::vector<std::string> got = calls();
  EXPECT_NE(std::find(got.begin(), got.end(), "Rows.Double(" + box() + ")"), got.end());
}

TEST_F(ItemBoxTouches, ATapOnANeededItemBoxOpensThePicker) {
  run("UI_ItemBoxNeedItem(box, 1001001, 1, 'Rows.Put')");
  tapBox();
  EXPECT_EQ(calls(), std::vector<std::string>{"TempBag.ShowTempBag(" + box() + ",1001001,1)"});
  clearCalls();
  run("UI_ItemBoxDoPutLua(box)");
  EXPECT_EQ(calls(), std::vector<std::string>{"Rows.Put(" + box() + ")"});
}

TEST_F(ItemBoxTouches, TheChangeFunctionIsCalledOnEveryChangeAndMayAnswerHandled) {
  run(R"lua(
    Changes = 0
    function Rows.Change(b) Changes = Changes + 1 Record('Rows.Change', b) return 1 end
    UI_ItemBoxChangeLua(box, 'Rows.Change')
    UI_SetItemData(box, '{"n64_serial": 1, "dw_data_id": 2009001}')
    UI_SetItemData(box, '{"n64_serial": 2, "dw_data_id": 1001001}')
  )lua");
  EXPECT_EQ(eval("Changes"), "2");
  ItemNode* slot = global<ItemNode>("box");
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->DoItemChangeLua()) << "an answer above 0 is handled";
}

TEST_F(ItemBoxTouches, AListeningBoxFollowsItsItemUntilItIsGone) {
  run(R"lua(
    T_Put(1, 3, '900', 1001001, 4)
    UI_ItemBoxBagItem(box)
    UI_ItemBoxInitWithServerID(box, '900')
    UI_ItemBoxListen('Boxes', box)
  )lua");
  // The server's update of the stack replaces the record in place.
  items()->_pocket[3].goodsNum = 7;
  host->UpdateListenItemNode();
  EXPECT_EQ(eval("T_Box(box).serial .. ' ' .. T_Box(box).num"), "900 7");
  items()->removeItem(items()->_pocket, int16_t{3});
  host->UpdateListenItemNode();
  EXPECT_EQ(eval("T_Box(box).serial"), "0") << "gone";
}

TEST_F(ItemBindingsTest, ScratchRecordsBalanceHoweverOftenBoxesAreRefilled) {
  const size_t start = items()->tempItemCount();
  run(R"lua(
    UI_WndCreate('Scratch', 5, 0)
    local frame = UI_MainFrameCreate('Scratch', 'main', 0, '200100010007001', 200, 200)
    local t = UI_GetItemData(0)
    t.HoleGemID, t.EquipAttriType, t.EquipAttriValue, t.ExterndValue, t.ExterndString =
      {}, {}, {}, {}, {}
    for i = 1, 3 do
      local box = UI_ItemBoxCreate('Scratch', 'b' .. i, frame, {})
      for round = 1, 2 do
        t.ItemType, t.SerialLow = 1001001, 40 + i
        UI_SetItemData(box, t)
        UI_SetItemData(box, '{"n64_serial": ' .. (50 + i) .. ', "dw_data_id": 2009001}')
        UI_SetItemData(box, '{"dw_data_id": 2009001}')
        UI_SetItemWithID(box, 1001001, 0)
      end
    end
  )lua");
  EXPECT_GT(items()->tempItemCount(), start);
  run("UI_WndClose('Scratch')");
  run("T_EndFrame()");
  tick(0);
  EXPECT_EQ(items()->tempItemCount(), start);
}

}  // namespace

namespace {

using screens::ItemBindingsTest;

// The rich text is made natively; its own bindings come with the chat's.
TEST_F(ItemBindingsTest, TheItemBehindARichTextLinkInTheFullForm) {
  TouchText* item = TouchText::create();
  item->InitWithCode("<*TouchText;EquipID=2009001;DataValue=42|1|2;>", 0);
  TouchText* plain = TouchText::create();
  plain->InitWithCode("<*TouchText;DataValue=1|2|3;>", 0);
  scene()->addChild(item);
  scene()->addChild(plain);
  lua_push_objcet(L, item);
  lua_setglobal(L, "ItemLink");
  lua_push_objcet(L, plain);
  lua_setglobal(L, "PlainLink");
  run("Linked = UI_GetTouchTextData(ItemLink) Plain = UI_GetTouchTextData(PlainLink)");
  EXPECT_EQ(eval("Linked.strServerID .. ' ' .. Linked.ItemType .. ' ' .. Linked.eGoodsType"),
            "42 2009001 1");
  EXPECT_EQ(eval("type(Linked.HoleGemID) .. ' ' .. type(Linked.ExterndString)"), "table table");
  EXPECT_EQ(eval("Plain.ItemType .. ' ' .. tostring(Plain._Addresses)"), "0 nil");
  EXPECT_EQ(eval("Plain.EquipAttriType[24]"), "-1") << "the empty record's full form";
}

}  // namespace
