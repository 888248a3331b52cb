// The base window as the player drives it: touches through the engine's
// touch input, frames through tick, and what reaches Lua (the recorder of
// Script/Recorder.lua) and what happens to the window and its slots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Base/ClientClock.h"
#include "Framework/ClientUpdate.h"
#include "Role/Role.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/TouchText.h"
#include "ZrExtend/ZrGroupBtnUI.h"
#include "ZrExtend/ZrLayer.h"
#include "ZrExtend/ZrSkillSetNode.h"
#include "support/FakeWidgets.h"
#include "support/UiTest.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The window of every scenario: its main frame covers (100, 100) to
// (300, 300). Slots sit on the frame: `full` (an item) around (190, 150),
// `empty` around (120, 150), each answering hits within 32 pixels.
struct Bench {
  ZrLayer* window = nullptr;
  ItemNode* full = nullptr;
  ItemNode* empty = nullptr;
  ItemNode* ghost = nullptr;  // captured by a Look step
  // The full slot and its drag ghost point at this record instead of owning a copy, so the Bench
  // must outlive their use of it.
  tagStallGoodsInfo record{.n64_Serial = 7, .typeID = 1001};
};

// One action of a scenario: a touch event at a point, a frame lasting dt seconds, or a look at the
// state between two events. Fields that a kind does not use keep a neutral value.
struct Step {
  enum Kind { Began, Moved, Ended, Cancelled, Tick, Look } kind;
  Vec2 at;
  float dt = 0;
  std::function<void(Bench&)> look;
};

Step began(float x, float y) { return {Step::Began, Vec2(x, y), 0, nullptr}; }
Step moved(float x, float y) { return {Step::Moved, Vec2(x, y), 0, nullptr}; }
Step ended(float x, float y) { return {Step::Ended, Vec2(x, y), 0, nullptr}; }
Step cancelled(float x, float y) { return {Step::Cancelled, Vec2(x, y), 0, nullptr}; }
Step wait(float dt) { return {Step::Tick, Vec2(), dt, nullptr}; }
// A Look step is called without a null check, so it must always carry a function.
Step look(std::function<void(Bench&)> f) { return {Step::Look, Vec2(), 0, std::move(f)}; }

// The ghost is a direct child of the window at order 9999, while the bench's slots are children of
// the main frame and are not found here. The type is tested before the cast. Null means that no
// item drag is showing.
ItemNode* ghostOf(ZrLayer* window) {
  for (engine::Node* child : window->getChildren())
    if (child->getLocalZOrder() == 9999 && child->GetNodeType() == NT_ItemNode)
      return static_cast<ItemNode*>(child);
  return nullptr;
}

// setup runs after the bench is built and the item is in place, and check runs while the window
// can still be read; either may be null. The calls must match completely and in order, so an empty
// list asserts that nothing reached Lua.
struct Scenario {
  const char* name;
  std::function<void(Bench&)> setup;
  std::vector<Step> steps;
  // "{full}", "{empty}" and "{ghost}" stand for those slots' handles.
  std::vector<std::string> calls;
  std::function<void(Bench&)> check;
};

class Windows : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    run("Recorders('OnClick', 'OnClose', 'OnAccept', 'SlotClick', 'SlotDouble')");
  }

  // Slot positions are relative to the main frame, whose corner is at (100, 100): (90, 50) becomes
  // (190, 150) and (20, 50) becomes (120, 150). The item is not set here, because the Bench is
  // returned by value and the address of its record has to be the caller's.
  Bench build() {
    Bench b;
    b.window = makeWindow("W", Rect(100, 100, 200, 200));
    b.window->SetLayerLClickEvent("OnClick");
    engine::Node* frame = b.window->getMainFrame();
    b.full = ItemNode::create(b.window, nullptr);
    b.full->setPosition(90, 50);
    b.full->m_iBoxID = 2;
    b.full->_EnableTake = true;
    b.full->m_strSingleClickLua = "SlotClick";
    b.full->m_strDoubleClickLua = "SlotDouble";
    frame->addChild(b.full);
    b.empty = ItemNode::create(b.window, nullptr);
    b.empty->setPosition(20, 50);
    b.empty->m_iBoxID = 1;
    // The empty slot allows taking too, so a drag that fails from it fails for want of an item.
    b.empty->_EnableTake = true;
    frame->addChild(b.empty);
    return b;
  }

  // handle() is asked just for marks that occur in the text, so a scenario that never captures a
  // ghost can leave it null. Each replacement removes one mark, and the search ends when none is
  // left.
  std::string expand(std::string text, const Bench& b) {
    const std::pair<const char*, const engine::Ref*> marks[] = {
        {"{full}", b.full}, {"{empty}", b.empty}, {"{ghost}", b.ghost}};
    for (const auto& [mark, object] : marks)
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, std::string(mark).size(), handle(object));
    return text;
  }

  void play(const Scenario& s) {
    SCOPED_TRACE(s.name);
    clearCalls();
    Bench b = build();
    // The record is passed by address, so this waits until b is in its final place.
    b.full->initWithItem(&b.record, false);
    if (s.setup) s.setup(b);
    for (const Step& step : s.steps) {
      switch (step.kind) {
        case Step::Began:
          input()->touchBegan(1, step.at);
          break;
        case Step::Moved:
          input()->touchMoved(1, step.at);
          break;
        case Step::Ended:
          input()->touchEnded(1, step.at);
          break;
        case Step::Cancelled:
          input()->touchCancelled(1, step.at);
          break;
        case Step::Tick:
          tick(step.dt);
          break;
        case Step::Look:
          step.look(b);
          break;
      }
    }
    std::vector<std::string> expected;
    // Marks are expanded after the steps, since the ghost is not known until a Look step has
    // captured it.
    for (const std::string& call : s.calls) expected.push_back(expand(call, b));
    EXPECT_EQ(calls(), expected);
    if (s.check) s.check(b);
    // A scenario may already have closed the window. With no frame run since then, the autorelease
    // pool still holds it and this call has nothing left to remove.
    b.window->removeFromParent();
    // The frame empties the pool while b.record still exists, and moves time on before the next
    // scenario.
    tick(1);
  }
};

// Looks at the direct parent alone, which is enough for windows and dialogs that are removed from
// their parent when closed.
bool inScene(ZrLayer* window) { return window->getParent() != nullptr; }

TEST_F(Windows, TouchScenarios) {
  // (350, 350) is inside this hole and outside the main frame, while (50, 50) is outside both.
  auto penetrate = [](Bench& b) {
    b.window->SetPenetrateArea(Vec2(300, 300), engine::Size(100, 100));
  };
  // Presses on the full slot, starts the drag with a move of 10 pixels and carries the ghost to
  // (x, y). The finger stays down, so each scenario chooses between a release and a cancel.
  auto dragTo = [](float x, float y) {
    return std::vector<Step>{began(190, 150), moved(200, 160), moved(x, y)};
  };
  // A tap allows 25 pixels on each axis: 150 to 175 passes, 150 to 176 does not. The delayed click
  // uses the point of release: 140 is 50 pixels from the full slot and nearer the empty one, but
  // 160 is 30 from the full slot, within its 32. In the window drag the finger goes from (150,
  // 250) to (190, 300), a shift of (40, 50), which takes the frame from (100, 100) to (140, 150).
  const Scenario scenarios[] = {
      {"a mask claims a touch outside its hole and its end does nothing",
       penetrate,
       {began(50, 50), moved(60, 60), ended(150, 150)},
       {},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"a touch in the hole calls the click function and is not claimed",
       penetrate,
       {began(350, 350), ended(350, 350)},
       {"OnClick()"},
       nullptr},
      {"with touch-hide a touch in the hole calls the close function",
       [&](Bench& b) {
         penetrate(b);
         // With touch-hide on, the touch in the hole leads to the close function instead of the
         // click function.
         b.window->SetTouchHide(true);
         b.window->SetCloseLua("OnClose");
       },
       {began(350, 350), ended(350, 350)},
       {"OnClose()"},
       nullptr},
      {"a window whose only dialog is hidden ignores touches",
       [](Bench& b) {
         ZrLayer* dialog = ZrLayer::create(false);
         // The touch at (150, 250) would otherwise be a click on the frame, so the silence comes
         // from the hidden dialog.
         dialog->setVisible(false);
         b.window->addAskLayer(dialog, 1, 1);
       },
       {began(150, 250), ended(150, 250)},
       {},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"a release 25 pixels away on both axes is a tap",
       nullptr,
       {began(150, 250), ended(175, 275)},
       {"OnClick()"},
       nullptr},
      {"26 pixels on one axis is no tap", nullptr, {began(150, 250), ended(176, 250)}, {}, nullptr},
      {"a tap on a slot with an item shows its tip, calls its click function and ends there",
       nullptr,
       {began(190, 150), ended(190, 150)},
       {"ItemTipTab.ShowTip({full},0,0)", "SlotClick({full})"},
       nullptr},
      {"a slot refusing touches ends the routing without any call",
       [](Bench& b) { b.full->_EnableTouch = false; },
       {began(190, 150), ended(190, 150)},
       {},
       nullptr},
      {"a tap on an empty needed-item slot opens the temporary bag",
       [](Bench& b) {
         // The two needs return as arguments of the call: item 3 and bind 0.
         b.empty->m_iNeedItem = 3;
         b.empty->m_iNeedBind = 0;
       },
       {began(120, 150), ended(120, 150)},
       {"TempBag.ShowTempBag({empty},3,0)"},
       nullptr},
      {"with double clicks on, one tap clicks after the double-click time where it ended",
       [](Bench& b) { b.window->SetHasDouble(); },
       {began(140, 150), ended(160, 150), wait(0.3f),
        look([this](Bench&) { EXPECT_EQ(calls(), std::vector<std::string>{}); }), wait(0.1f)},
       {"ItemTipTab.ShowTip({full},0,0)", "SlotClick({full})"},
       nullptr},
      {"the tuning table's double-click time is the windows' too",
       [](Bench& b) {
         b.window->SetHasDouble();
         // This value is global to all windows. The click must be absent after 0.1 seconds and
         // present after 0.25, and the scenario's check puts the default back so that later ones
         // are not timed by 0.2.
         Role::gDoubleClickTime = 0.2f;
       },
       {began(140, 150), ended(160, 150), wait(0.1f),
        look([this](Bench&) { EXPECT_EQ(calls(), std::vector<std::string>{}); }), wait(0.15f)},
       {"ItemTipTab.ShowTip({full},0,0)", "SlotClick({full})"},
       [](Bench&) { Role::gDoubleClickTime = kDefaultDoubleClickTime; }},
      {"two taps within the double-click time double-click once and never single-click",
       [](Bench& b) { b.window->SetHasDouble(); },
       {began(190, 150), ended(190, 150), wait(0.2f), began(190, 150), ended(190, 150), wait(1.0f)},
       {"SlotDouble({full})"},
       nullptr},
      {"moves below a pixel start no drag",
       [](Bench& b) { b.window->SetCanTake(true); },
       {began(190, 150), moved(190.5f, 150.5f), moved(191.0f, 150.9f),
        look([](Bench& b) { EXPECT_EQ(ghostOf(b.window), nullptr); }), cancelled(191, 151)},
       {},
       [](Bench& b) { EXPECT_TRUE(b.full->isVisible()); }},
      {"the drag is tried once per touch: from an empty slot over a full one drags nothing",
       [](Bench& b) {
         // The move to (150, 150) uses up this touch's one attempt on the empty slot, so passing
         // over the full slot later starts nothing. The release is 70 pixels from the press and
         // therefore no tap either.
         b.window->SetCanTake(true);
         b.window->SetLuaAcceptEvent("OnAccept");
       },
       {began(120, 150), moved(150, 150), moved(190, 150),
        look([](Bench& b) { EXPECT_EQ(ghostOf(b.window), nullptr); }), ended(190, 150)},
       {},
       [](Bench& b) { EXPECT_TRUE(b.full->isVisible()); }},
      {"a drop shows the source again and calls the accept function with the release point",
       [](Bench& b) {
         b.window->SetCanTake(true);
         b.window->SetLuaAcceptEvent("OnAccept");
       },
       [&] {
         // The fractions show the rounding: Lua receives 500 and 40, while GetTouchPoint keeps
         // (500.7, 40.2).
         std::vector<Step> steps = dragTo(500.7f, 40.2f);
         steps.push_back(look([](Bench& b) {
           // Captured during the drag, because after the drop the window no longer has the ghost
           // and its handle could not be worked out.
           b.ghost = ghostOf(b.window);
           // A failed ASSERT leaves this lambda but not play(), so the remaining steps still run.
           ASSERT_NE(b.ghost, nullptr);
           EXPECT_FALSE(b.full->isVisible());
           // The ghost shows the same record by pointer, not a copy of it.
           EXPECT_EQ(b.ghost->GetCurItemData(), &b.record);
           EXPECT_EQ(b.ghost->m_iBoxID, 2);
           // The ghost's own origin sits exactly under the finger.
           EXPECT_EQ(b.ghost->convertToWorldSpace(Vec2()), Vec2(500.7f, 40.2f));
         }));
         steps.push_back(ended(500.7f, 40.2f));
         return steps;
       }(),
       {"OnAccept({ghost},500,40)"},
       [](Bench& b) {
         EXPECT_TRUE(b.full->isVisible());
         EXPECT_EQ(ghostOf(b.window), nullptr);
         EXPECT_EQ(CppLua::getInstance()->GetTouchPoint(), Vec2(500.7f, 40.2f));
       }},
      {"without an accept function the drag just ends",
       [](Bench& b) { b.window->SetCanTake(true); },
       [&] {
         std::vector<Step> steps = dragTo(250, 250);
         steps.push_back(ended(250, 250));
         return steps;
       }(),
       {},
       [](Bench& b) {
         EXPECT_TRUE(b.full->isVisible());
         EXPECT_EQ(ghostOf(b.window), nullptr);
       }},
      {"a cancelled drag leaves no ghost, and the next tap is a plain click",
       [](Bench& b) {
         // The accept function is set so that a drop wrongly reported by the cancel would appear
         // among the calls.
         b.window->SetCanTake(true);
         b.window->SetLuaAcceptEvent("OnAccept");
       },
       [&] {
         std::vector<Step> steps = dragTo(250, 250);
         steps.push_back(cancelled(250, 250));
         steps.push_back(look([](Bench& b) {
           EXPECT_EQ(ghostOf(b.window), nullptr);
           EXPECT_TRUE(b.full->isVisible());
         }));
         // A fresh touch away from both slots must count as a plain click, which proves that no
         // drag state survived the cancel.
         steps.push_back(began(150, 250));
         steps.push_back(ended(150, 250));
         return steps;
       }(),
       {"OnClick()"},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"an outside touch closes an auto-close window even when lifted inside",
       nullptr,
       {began(50, 50), ended(150, 250)},
       {},
       [&](Bench& b) {
         EXPECT_FALSE(inScene(b.window));
         EXPECT_EQ(world.deleted, std::vector<std::string>{"W left"});
         // Emptied so that this entry is not taken for the result of a later scenario.
         world.deleted.clear();
       }},
      {"with a close function the outside touch calls it instead",
       [](Bench& b) { b.window->SetCloseLua("OnClose"); },
       {began(50, 50), ended(50, 50)},
       {"OnClose()"},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"an outside touch never closes a draggable window",
       [](Bench& b) { b.window->SetTouchMove(); },
       {began(50, 50), ended(50, 50)},
       {},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"nor a constant window",
       [](Bench& b) { b.window->SetConstLayer(1); },
       {began(50, 50), ended(50, 50)},
       {},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"nor one whose auto-close was switched off",
       [](Bench& b) { b.window->SetAutoClose(true); },
       {began(50, 50), ended(50, 50)},
       {},
       [](Bench& b) { EXPECT_TRUE(inScene(b.window)); }},
      {"a draggable window follows the finger from where its frame was",
       [](Bench& b) { b.window->SetTouchMove(); },
       {began(150, 250), moved(160, 270), moved(190, 300), ended(190, 300)},
       {},
       [](Bench& b) { EXPECT_EQ(b.window->getMainFrame()->getPosition(), Vec2(140, 150)); }},
  };
  // The scenarios share one fixture and run in the order listed, so one that changes global state
  // has to restore it in its check.
  for (const Scenario& s : scenarios) play(s);
}

// A dialog takes its window's touches: the engine offers them to the
// dialog first, and a dialog claims (and swallows) its own misses too.
TEST_F(Windows, ADialogTakesTheTouchesOfItsWindowAndSwallowsItsOwnMisses) {
  ZrLayer* window = makeWindow("W", Rect(100, 100, 200, 200));
  window->SetLayerLClickEvent("OnClick");
  ZrLayer* dialog = ZrLayer::create(false);
  engine::Node* frame = engine::Node::create();
  // The dialog's frame covers (150, 150) to (200, 200), inside the window's own frame.
  frame->setContentSize(engine::Size(50, 50));
  frame->setPosition(150, 150);
  dialog->addChild(frame);
  dialog->setMainFrame(frame);
  dialog->SetLayerLClickEvent("SlotClick");
  dialog->SetAutoClose(false);
  window->addAskLayer(dialog, 1, 1);
  input()->tap(1, Vec2(160, 160));
  // (120, 120) is on the window's frame but off the dialog's. Without the dialog it would give
  // OnClick; here it gives no call at all.
  input()->tap(2, Vec2(120, 120));
  EXPECT_EQ(calls(), std::vector<std::string>{"SlotClick()"});
  EXPECT_TRUE(inScene(window));
  EXPECT_TRUE(inScene(dialog));
  dialog->removeFromParent();
  // Once the frame has let the removed dialog go, the window's list must hold no pointer to it.
  tick(0);
  EXPECT_TRUE(window->GetVecAskLayer().empty());
}

TEST_F(Windows, ADestroyedWindowLetsItsDialogsOutliveItSafely) {
  ZrLayer* window = makeWindow("W", Rect(100, 100, 200, 200));
  ZrLayer* dialog = ZrLayer::create(false);
  window->addAskLayer(dialog, 1, 1);
  // Empties the autorelease pool, so that the extra reference taken next is what keeps the dialog
  // alive after its window.
  tick(0);
  dialog->retain();
  window->removeFromParent();
  tick(0);
  // The dialog's link to its window has to be cleared, or it would point at a destroyed object.
  EXPECT_EQ(dialog->GetParentLayer(), nullptr);
  dialog->release();
}

TEST_F(Windows, TouchNodesCountAsTheWindowAndButtonGroupsHideOnOutsideTouches) {
  ZrLayer* window = makeWindow("W", Rect(100, 100, 200, 200));
  window->SetLayerLClickEvent("OnClick");
  engine::Node* tab = engine::Node::create();
  tab->setContentSize(engine::Size(40, 40));
  tab->setPosition(400, 100);
  window->addChild(tab);
  // The tab covers (400, 100) to (440, 140), outside the main frame. Being a touch node makes a
  // tap there a click on the window and not an outside touch.
  window->AddTouchNode(tab);
  // Groups of one button without pictures: frames of 60 x 60 centred on
  // the groups, (400, 100) to (460, 160) and (0, 0) to (60, 60).
  ZrGroupBtnUI* inside = ZrGroupBtnUI::create(0, 0);
  ZrGroupBtnUI* elsewhere = ZrGroupBtnUI::create(0, 0);
  for (ZrGroupBtnUI* group : {inside, elsewhere}) {
    // A button without pictures adds no size, so the margins alone make the frame: 2 * 30 = 60 on
    // each side.
    group->SetMenuPic("", "", "", "", 30, 30);
    group->AddBtn("", 1);
    window->addChild(group);
    window->AddGroupBtnUI(group);
    group->Open();
  }
  // The groups are moved after Open(), because Open() sets a position of its own.
  inside->setPosition(430, 130);
  elsewhere->setPosition(30, 30);
  // (410, 110) lies on the tab and within the first group's frame, but outside the second's, so
  // one tap shows both outcomes.
  input()->tap(1, Vec2(410, 110));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnClick()"});
  EXPECT_TRUE(inside->isVisible());
  EXPECT_FALSE(elsewhere->isVisible());
}

TEST_F(Windows, AClickGoesToTheFirstVisibleRichTextThatTakesItBeforeTheWindow) {
  ZrLayer* window = makeWindow("W", Rect(100, 100, 200, 200));
  window->SetLayerLClickEvent("OnClick");
  // Each text holds one item-tip link over (145, 145); the serial names it.
  auto text = [&](const std::string& type, int serial) {
    MultiText* rich = MultiText::create(engine::Color3B(255, 255, 255), 20, 200);
    rich->setString("<*TouchText;Name=Tip;Type=" + type +
                    ";ItemID=9;DataValue=" + std::to_string(serial) + "|0;>");
    rich->setPosition(140, 140);
    window->addChild(rich);
    // Texts are registered in the order they are made, and that is the order in which they are
    // offered the click.
    window->AddMultiText(rich);
    return rich;
  };
  // The four texts overlap. The first would take the click but is hidden, the second is visible
  // but its type 0 link lets the click pass, and the third takes it, so the fourth is never asked.
  MultiText* hidden = text("4", 1);
  hidden->setVisible(false);
  MultiText* passes = text("0", 2);
  MultiText* takes = text("4", 3);
  text("4", 4);
  input()->tap(1, Vec2(145, 145));
  EXPECT_EQ(calls(), std::vector<std::string>{"ItemTipTab2.CreateTip(Show_3," +
                                              handle(takes->GetTouchTexts()[0]) + ")"});
  clearCalls();
  for (MultiText* rich : {passes, takes}) rich->setString("");
  for (MultiText* rich : {hidden, passes, takes}) rich->setVisible(false);
  // The fourth text was not kept in a variable, so it is reached as the last one registered. It
  // stays visible but has no link, and the click falls through to the window.
  window->GetMultiText().back()->setString("no link");
  input()->tap(2, Vec2(145, 145));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnClick()"});
}

TEST_F(Windows, ASkillSlotDragsAGhostOfItsSkillWhileTheSlotStaysShown) {
  ZrLayer* window = makeWindow("W", Rect(100, 100, 200, 200));
  run("Recorders('OnSkill')");
  window->SetCanTake(true);
  window->SetLuaSkillEvent("OnSkill");
  ZrSkillSetNode* slot = ZrSkillSetNode::create(window, nullptr);
  // Relative to the frame this is (250, 250) in the scene, and the blank slot below is at (150,
  // 150).
  slot->setPosition(150, 150);
  slot->m_iBoxID = 4;
  slot->initWithSkillItem(120300);
  window->getMainFrame()->addChild(slot);
  ZrSkillSetNode* blank = ZrSkillSetNode::create(window, nullptr);
  blank->setPosition(50, 50);
  window->getMainFrame()->addChild(blank);
  input()->touchBegan(1, Vec2(250, 250));
  input()->touchMoved(1, Vec2(260, 260));
  ZrSkillSetNode* ghost = nullptr;
  // Both slots are children of the main frame, so a skill node found directly under the window is
  // the ghost.
  for (engine::Node* child : window->getChildren())
    if (child->GetNodeType() == NT_ZrSkillSetNode) ghost = static_cast<ZrSkillSetNode*>(child);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->GetSkillID(), 120300u);
  EXPECT_EQ(ghost->m_iBoxID, 4);
  // Unlike an item slot, a skill slot stays visible while its ghost is dragged.
  EXPECT_TRUE(slot->isVisible());
  // The handle text is taken before the release, which ends the drag and may free the ghost.
  const std::string ghostHandle = handle(ghost);
  input()->touchEnded(1, Vec2(10, 20));
  EXPECT_EQ(calls(), std::vector<std::string>{"OnSkill(" + ghostHandle + ",10,20)"});
  // A blank skill slot drags nothing.
  clearCalls();
  input()->touchBegan(2, Vec2(150, 150));
  input()->touchMoved(2, Vec2(170, 170));
  input()->touchEnded(2, Vec2(170, 170));
  EXPECT_EQ(calls(), std::vector<std::string>{});
}

// The pump's clock, which the cooldown end times use, not the engine's.
TEST_F(Windows, ASlotsStampAndCooldownReadTheClientClock) {
  ClientUpdate::getInstance()->init();
  tick(2.0f);
  // Pushes the engine's clock 100 seconds ahead without a frame, so a stamp read from it would
  // differ from now by 100000.
  engine::Clock::setMillis(engine::Clock::millis() + 100000);
  const int64_t now = getCurSysTime();
  Bench b = build();
  b.full->initWithItem(&b.record, false);
  EXPECT_EQ(b.full->m_iAddItemInfoTime, now);
  // The end time is in milliseconds on the client clock. It is 1000 ahead at first; after the
  // frame of 1.5 seconds below, the same end time has passed and the call must clear the cooldown.
  b.full->RunItemCD(0, static_cast<int>(now + 1000));
  EXPECT_TRUE(b.full->m_bInCD) << "a second to go";
  tick(1.5f);
  b.full->RunItemCD(0, static_cast<int>(now + 1000));
  EXPECT_FALSE(b.full->m_bInCD) << "over half a second ago";
}

}  // namespace
