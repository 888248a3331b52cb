// Node kinds: what the engine's own nodes report, and the kinds the
// widgets set for themselves.
#include <gtest/gtest.h>

#include "ZrExtend/ItemNode.h"
#include "ZrExtend/LuaProgressFrameUI.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/UITreeFrame.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrPageBtnUI.h"
#include "ZrExtend/ZrPicNumber.h"
#include "ZrExtend/ZrSkillSetNode.h"
#include "ZrExtend/ZrTurntable.h"
#include "platform/engine/nodes/Layer.h"
#include "platform/engine/nodes/Node.h"
#include "support/EngineFixture.h"
#include "support/FakeWidgets.h"

namespace {

using NodeKinds = EngineTest;

// Builds one node of each listed class through its own create function and checks the kind and the
// value it reports before anything has changed them. The table pairs a node with the kind expected
// of it, and one loop runs the same checks on all rows. Afterwards some kind constants are pinned
// to numbers, and the two setters are tried on the plain node from the first row.
TEST_F(NodeKinds, EngineNodesAreNodesWithValueZeroAndWidgetsSetTheirOwn) {
  engine::Node* node = engine::Node::create();
  engine::Layer* layer = engine::Layer::create();
  const struct {
    const char* what;
    engine::Node* node;
    unsigned char kind;
  } cases[] = {
      {"plain node", node, NT_Node},
      {"engine layer", layer, NT_Node},
      {"window", ZrLayer::create(false), NT_Layer},
      {"item slot", ItemNode::create(nullptr, nullptr), NT_ItemNode},
      {"skill slot", ZrSkillSetNode::create(nullptr, nullptr), NT_ZrSkillSetNode},
      {"edit box", ZrEditBox::create(), NT_Edit},
      {"label", TextLabel::create(), NT_Text},
      {"progress bar", LuaProgressNormalUI::create("", "", 20, 5, 1), NT_Progress},
      {"picture number", ZrPicNumber::create(""), NT_PicNumber},
      {"rich text", MultiText::create(engine::Color3B(255, 255, 255), 20, 100), NT_MultiText},
      {"link", TouchText::create(), NT_TouchText},
      {"button group", ZrGroupBtnUI::create(0, 0), NT_Menu},
      {"tab strip", ZrPageBtnUI::create("", 5, 0), NT_Page},
      {"turntable", ZrTurntable::create(), NT_Turntable},
      {"scroll list", CCScrollFrame::create({100, 100}, false, nullptr), NT_List},
      {"tree list: 18 is never assigned", CCTreeFrame::create({100, 100}, nullptr, false, nullptr),
       NT_Node},
      {"tree entry", TreeMenu::create(), NT_TreeMenu},
  };
  // A null node stops the test, because the next two checks dereference it; c.what names the row
  // that failed.
  for (const auto& c : cases) {
    ASSERT_NE(c.node, nullptr) << c.what;
    EXPECT_EQ(c.node->GetNodeType(), c.kind) << c.what;
    EXPECT_EQ(c.node->GetNodeValue(), 0) << c.what;
  }
  // These numbers pin the enum itself: inserting an enumerator before one of them could shift it,
  // while the table above compares by name and would still pass.
  EXPECT_EQ(NT_Layer, 2);
  EXPECT_EQ(NT_Text, 5);
  EXPECT_EQ(NT_ItemNode, 21);
  EXPECT_EQ(NT_TableViewCell, 33);
  // Runs after the loop, which needs this node at its defaults. The minus seven must come back
  // unchanged, so the value has to be signed.
  node->SetNodeValue(-7);
  node->SetNodeType(NT_Image);
  EXPECT_EQ(node->GetNodeValue(), -7);
  EXPECT_EQ(node->GetNodeType(), NT_Image);
}

}  // namespace
