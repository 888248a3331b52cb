// The widget globals over a real connection: effects hung from an NPC the
// test server brings into view, and the server's rising notices on the
// board a script bound, then nowhere once the board's window is closed.
#include <gtest/gtest.h>

#include <string>

#include "Framework/World.h"
#include "Role/NPC.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/Bindings/Registrations.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrLayer.h"
#include "support/CreatureNetTest.h"
#include "support/ExpectedBytes.h"
#include "testserver/RemoteRoles.h"

namespace {

using testserver::RemoteCreature;
using testserver::RemoteCreatures;

constexpr uint32_t kNpc = 2000000300;
// Scripts name the NPC by this type, written as text; kNpc only serves to bring the creature in
// and find it again.
constexpr uint32_t kNpcType = 2501;

// Scripts run against the shared LuaControl state while packets arrive through link, so a test can
// set up a board or effect in Lua, deliver a server message and look at the C++ object. The world,
// the scene and CppLua are shared between tests, which is why SetUp and TearDown mirror each
// other.
class WidgetsNetTest : public testrole::CreatureNetTest {
 protected:
  void SetUp() override {
    CreatureNetTest::SetUp();
    // The scene is in place before the Lua side is created and its globals registered.
    World::SetScene(scene());
    CppLua::getInstance();
    RegistLuaUI();
    RegistLuaOtherUI();
  }
  void TearDown() override {
    World::getInstance()->BindVerticalZoetrope(nullptr);
    World::SetScene(nullptr);
    CppLua::destroyInstance();
    CreatureNetTest::TearDown();
  }
  static void lua(const std::string& code) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    // ASSERT_EQ returns from this helper only, so a failed script marks the test failed but its
    // later lines still run. Lua leaves the error message on top of the stack.
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
  // Looks at direct children only, not at deeper descendants.
  static size_t named(engine::Node* node, const std::string& name) {
    size_t n = 0;
    for (engine::Node* child : node->getChildren()) n += child->getName() == name ? 1 : 0;
    return n;
  }
  // A rising notice as the server sends it: 256 UTF-16 units.
  static testserver::Bytes notice(const std::u16string& text) {
    return Expected("NET_SIS_paomadeng_string_vertical").utf16(text, 256).done();
  }
};

TEST_F(WidgetsNetTest, EffectsHangFromTheNpcInViewAndLeaveOneByOne) {
  const std::string type = std::to_string(kNpcType);
  lua("UI_AddEffectToNPC('" + type + "', 'glow', '200100010007001', 10, 20)");
  NPC* npc =
      appear<NPC>(RemoteCreatures::appearance(creature(kNpc, kNpcType, RemoteCreature::Npc)), kNpc);
  ASSERT_NE(npc, nullptr);
  frame(0.1f);
  engine::Node* body = npc->getNode();
  EXPECT_EQ(named(body, "glow"), 0u) << "an effect asked for before the NPC came stays away";
  // The literals join into one chunk of two statements. Lua needs no separator between the closing
  // bracket and the next call.
  lua("UI_AddEffectToNPC('" + type +
      "', 'glow', '200100010007001', 10, 20)"
      "UI_AddEffectToNPC('" +
      type + "', 'glow', '200100010007001', 30, 40)");
  // The same name twice makes two children; the second effect does not replace the first.
  ASSERT_EQ(named(body, "glow"), 2u);
  engine::Node* first = nullptr;
  for (engine::Node* child : body->getChildren())
    if (child->getName() == "glow") {
      first = child;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getPosition(), engine::Vec2(10, 20));
  EXPECT_EQ(first->GetNodeType(), NT_Image);
  lua("UI_DelEffectForNPC('" + type + "', 'other')");
  EXPECT_EQ(named(body, "glow"), 2u) << "no child of that name";
  lua("UI_DelEffectForNPC('" + type + "', 'glow')");
  ASSERT_EQ(named(body, "glow"), 1u);
  // One glow is left and it is the one at (30, 40), so a delete takes a single child, the one
  // added first.
  for (engine::Node* child : body->getChildren())
    if (child->getName() == "glow") {
      EXPECT_EQ(child->getPosition(), engine::Vec2(30, 40));
    }
  lua("UI_AddEffectToNPC('2502', 'glow', '200100010007001', 0, 0)");
  EXPECT_EQ(named(body, "glow"), 1u) << "another type is not in view";
}

TEST_F(WidgetsNetTest, TheServersNoticesRiseOnTheBoundBoardAndGoNowhereOnceItsWindowCloses) {
  // The script makes no binding call, unlike the marquee test: creating the vertical board is
  // enough for notices to reach it. board is a global so that the test can fetch it afterwards.
  lua(R"lua(
    UI_WndCreate('Notices', 5, 0)
    frame = UI_MainFrameCreate('Notices', 'main', 0, '200100010007001', 400, 200)
    UI_WndShow('Notices', 0)
    board = UI_ChatCreateVerticalMsgBoardUI('Notices', 'board', frame, 30, 3)
  )lua");
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  lua_getglobal(L, "board");
  auto* board = lua_get_objcet_as<VerticalMsgBoardUI>(L, -1);
  // Popping keeps the stack level; the pointer was already read.
  lua_pop(L, 1);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(link.deliver({notice(u"Castle opens"), notice(u"Market day")}));
  EXPECT_TRUE(board->isShow());
  // Only one notice has to be waiting still, since the first may already have left the queue to be
  // shown.
  EXPECT_GE(board->getWaiting() + 1, 2u) << "both notices reached the board";
  lua("UI_WndClose('Notices')");
  frames(3, 0.1f);
  // Closing the window, a few frames and emptying the pool let the board really be freed before
  // the next notice. The board pointer must not be used from here on.
  engine::AutoreleasePool::getInstance()->clear();
  ASSERT_TRUE(link.deliver({notice(u"After the close")}));
  // Nothing is left to inspect: the test passes if the notice and two seconds of frames run
  // through without touching the freed board.
  frames(20, 0.1f);
}

TEST_F(WidgetsNetTest, TheServersMarqueeScrollsOnTheBoardAScriptBound) {
  lua(R"lua(
    UI_WndCreate('Marquee', 5, 0)
    frame = UI_MainFrameCreate('Marquee', 'main', 0, '200100010007001', 400, 200)
    UI_WndShow('Marquee', 0)
    board = UI_CreateHoriMsgBoardUI('Marquee', 'board', frame, 300, 24, '200100010007001', 0, 0)
    UI_BindHoriMsgBoardUI(board)
  )lua");
  lua_State* L = LuaControl::GetInstance()->GetLuaState();
  lua_getglobal(L, "board");
  auto* board = lua_get_objcet_as<HorizontalMsgBoardUI>(L, -1);
  lua_pop(L, 1);
  ASSERT_NE(board, nullptr);
  // A bound board stays hidden until a marquee message arrives, which the checks after the
  // delivery rely on.
  EXPECT_FALSE(board->isVisible());
  ASSERT_TRUE(
      link.deliver({Expected("NET_SIS_paomadeng_string").utf16(u"Castle opens", 256).done()}));
  EXPECT_TRUE(board->isVisible());
  EXPECT_TRUE(board->isPlaying());
  lua("UI_WndClose('Marquee')");
  frames(3, 0.1f);
  engine::AutoreleasePool::getInstance()->clear();
  ASSERT_TRUE(link.deliver({Expected("NET_SIS_paomadeng_string").utf16(u"After", 256).done()}));
  frames(20, 0.1f);
  // TearDown unbinds only the vertical board, so this test drops its own horizontal binding.
  World::getInstance()->BindHorizontalZoetrope(nullptr);
}

}  // namespace
