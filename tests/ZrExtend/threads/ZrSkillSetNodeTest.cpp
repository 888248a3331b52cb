// The skill slot: its pictures and clipping, the skills it shows at the
// target size, and what its window drags. Its pictures decode on the real
// loader threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrSkillSetNode.h"
#include "platform/engine/nodes/ClippingNode.h"
#include "support/SlotFixture.h"

namespace {

using slots::shows;

class SkillSlot : public slots::SlotTest {
 protected:
  // The base fixture is set up first, then the one skill that the tests treat as learned is added
  // with its icon.
  void SetUp() override {
    SlotTest::SetUp();
    slots::learn(120300, "200100010005004");
  }
};

TEST_F(SkillSlot, TheIconIsClippedToTheBackgroundBetweenItAndTheFrontFrame) {
  // With neither a window nor picture data the slot falls back on its default pictures and size,
  // which the checks below pin down.
  ZrSkillSetNode* s = ZrSkillSetNode::create(nullptr, nullptr);
  scene()->addChild(s);
  engine::ClippingNode* clipping = s->getClipping();
  ASSERT_NE(clipping, nullptr);
  EXPECT_EQ(clipping->getLocalZOrder(), 1);
  EXPECT_FLOAT_EQ(clipping->getAlphaThreshold(), 0.5f);
  EXPECT_FALSE(clipping->isInverted());
  EXPECT_TRUE(shows(static_cast<engine::Sprite*>(clipping->getStencil()), "200200010006103"));
  EXPECT_EQ(s->getIcon()->getParent(), clipping);
  EXPECT_TRUE(shows(s->getIcon(), "200200010006103")) << "blank: the background";
  // Each child but the clipping node is noted as its order and whether it shows the front frame's
  // picture. Comparing whole vectors also fixes their number and sequence: one at 0 and one at 2,
  // which leaves order 1 to the clipped icon.
  std::vector<std::pair<int, bool>> layers;
  for (engine::Node* child : s->getChildren())
    if (child != clipping)
      layers.emplace_back(child->getLocalZOrder(),
                          shows(static_cast<engine::Sprite*>(child), "200200010005192"));
  EXPECT_EQ(layers, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}))
      << "the background under, the front frame over";
  // The rectangle is 76 square and centred on the node's origin, since -38 + 76 = 38. The same 76
  // is the default target size in the scale cases.
  EXPECT_EQ(s->m_ItemRect, engine::Rect(-38, -38, 76, 76));
}

// Every icon is shown at the target size whatever its own; an icon the
// index lacks has no size, and keeps scale 1.
TEST_F(SkillSlot, SkillsShowAtTheTargetSize) {
  // The cases below keep a pointer to this data, so it has to outlive the loop.
  SkillItemPicData set;
  set.fScaleX = 48;
  set.fScaleY = 48;
  // The scale is the target size over the icon's own: 76 / 40 = 1.9 and 48 / 40 = 1.2 for the
  // learned icon, 48 / 32 = 1.5 for the smaller unknown one. A skill that was not learned still
  // keeps its id in the slot and changes only the picture.
  const struct {
    const char* what;
    uint32_t skill;
    const SkillItemPicData* pictures;
    const char* icon;
    float scale;
  } cases[] = {
      {"learned, default size", 120300, nullptr, "200100010005004", 76.0f / 40},
      {"learned, 48 x 48", 120300, &set, "200100010005004", 48.0f / 40},
      {"not learned, 48 x 48", 990000, &set, slots::kUnknown, 48.0f / 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZrSkillSetNode* s = ZrSkillSetNode::create(nullptr, c.pictures);
    scene()->addChild(s);
    s->initWithSkillItem(c.skill);
    EXPECT_EQ(s->GetSkillID(), c.skill);
    EXPECT_EQ(s->GetCurItemData().eGoodsType, GoodsType_Skill);
    EXPECT_TRUE(shows(s->getIcon(), c.icon));
    EXPECT_FLOAT_EQ(s->getIcon()->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(s->getIcon()->getScaleY(), c.scale);
  }
  // Both the background and the skill's icon are names the index lacks, so no size can come from
  // either picture. The width stays 0, and the scale must stay 1 instead of coming from a division
  // by it.
  SkillItemPicData missing;
  missing.strBlockPic = "404404404404000";
  slots::learn(700, "404404404404404");
  ZrSkillSetNode* bare = ZrSkillSetNode::create(nullptr, &missing);
  scene()->addChild(bare);
  bare->initWithSkillItem(700);
  EXPECT_EQ(bare->getIcon()->getCustomSize().width, 0);
  EXPECT_FLOAT_EQ(bare->getIcon()->getScaleX(), 1);
}

TEST_F(SkillSlot, ASlotEmptiedBySkillZeroIsNotDragged) {
  ZrLayer* window = makeWindow("W", engine::Rect(100, 100, 200, 200));
  run("Recorders('OnSkill')");
  window->SetCanTake(true);
  window->SetLuaSkillEvent("OnSkill");
  ZrSkillSetNode* s = ZrSkillSetNode::create(window, nullptr);
  s->setPosition(100, 100);
  window->getMainFrame()->addChild(s);
  // The slot is filled before it is emptied, so the test covers the clearing of a held skill and
  // not just a slot that never had one.
  s->initWithSkillItem(120300);
  s->initWithSkillItem(0);
  EXPECT_TRUE(s->GetCurItemData().isEmpty());
  EXPECT_TRUE(shows(s->getIcon(), "200200010006103"));
  input()->touchBegan(1, engine::Vec2(200, 200));
  input()->touchMoved(1, engine::Vec2(220, 220));
  input()->touchEnded(1, engine::Vec2(220, 220));
  EXPECT_EQ(calls(), std::vector<std::string>{});
  // The same drag with the skill back in the slot must be reported. Without this half the empty
  // list above would also pass if the window, the event or the touch point were set up wrongly.
  s->initWithSkillItem(120300);
  input()->touchBegan(2, engine::Vec2(200, 200));
  input()->touchMoved(2, engine::Vec2(220, 220));
  input()->touchEnded(2, engine::Vec2(220, 220));
  ASSERT_EQ(calls().size(), 1u) << "a skill is dragged";
}

}  // namespace
