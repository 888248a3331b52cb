// The check box over package pictures, driven by touches: what a release
// toggles, what reaches Lua by check type, and its five looks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrSprite.h"
#include "support/ControlPictures.h"

using engine::Size;
using engine::Vec2;
using engine::ui::CheckBox;

namespace {

using ZrCheckBoxes = controls::ControlTest;

// The box's parent: a plain widget, or one that clips what its descendants
// may be touched at to its own rectangle.
class Frame : public engine::ui::Widget {
 public:
  bool isClippingEnabled() const override { return clips; }
  bool clips = false;
};
using controls::frameOf;
using controls::look;

// The third and fifth pictures give no sprite frame, yet the box must still be made with all five
// renderers, so one missing picture costs a look and not the control.
TEST_F(ZrCheckBoxes, FivePackageLooksInTheEnginesOrderAndAnIdTheIndexLacksLeavesItsLookEmpty) {
  ZrCheckBox* box = ZrCheckBox::create(look(0), look(1), controls::kUnknown, look(3), "");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetNodeType(), NT_CheckBtn);
  EXPECT_EQ(box->getContentSize(), Size(20, 20)) << "the background's size";
  engine::Sprite* renderers[] = {box->getRendererBackground(), box->getRendererBackgroundSelected(),
                                 box->getRendererFrontCross(), box->getRendererBackgroundDisabled(),
                                 box->getRendererFrontCrossDisabled()};
  const engine::SpriteFrame* frames[] = {frameOf(look(0)), frameOf(look(1)), nullptr,
                                         frameOf(look(3)), nullptr};
  // The looks are protected children. Their order is compared as well as the getters, since all
  // five share one z order and one tag, and neither of those would show a swapped pair.
  ASSERT_EQ(box->getProtectedChildren().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(box->getProtectedChildren()[i], renderers[i]);
    // The getters return the engine's sprite type, so the cast is what proves that the box put its
    // own kind of sprite in each place.
    EXPECT_NE(dynamic_cast<ZrSprite*>(renderers[i]), nullptr);
    EXPECT_EQ(renderers[i]->getLocalZOrder(), -1);
    EXPECT_EQ(renderers[i]->getTag(), -1);
    EXPECT_EQ(renderers[i]->getSpriteFrame(), frames[i]);
    if (!frames[i]) {
      EXPECT_EQ(renderers[i]->getTexture(), nullptr);
    }
  }

  box->loadTextureBackGroundSelected(nullptr);
  EXPECT_EQ(box->getRendererBackgroundSelected()->getTexture(), nullptr) << "one look emptied";
}

TEST_F(ZrCheckBoxes, AReleaseThatStillHitsWhereTheTouchBeganTogglesAndTellsLuaByType) {
  // Makes the Lua function Check, whose calls are read back through calls() as text such as
  // Check(handle,1).
  run("Recorders('Check')");
  struct Case {
    const char* what;
    // Name of the Lua function to call on a toggle; empty for none.
    std::string function;
    // 0 sends the new state as 1 or 0, 1 sends the check value whichever way the box went, and 2
    // sends nothing.
    int type;
    // Reaches Lua under type 1 alone. The type 2 case sets 12 too, to show that the value by
    // itself causes no call.
    int value;
    bool selected;
    // Runs once the box is set up and before the press; used to hide or disable the parent.
    std::function<void(Frame* parent)> before;
    std::function<void(ZrCheckBox*)> during;  // between the press and the release
    // Where the finger is lifted. When it differs from the press point, a move to it is sent
    // first.
    Vec2 end;
    bool selectedAfter;
    std::vector<std::string> calls;  // "{box}" stands for the box's handle
    std::vector<std::string> events;
  };
  // Both the box's position and the press point. The box is 20 wide, so a release at (400, 300) is
  // far outside it.
  const Vec2 on(300, 300);
  // Moves box and finger up by 60 together. The release at (300, 360) is on the box again, but the
  // 20-high box no longer covers (300, 300), where the touch began, so the release must not
  // toggle.
  const auto scroll = [](ZrCheckBox* box) {
    box->setPosition(Vec2(300, 360));
    input()->touchMoved(1, Vec2(300, 360));
  };
  const Case cases[] = {
      {"type 0 checks: 1",
       "Check",
       0,
       0,
       false,
       nullptr,
       nullptr,
       on,
       true,
       {"Check({box},1)"},
       {"SELECTED"}},
      {"type 0 unchecks: 0",
       "Check",
       0,
       0,
       true,
       nullptr,
       nullptr,
       on,
       false,
       {"Check({box},0)"},
       {"UNSELECTED"}},
      {"type 1 checks: the value",
       "Check",
       1,
       12,
       false,
       nullptr,
       nullptr,
       on,
       true,
       {"Check({box},12)"},
       {"SELECTED"}},
      {"type 1 unchecks: the value",
       "Check",
       1,
       12,
       true,
       nullptr,
       nullptr,
       on,
       false,
       {"Check({box},12)"},
       {"UNSELECTED"}},
      {"type 2 toggles and calls nothing",
       "Check",
       2,
       12,
       false,
       nullptr,
       nullptr,
       on,
       true,
       {},
       {"SELECTED"}},
      {"no function", "", 0, 0, false, nullptr, nullptr, on, true, {}, {"SELECTED"}},
      {"a release off the box",
       "Check",
       0,
       0,
       false,
       nullptr,
       nullptr,
       Vec2(400, 300),
       false,
       {},
       {}},
      {"a list scrolled the box from under the finger",
       "Check",
       0,
       0,
       false,
       nullptr,
       scroll,
       Vec2(300, 360),
       false,
       {},
       {}},
      {"a hidden ancestor",
       "Check",
       0,
       0,
       false,
       [](Frame* parent) { parent->setVisible(false); },
       nullptr,
       on,
       false,
       {},
       {}},
      {"a disabled ancestor",
       "Check",
       0,
       0,
       false,
       [](Frame* parent) { parent->setEnabled(false); },
       nullptr,
       on,
       false,
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded calls outlive a single case, so they are emptied before the next one is judged.
    clearCalls();
    Frame* parent = engine::create<Frame>();
    scene()->addChild(parent);
    ZrCheckBox* box = ZrCheckBox::create(look(0), look(1), look(2), look(3), look(4));
    box->setPosition(on);
    parent->addChild(box);
    // The starting state is set before the listener is added, so the events hold only what the
    // touch caused.
    box->setSelected(c.selected);
    box->SetLuaClickEvent(c.function);
    box->SetCheckType(c.type);
    box->SetCheckValue(c.value);
    std::vector<std::string> events;
    // Captures a local by reference. That holds because the touch is finished and the box taken
    // out of the scene before the loop body ends.
    box->addEventListener([&events](engine::Ref*, CheckBox::EventType type) {
      events.push_back(type == CheckBox::EventType::SELECTED ? "SELECTED" : "UNSELECTED");
    });
    if (c.before) c.before(parent);
    input()->touchBegan(1, on);
    if (c.during) c.during(box);
    if (c.end != on) input()->touchMoved(1, c.end);
    input()->touchEnded(1, c.end);
    EXPECT_EQ(box->isSelected(), c.selectedAfter);
    std::vector<std::string> expected;
    // Copies each call, because replace edits it in place. The handle differs from box to box and
    // is known only now. Every listed call must contain "{box}": without it find gives npos and
    // replace throws.
    for (std::string call : c.calls)
      expected.push_back(call.replace(call.find("{box}"), 5, handle(box)));
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(events, c.events);
    // The next case puts its box at the same spot, so this one has to leave the scene or it could
    // take that touch.
    parent->removeFromParent();
  }
}

// Both the Lua function and the listener are set before the state changes, so silence on both
// sides means that setSelected tells nobody, and not that nobody was there to hear.
TEST_F(ZrCheckBoxes, ASetFromCodeShowsTheCrossAndTellsNobody) {
  run("Recorders('Check')");
  ZrCheckBox* box = ZrCheckBox::create(look(0), look(1), look(2), look(3), look(4));
  box->SetLuaClickEvent("Check");
  bool told = false;
  box->addEventListener([&told](engine::Ref*, CheckBox::EventType) { told = true; });
  scene()->addChild(box);
  box->setSelected(true);
  // The cross follows the state at once; no frame is run between the set and the check.
  EXPECT_TRUE(box->getRendererFrontCross()->isVisible());
  box->setSelected(false);
  EXPECT_FALSE(box->getRendererFrontCross()->isVisible());
  EXPECT_FALSE(told);
  EXPECT_EQ(calls(), std::vector<std::string>{});
}

}  // namespace
