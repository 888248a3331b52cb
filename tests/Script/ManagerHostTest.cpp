// The managers' script face over the bridge: windows and named nodes as
// the registry holds them, and the calls of the hang-up binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Script/ManagerFaces.h"
#include "support/UiTest.h"

namespace {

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
  EXPECT_EQ(face.GetNode("Shop", "Close"), nullptr);
}

TEST_F(ManagerHost, TheHangUpBindingNotesItsCalls) {
  clearNeighbourCalls();
  face.LuaHangUpStatus(1);
  face.LuaHangUpStatus(0);
  EXPECT_EQ(neighbourCalls(),
            (std::vector<std::string>{"to_LuaHangUpStatus 1", "to_LuaHangUpStatus 0"}));
}

}  // namespace
