// The managers' script face over the bridge: windows and named nodes as
// the registry holds them, and hang-up changes reaching the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/CppToLuaHangUp.h"
#include "Script/ManagerFaces.h"
#include "support/UiTest.h"

namespace {

// Fills the host's registry and hang-up binding directly, then reads or triggers them only through
// the ManagerScriptHost reference, so that each check shows both sides working on the same data.
class ManagerHost : public UiTest {
 protected:
  ManagerScriptHost& face = cppLuaManagerHost();
};

TEST_F(ManagerHost, WindowsAndNamedNodesAreTheRegistrysOwn) {
  ZrLayer* bag = makeWindow("Bag", engine::Rect(0, 0, 10, 10), 0);
  host->AddLayerData("Bag", bag);
  engine::Node* close = engine::Node::create();
  host->AddNodeInfo("Bag", "Close", close);
  EXPECT_EQ(face.GetUsedLayer("Bag"), bag);
  EXPECT_EQ(face.GetUsedLayer("Shop"), nullptr);
  EXPECT_EQ(face.GetNode("Bag", "Close"), close);
  EXPECT_EQ(face.GetNode("Bag", "Open"), nullptr);
  // A node name is looked up within its window: "Close" exists, but not under "Shop".
  EXPECT_EQ(face.GetNode("Shop", "Close"), nullptr);
}

TEST_F(ManagerHost, HangUpChangesReachTheScriptsStatusFunction) {
  run("Recorders('Hud.HangUp')");
  clearCalls();
  SetHangUpStatusFunc("Hud.HangUp");
  face.LuaHangUpStatus(1);
  face.LuaHangUpStatus(0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"Hud.HangUp(1)", "Hud.HangUp(0)"}));
  // Neither a name with no function behind it nor an empty name adds a call, so the two calls
  // recorded above are still the whole list.
  SetHangUpStatusFunc("Hud.Missing");
  face.LuaHangUpStatus(1);
  SetHangUpStatusFunc("");
  face.LuaHangUpStatus(0);
  EXPECT_EQ(calls().size(), 2u);
}

}  // namespace
