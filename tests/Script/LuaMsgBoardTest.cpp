// The notice board bindings through real Lua: a script makes the rising
// board in its window, and the world is told of it.
#include <gtest/gtest.h>

#include "Script/LuaMsgBoard.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "support/UiTest.h"

namespace {

// Adds the board bindings to the Lua state that the base sets up; the base also supplies the host
// and the world that the tests inspect.
class LuaMsgBoard : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterLuaMsgBoard();
  }
};

}  // namespace

TEST_F(LuaMsgBoard, AScriptsRisingBoardSitsInItsParentAndIsBoundToTheWorld) {
  // The arguments are the window, the board's name in it, the parent, the width and the number of
  // texts. The two literals join without a separator, which Lua accepts between statements.
  run("hud = TestWindow('HUD', true)"
      "board = UI_ChatCreateVerticalMsgBoardUI('HUD', 'notices', hud, 80, 2)");
  lua_getglobal(L, "board");
  auto* board = lua_get_objcet_as<VerticalMsgBoardUI>(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetNodeType(), NT_MsgBoard_V);
  EXPECT_EQ(board->getParent(), host->GetUsedLayer("HUD"));
  EXPECT_EQ(board->getLocalZOrder(), 10);
  EXPECT_EQ(board->getMoveHeight(), 80) << "the script's width is the band's height";
  EXPECT_EQ(board->getZoetropeTexts().size(), 2u);
  EXPECT_EQ(host->GetNode("HUD", "notices"), board);
  // Exactly one entry: the world is told of the new board once.
  EXPECT_EQ(world.boards, (std::vector<VerticalMsgBoardUI*>{board}));
}

TEST_F(LuaMsgBoard, ABoardAnswersZeroForAWindowThatIsNotOpenOrABadParent) {
  run("hud = TestWindow('HUD', true)");
  // The first call names a window that was never opened, and the second passes a number that is no
  // handle. Both answer the number 0 rather than nil, and the world hears of neither.
  for (const char* call : {"UI_ChatCreateVerticalMsgBoardUI('Nowhere', 'b', hud, 80, 2)",
                           "UI_ChatCreateVerticalMsgBoardUI('HUD', 'b', 12345, 80, 2)"}) {
    SCOPED_TRACE(call);
    EXPECT_EQ(eval(call), "0");
  }
  EXPECT_TRUE(world.boards.empty());
}
