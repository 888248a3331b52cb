// The roles as the rich text reads them once the role manager has made the
// local player: its live values in "<HP>" and "<MP>", and the walks of
// map and NPC links reaching the local player's travel requests; with no
// local player, neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrLabel.h"
#include "support/RoleTest.h"

namespace {

class Maps : public RichTextMaps {
 public:
  std::string GetMapTmxName(unsigned id) const override { return id == 3 ? "maps/forest.tmx" : ""; }
};

class RichTextRolesTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    setRichTextMaps(&maps);
  }
  void TearDown() override {
    setRichTextMaps(nullptr);
    RoleTest::TearDown();
  }
  // The first label's text of a rich text of that markup.
  std::string shown(const std::string& markup) {
    MultiText* text = MultiText::create(engine::Color3B(255, 255, 255), 20, 400);
    text->setString(markup);
    engine::Node* line = text->getChildByTag(10);
    auto* label = line ? dynamic_cast<ZrLabel*>(line->getChildByTag(10)) : nullptr;
    return label ? label->getString() : std::string();
  }
  void tap(const std::string& code) {
    TouchText* link = TouchText::create();
    link->InitWithCode(code, 0);
    link->onClicked2(link->convertToWorldSpace(engine::Vec2(1, 1)));
  }

  Maps maps;
};

TEST_F(RichTextRolesTest, LiveValuesAndWalksComeFromTheLocalPlayer) {
  LocalPlayer* local = startWorld();
  EXPECT_EQ(&richTextRoles(), &roleManagerRichText());
  local->setAttribute(ERA_HP, 120);
  local->setAttribute(ERA_MaxHP, 300);
  local->setAttribute(ERA_MP, 45);
  local->setAttribute(ERA_MaxMP, 90);
  EXPECT_EQ(shown("<HP> <MP>"), "120/300 45/90");
  clearNeighbourCalls();
  tap("<*TouchText;Type=1;Pos=3,120,45;>");
  tap("<*TouchText;Type=2;TargetID=0;>");
  EXPECT_EQ(neighbourCalls(),
            (std::vector<std::string>{"LocalPlayer::GotoMapForName forest 120 45 0",
                                      "LocalPlayer::GotoNPCForID '' 0 0"}));
  roles->destory();
  clearNeighbourCalls();
  EXPECT_EQ(shown("hp <HP>"), "hp ");
  tap("<*TouchText;Type=1;Pos=3,120,45;>");
  EXPECT_TRUE(neighbourCalls().empty());
}

}  // namespace
