// The roles as the rich text reads them once the role manager has made the
// local player: its live values in "<HP>" and "<MP>", and the walks of
// map and NPC links reaching the local player's travel requests (travel
// started on the map); with no local player, neither.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerSource.h"
#include "Role/RoleDefine.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/RichTextSources.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "support/PlayerTest.h"
#include "support/RoleTest.h"

namespace {

class Maps : public RichTextMaps {
 public:
  std::string GetMapTmxName(unsigned id) const override { return id == 3 ? "maps/forest.tmx" : ""; }
};

// A map whose travel starts and is recorded; the relation graph knows the
// NPC 4101 on "village" at (6, 9).
class TravelMap : public testplayer::GridMap {
 public:
  using GridMap::GridMap;
  bool AutoFindMap(const std::string& name, const CCMapPoint& tile, std::function<void(int, int)>,
                   int data) override {
    travels.push_back(name + " " + std::to_string(tile._X) + " " + std::to_string(tile._Y) + " " +
                      std::to_string(data));
    return true;
  }
  bool findRelationNpc(const std::string&, int npc, std::string& name,
                       CCMapPoint& tile) const override {
    if (npc != 4101) return false;
    name = "village";
    tile = {6, 9};
    return true;
  }
  std::vector<std::string> travels;
};

class RichTextRolesTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    setRichTextMaps(&maps);
  }
  void TearDown() override {
    setPlayerMap(nullptr);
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
  TravelMap travel{map};
};

TEST_F(RichTextRolesTest, LiveValuesAndWalksComeFromTheLocalPlayer) {
  LocalPlayer* local = startWorld();
  EXPECT_EQ(&richTextRoles(), &roleManagerRichText());
  local->setAttribute(ERA_HP, 120);
  local->setAttribute(ERA_MaxHP, 300);
  local->setAttribute(ERA_MP, 45);
  local->setAttribute(ERA_MaxMP, 90);
  EXPECT_EQ(shown("<HP> <MP>"), "120/300 45/90");
  EXPECT_FALSE(local->GotoMapForName("forest", {120, 45}, 0)) << "no map face: no travel starts";
  setPlayerMap(&travel);
  tap("<*TouchText;Type=1;Pos=3,120,45;>");
  tap("<*TouchText;Type=2;TargetID=4101;Name=Head;>");
  tap("<*TouchText;Type=2;TargetID=0;>");
  EXPECT_EQ(travel.travels, (std::vector<std::string>{"forest 120 45 0", "village 6 9 0"}))
      << "the unknown NPC starts nothing";
  EXPECT_EQ(local->m_iFindNPC, 0);
  roles->destory();
  EXPECT_EQ(shown("hp <HP>"), "hp ");
  tap("<*TouchText;Type=1;Pos=3,120,45;>");
  EXPECT_EQ(travel.travels.size(), 2u);
}

// The managers read the role type from the server's class: a class the
// server should not send gives no type, and is no failed assertion.
TEST_F(RichTextRolesTest, LocalPlayerFactsGiveTheRoleTypeOnlyForAKnownClass) {
  LocalPlayer* local = startWorld();
  const RoleManagerManagerRoles source;
  android::LogCapture log;
  struct Case {
    int64_t roleClass;
    int sex;
    int roleType;
  };
  for (const Case& c :
       {Case{2, 0, RT_WMAGE}, Case{3, 1, RT_MTAOIST}, Case{0, 1, eRT_End}, Case{7, 0, eRT_End}}) {
    SCOPED_TRACE(c.roleClass);
    local->setAttribute(ERA_ROLETYPE, c.roleClass);
    local->setAttribute(ERA_SEX, c.sex);
    const auto facts = source.localPlayer();
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->roleClass, c.roleClass);
    EXPECT_EQ(facts->roleType, c.roleType);
  }
  EXPECT_FALSE(log.contains("getRoleType")) << "no failed assertion";
}

}  // namespace
