// The check box: five renderers, the toggle on a release while highlighted
// with its event, the silent set from code, and the looks of each state.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/ui/CheckBox.h"

using namespace engine;
using namespace controls;

namespace {

// Drives a check box with touches and with setSelected, then compares its state, its event log and
// the nodes the next frame draws. SetUp enters the pictures by name in the sprite frame cache
// before makeBox asks for them. The touch listener and the check box listener append to one Log,
// so a test sees the order between them as well as the events. That Log is held by pointer and has
// to outlive the touches sent to the box.
class CheckBoxes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* name : {"box", "box pressed", "cross", "box off", "cross off"})
      addFrame(name, 30, 30);
  }
  ui::CheckBox* makeBox(Log* events) {
    ui::CheckBox* box =
        ui::CheckBox::create("box", "box pressed", "cross", "box off", "cross off", kFrame);
    box->setPosition(Vec2(300, 300));
    scene()->addChild(box);
    logTouchEvents(box, events);
    box->addEventListener([events](Ref*, ui::CheckBox::EventType type) {
      events->push_back(type == ui::CheckBox::EventType::SELECTED ? "SELECTED" : "UNSELECTED");
    });
    return box;
  }
};

TEST_F(CheckBoxes, FiveRenderersAreProtectedChildrenInTheirOrder) {
  ui::CheckBox* box = ui::CheckBox::create();
  const std::vector<Node*> expected = {
      box->getRendererBackground(), box->getRendererBackgroundSelected(),
      box->getRendererFrontCross(), box->getRendererBackgroundDisabled(),
      box->getRendererFrontCrossDisabled()};
  // The comparison is by pointer and position, so reordering the renderers fails here even when
  // all five exist.
  EXPECT_EQ(box->getProtectedChildren(), expected);
  for (Node* r : expected) {
    EXPECT_EQ(r->getLocalZOrder(), -1);
    EXPECT_EQ(r->getTag(), -1);
  }
  EXPECT_TRUE(box->isTouchEnabled());
  EXPECT_FALSE(box->isSelected());
}

struct ToggleCase {
  const char* name;
  bool selectedBefore;
  Vec2 releaseAt;  // after a press at (300, 300)
  bool cancelled;
  bool selectedAfter;
  Log events;
};

TEST_F(CheckBoxes, AReleaseWhileHighlightedTogglesTheBoxAndTellsItsListener) {
  // The box is 30 points wide, so from a press at 300 a release at x 305 is still on it and one at
  // 400 is off. Off the box the widget reports CANCELED in place of ENDED, and the selection stays
  // as it was.
  const ToggleCase cases[] = {
      {"check", false, Vec2(305, 300), false, true, {"BEGAN", "MOVED", "ENDED", "SELECTED"}},
      {"uncheck", true, Vec2(305, 300), false, false, {"BEGAN", "MOVED", "ENDED", "UNSELECTED"}},
      {"release off the box", false, Vec2(400, 300), false, false, {"BEGAN", "MOVED", "CANCELED"}},
      {"cancelled", true, Vec2(305, 300), true, true, {"BEGAN", "MOVED", "CANCELED"}},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log events;
    ui::CheckBox* box = makeBox(&events);
    // Silent, so the log of each row still starts with BEGAN.
    box->setSelected(c.selectedBefore);
    input()->touchBegan(1, Vec2(300, 300));
    input()->touchMoved(1, c.releaseAt);
    if (c.cancelled)
      input()->touchCancelled(1, c.releaseAt);
    else
      input()->touchEnded(1, c.releaseAt);
    EXPECT_EQ(box->isSelected(), c.selectedAfter);
    // The cross is shown or hidden together with the selection, so both are checked against the
    // same value.
    EXPECT_EQ(box->getRendererFrontCross()->isVisible(), c.selectedAfter);
    EXPECT_EQ(events, c.events);
    // Takes the box out before the next row puts another at the same place, where both could meet
    // the touch.
    box->removeFromParent();
  }
}

TEST_F(CheckBoxes, SettingTheSelectionFromCodeFiresNothing) {
  Log events;
  ui::CheckBox* box = makeBox(&events);
  box->setSelected(true);
  EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
  box->setSelected(false);
  EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
  EXPECT_TRUE(events.empty());
}

TEST_F(CheckBoxes, EachStateDrawsItsLooks) {
  Log events;
  ui::CheckBox* box = makeBox(&events);
  box->setSelected(true);
  tick(0);
  // Two of the five renderers draw: the state picks one background and, when selected, one cross.
  EXPECT_EQ(drawnNodes(),
            (std::vector<const Node*>{box->getRendererBackground(), box->getRendererFrontCross()}));
  input()->touchBegan(1, Vec2(300, 300));
  tick(0);
  EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{box->getRendererBackgroundSelected(),
                                                    box->getRendererFrontCross()}));
  // Cancelling ends the highlight without toggling, so the box is still selected when it is
  // disabled and the disabled cross is expected.
  input()->touchCancelled(1, Vec2(300, 300));
  box->setEnabled(false);
  tick(0);
  EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{box->getRendererBackgroundDisabled(),
                                                    box->getRendererFrontCrossDisabled()}));
  box->setSelected(false);
  tick(0);
  EXPECT_EQ(drawnNodes(), std::vector<const Node*>{box->getRendererBackgroundDisabled()});
}

TEST_F(CheckBoxes, MissingPicturesLeaveTheirLooksEmptyAndTheSizeFromTheBackground) {
  // Covers both ways to lack a picture: an empty name and a name the cache doesn't hold. Creation
  // still succeeds, and the size is that of the 30 x 30 background.
  ui::CheckBox* box = ui::CheckBox::create("box", "", "no such frame", "", "", kFrame);
  EXPECT_EQ(box->getContentSize(), Size(30, 30));
  EXPECT_EQ(box->getRendererFrontCross()->getTexture(), nullptr);
  box->setPosition(Vec2(300, 300));
  scene()->addChild(box);
  box->setEnabled(false);
  tick(0);
  EXPECT_EQ(drawnNodes(), std::vector<const Node*>{box->getRendererBackground()})
      << "without disabled pictures a disabled box shows its normal looks";
}

}  // namespace
