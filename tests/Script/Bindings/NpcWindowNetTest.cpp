// A script window bound to an NPC over a real connection: the test
// server's creature states bring the NPC into view, a script binds its
// window to it, and when the server's answer stands the NPC far out of
// view the window is closed and leaves the registry.
#include <gtest/gtest.h>

#include <string>

#include "Framework/World.h"
#include "Role/NPC.h"
#include "Script/Bindings/DefineLuaUI.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "ZrExtend/ZrLayer.h"
#include "support/CreatureNetTest.h"
#include "testserver/RemoteRoles.h"

namespace {

using testserver::RemoteCreature;
using testserver::RemoteCreatures;
using testserver::RemoteRoles;

class NpcWindowNetTest : public testrole::CreatureNetTest {
 protected:
  void SetUp() override {
    CreatureNetTest::SetUp();
    World::SetScene(scene());  // the world scene the script windows go into
  }
  void TearDown() override {
    World::SetScene(nullptr);
    CppLua::destroyInstance();
    CreatureNetTest::TearDown();
  }
  static void lua(const std::string& code) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
};

TEST_F(NpcWindowNetTest, AWindowBoundToAnNpcClosesWhenTheServerTakesItOutOfView) {
  constexpr uint32_t kNpc = 2000000300;
  NPC* npc =
      appear<NPC>(RemoteCreatures::appearance(creature(kNpc, 2501, RemoteCreature::Npc)), kNpc);
  ASSERT_NE(npc, nullptr);
  frame(0.1f);
  CppLua* host = CppLua::getInstance();
  RegistLuaUI();
  lua("UI_WndCreate('NpcTalk', 5, 0) UI_WndShow('NpcTalk', 0) UI_LayerBindNPC('NpcTalk', " +
      std::to_string(kNpc) + ")");
  ASSERT_NE(host->GetUsedLayer("NpcTalk"), nullptr);
  frame(0.1f);
  EXPECT_NE(host->GetUsedLayer("NpcTalk"), nullptr) << "open while the NPC is in view";
  EXPECT_EQ(npc->BindLayer, host->GetUsedLayer("NpcTalk")->GetLayerID());

  ASSERT_TRUE(link.deliver({RemoteRoles::stand(kNpc, at.x + 5000, at.y, at.x + 5000, at.y)}));
  for (int i = 0; i < 10 && host->GetUsedLayer("NpcTalk"); ++i) frame(0.1f);
  EXPECT_FALSE(npc->isVisible()) << npc->getPosition().x << "," << npc->getPosition().y;
  EXPECT_EQ(host->GetUsedLayer("NpcTalk"), nullptr);
}

}  // namespace
