// Message boxes answered by taps through the engine's touch input, with
// their layout from the store's records as real Lua fills them and their
// answers reaching native code, real Lua functions, a target and signals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameUI/LayoutRecords.h"
#include "GameUI/MessageBoxUi.h"
#include "Script/LoadGameToLua.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrLabel.h"
#include "support/BoxPictures.h"
#include "support/UiTest.h"

namespace {

using boxpictures::tap;

// The two-button record as the game's scripts fill it: Cancel beside OK.
constexpr const char* kTwoButtons =
    "UI_SetMessageBoxInfo(2, {FramePicData = '200200010004010,400,300', "
    "OKPicData = '200200010004064,24,(255|255|255),-100,-110', "
    "CancelPicData = '200100010001056,18,(255|255|255),100,-110'})";
// Record 0, which the check box's boxes read, laid out inside the frame.
constexpr const char* kWithCheck =
    "UI_SetMessageBoxInfo(0, {OKPicData = '200200010004064,24,(255|255|255),-100,-110', "
    "CancelPicData = '200100010001056,18,(255|255|255),100,-110', "
    "CheckPicData = '200100010001001,18,(255|255|255),-150,-40'})";

class Target : public engine::Ref {
 public:
  void onAnswer(engine::Node* box) { answered.push_back(box); }
  std::vector<engine::Node*> answered;
};

class MessageBoxUiTest : public UiTest {
 protected:
  // UiTest::SetUp runs first because run() needs the Lua state. Recorders then makes Lua functions
  // that note their calls, and calls() returns those as text, such as OnOk(yes).
  void SetUp() override {
    UiTest::SetUp();
    LoadGameToLua::getInstance()->Init();
    run("Recorders('OnOk', 'OnCancel', 'OnCheck')");
  }
  // The record store is a singleton that outlives the test, so records 0 to 2 go back to their
  // defaults here. Otherwise a layout filled by one test would reach later cases that expect the
  // initial one.
  void TearDown() override {
    director()->reset();
    const sMsgBoxPicData defaults;
    for (int i = 0; i < 3; ++i) LoadGameToLua::getInstance()->SetMessageBoxUIPicData(&defaults, i);
    UiTest::TearDown();
  }

  // Returns the box it was given so that creating and showing fit in one expression. Boxes shown
  // this way share one z-order, so a later box lies above an earlier one.
  static MessageBoxUi* shown(MessageBoxUi* box) {
    scene()->addChild(box, 99998);
    return box;
  }
  static MessageBoxUi* twoButtons() {
    return shown(MessageBoxUi::createWithTwoBtn("title", "text", "OK", "Cancel"));
  }
  // Reads the box even after it has left its parent, so the box must still be alive. Callers
  // therefore run no tick between creating the box and asking.
  static bool onScene(MessageBoxUi* box) { return box->getParent() == scene(); }

  // A member rather than a local, so it exists before SetUp creates anything and lasts until after
  // TearDown.
  boxpictures::BoxPictures pictures;
};

TEST_F(MessageBoxUiTest, ControlsAreShownAndPlacedByTheBoxTypesRecord) {
  struct Case {
    int type;
    const char* script;  // fills the record first, or none
    engine::Size frame;
    engine::Vec2 ok, cancel, check;
    bool cancelShown, checkShown;
  };
  // Control positions are the frame's centre plus the record's offset. With kTwoButtons the frame
  // is 400 by 300, so OK at offset (-100,-110) lands on (200-100, 150-110) = (100, 40). Each
  // initial row must stand before the filled row of its type, because a record stays filled for
  // the rest of the loop. kWithCheck gives no frame data, so its frame keeps the initial 480 by
  // 350.
  const Case cases[] = {
      {1, nullptr, {480, 350}, {240, 65}, {1340, -4975}, {1340, -4975}, false, false},
      {2, nullptr, {480, 350}, {240, 65}, {1340, -4975}, {1340, -4975}, true, false},
      {2, kTwoButtons, {400, 300}, {100, 40}, {300, 40}, {1300, -5000}, true, false},
      {3, nullptr, {480, 350}, {240, 65}, {1340, -4975}, {1340, -4975}, true, true},
      {3, kWithCheck, {480, 350}, {140, 65}, {340, 65}, {90, 135}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.script ? " filled" : " initial"));
    if (c.script) run(c.script);
    MessageBoxUi* box = c.type == 1   ? MessageBoxUi::createWithOneBtn("T", "M", "OK")
                        : c.type == 2 ? MessageBoxUi::createWithTwoBtn("T", "M", "OK", "Cancel")
                                      : MessageBoxUi::createWithTwoBtnWithCheck(
                                            "T", "M", "OK", "Cancel", true, "C");
    ASSERT_NE(box, nullptr);
    shown(box);
    EXPECT_EQ(box->getFrame()->getContentSize(), c.frame);
    // The frame's own position is the same for every row, whatever its size; only the controls
    // inside move with the size.
    EXPECT_EQ(box->getFrame()->getPosition(), engine::Vec2(480, 320));
    EXPECT_EQ(box->getOkButton()->getPosition(), c.ok);
    EXPECT_EQ(box->getCancelButton()->getPosition(), c.cancel);
    EXPECT_EQ(box->getCheckBox()->getPosition(), c.check);
    EXPECT_TRUE(box->getOkButton()->isVisible());
    EXPECT_EQ(box->getCancelButton()->isVisible(), c.cancelShown);
    EXPECT_EQ(box->getCheckBox()->isVisible(), c.checkShown);
    EXPECT_EQ(box->getTitleLabel()->getPosition(),
              engine::Vec2(c.frame.width / 2, c.frame.height / 2 + 127));
    EXPECT_EQ(box->getTitle(), "T");
    EXPECT_EQ(box->getText(), "M");
    EXPECT_EQ(box->getOkText(), "OK");
    box->removeFromParent();
  }
}

TEST_F(MessageBoxUiTest, WithoutAStoreTheBuiltInLayoutPutsTheButtonsOutsideTheFrame) {
  setLayoutRecordSource(nullptr);
  MessageBoxUi* box = twoButtons();
  // The store is put back right after the box is built, since TearDown does not do it. The values
  // checked below are still the built-in ones, so restoring the source does not lay out an
  // existing box again.
  setLayoutRecordSource(LoadGameToLua::getInstance());
  EXPECT_EQ(box->getFrame()->getContentSize(), engine::Size(200, 100));
  EXPECT_EQ(box->getOkButton()->getPosition(), engine::Vec2(-1000, -1100));
  EXPECT_EQ(box->getCancelButton()->getPosition(), engine::Vec2(1200, -1100));
  EXPECT_EQ(box->getTitleLabel()->getAnchorPoint(), engine::Vec2(0, 0.5f));
}

TEST_F(MessageBoxUiTest, TheTitleStyleSetsItsAlignment) {
  // Style 0 anchors the title at its left edge, 1 at its centre and 2 at its right edge. The 7
  // shows that a number beyond the known styles is aligned like 2.
  const std::pair<int, engine::Vec2> cases[] = {
      {0, {0, 0.5f}}, {1, {0.5f, 0.5f}}, {2, {1, 0.5f}}, {7, {1, 0.5f}}};
  for (const auto& [style, anchor] : cases) {
    run("UI_SetMessageBoxInfo(1, {TitleData = '24," + std::to_string(style) +
        ",(255|0|0),0,127'})");
    MessageBoxUi* box = shown(MessageBoxUi::createWithOneBtn("T", "M", "OK"));
    EXPECT_EQ(box->getTitleLabel()->getAnchorPoint(), anchor) << style;
    // The red colour proves that the record was read. The anchor alone would not for style 0,
    // whose left alignment is also the built-in one.
    EXPECT_EQ(box->getTitleLabel()->getColor(), engine::Color3B(255, 0, 0)) << style;
  }
}

// OK: the native function first, then exactly one of Lua, target, signal.
TEST_F(MessageBoxUiTest, AnAnswerGoesToTheFirstOfLuaTargetAndSignal) {
  // The initial record leaves Cancel at (1340, -4975), far outside the frame; this one brings it
  // to (300, 40), where it can be tapped apart from OK.
  run(kTwoButtons);
  struct Case {
    bool ok, function, luaEvent, target, delegate;
    std::vector<std::string> heard;
  };
  // Receivers drop out from row to row, so that the next in line has to answer. The row with none
  // still expects the box to leave, and the first Cancel row sets the native function to show that
  // it belongs to OK alone.
  const Case cases[] = {
      {true, true, true, true, true, {"function", "OnOk(yes)"}},
      {true, false, true, true, true, {"OnOk(yes)"}},
      {true, true, false, true, true, {"function", "target"}},
      {true, false, false, false, true, {"signal"}},
      {true, false, false, false, false, {}},
      {false, true, true, true, true, {"OnCancel(no)"}},
      {false, false, false, true, true, {"target"}},
      {false, false, false, false, true, {"signal"}},
  };
  for (const Case& c : cases) {
    // The Lua calls noted for the previous row would otherwise be counted again in this one.
    clearCalls();
    std::vector<std::string> heard;
    Target target;
    c_signal<void> noted;
    MessageBoxUi* box = twoButtons();
    if (c.function) box->doEvenButtonOK([&] { heard.push_back("function"); });
    if (c.luaEvent) {
      box->SetLuaOKEvent("OnOk", "yes");
      box->SetLuaCancelEvent("OnCancel", "no");
    }
    if (c.target) {
      // A pointer to a member of a derived class does not convert to its base's by itself, hence
      // the cast. It holds because the object passed along with it is a Target.
      const auto member = static_cast<MessageBoxUi::NodeCallback>(&Target::onAnswer);
      box->setOKCallBack(&target, member);
      box->setCancelCallBack(&target, member);
    }
    struct Listener {
      std::vector<std::string>* heard;
      void on() { heard->push_back("signal"); }
    } listener{&heard};
    if (c.delegate) {
      box->signalOkBtnPressed.connect(&listener, &Listener::on);
      box->signalCancelBtnPressed.connect(&listener, &Listener::on);
    }
    ZrButton* button = c.ok ? box->getOkButton() : box->getCancelButton();
    // The point is taken while the box is still on the scene, so the second tap can hit the same
    // place once the box has gone.
    const engine::Vec2 at = boxpictures::centreOf(button);
    input()->tap(1, at);
    EXPECT_FALSE(onScene(box)) << "answered boxes leave";
    input()->tap(1, at);
    // The native function and the signal write to heard as they run, while Lua calls and then the
    // target are added here. Expected lists must follow that order.
    for (const std::string& call : calls()) heard.push_back(call);
    if (!target.answered.empty()) heard.push_back("target");
    EXPECT_EQ(heard, c.heard) << "ok " << c.ok << " function " << c.function << " lua "
                              << c.luaEvent << " target " << c.target;
    EXPECT_LE(target.answered.size(), 1u) << "a second tap reaches nothing";
  }
}

TEST_F(MessageBoxUiTest, TheHiddenCancelOfAOneButtonBoxDoesNothing) {
  // Moves the hidden Cancel inside the frame, to (240+100, 175-110) = (340, 65). At its initial
  // place outside the frame, a tap would prove nothing about its being hidden.
  run("UI_SetMessageBoxInfo(1, {CancelPicData = '200100010001056,18,(255|255|255),100,-110'})");
  MessageBoxUi* box = shown(MessageBoxUi::createWithOneBtn("T", "M", "OK"));
  box->SetLuaCancelEvent("OnCancel", "no");
  int cancelled = 0;
  struct Listener {
    int* count;
    void on() { ++*count; }
  } listener{&cancelled};
  box->signalCancelBtnPressed.connect(&listener, &Listener::on);
  tap(box->getCancelButton());
  EXPECT_TRUE(onScene(box));
  EXPECT_EQ(cancelled, 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(box->getCancelText(), "");
}

TEST_F(MessageBoxUiTest, TheCheckBoxReportsEachChangeAndLeavesTheBoxOpen) {
  run(kWithCheck);
  MessageBoxUi* box =
      shown(MessageBoxUi::createWithTwoBtnWithCheck("T", "M", "OK", "Cancel", true, "remember"));
  EXPECT_TRUE(box->getCheckBox()->isSelected());
  box->SetLuaCheckEvent("OnCheck");
  // The box starts checked, so the first tap reports 0 and the second 1, leaving it checked again
  // for the third tap further down.
  tap(box->getCheckBox());
  tap(box->getCheckBox());
  EXPECT_EQ(calls(), (std::vector<std::string>{"OnCheck(0)", "OnCheck(1)"}));
  EXPECT_TRUE(onScene(box));

  std::vector<bool> states;
  struct Listener {
    std::vector<bool>* states;
    void on(bool checked) { states->push_back(checked); }
  } listener{&states};
  box->SetLuaCheckEvent("");
  box->signalCheckStateChange.connect(&listener, &Listener::on);
  tap(box->getCheckBox());
  EXPECT_EQ(states, std::vector<bool>{false});
  box->SetLuaOKEvent("OnOk", "done");
  tap(box->getOkButton());
  EXPECT_FALSE(onScene(box)) << "a type-3 box is answered";
  // The two OnCheck calls are still in the list, so the answer is looked for at its end.
  EXPECT_EQ(calls().back(), "OnOk(done)");
}

TEST_F(MessageBoxUiTest, OnlyTheTopBoxOfAStackCanBeAnswered) {
  run(kTwoButtons);
  MessageBoxUi* first = twoButtons();
  MessageBoxUi* second = twoButtons();
  first->SetLuaOKEvent("OnOk", "first");
  second->SetLuaOKEvent("OnOk", "second");
  // Both boxes have the same layout, so this one point lies on both OK buttons. The first tap must
  // stop at the second box, and the next one reaches the first.
  const engine::Vec2 ok = boxpictures::centreOf(first->getOkButton());
  input()->tap(1, ok);
  EXPECT_TRUE(onScene(first));
  EXPECT_FALSE(onScene(second));
  input()->tap(1, ok);
  EXPECT_FALSE(onScene(first));
  EXPECT_EQ(calls(), (std::vector<std::string>{"OnOk(second)", "OnOk(first)"}));
}

// The delegate drops every child of the scene, the box among them, while
// the box is still answering.
TEST_F(MessageBoxUiTest, ADelegateMayDropTheSceneThatHoldsTheBox) {
  run(kTwoButtons);
  MessageBoxUi* box = twoButtons();
  struct Listener {
    int calls = 0;
    void on() {
      ++calls;
      scene()->removeAllChildren();
    }
  } listener;
  box->signalOkBtnPressed.connect(&listener, &Listener::on);
  // Until a frame has run, the box's creation reference keeps it alive too. After it, removing the
  // box from the scene drops the last outside reference in the middle of the answer, which is the
  // case under test.
  tick(0);  // the scene holds the box alone
  tap(box->getOkButton());
  EXPECT_EQ(listener.calls, 1);
  // Runs one more frame with the box gone. From the tap onwards the box pointer must not be used,
  // so the check above reads the listener instead.
  tick(0);
}

}  // namespace

namespace {

// The five live-box globals on a box a script holds by its handle.
TEST_F(MessageBoxUiTest, LiveBoxFunctionsActOnALiveBoxOnlyWithTheirClamps) {
  MessageBoxUi* box = twoButtons();
  lua_push_objcet(L, box);
  lua_setglobal(L, "Box");
  // A width of 80 is raised to the minimum of 100, while 400 is kept.
  run("UI_SetMessageBoxFrameInfo(Box, '9', 80, 400)");
  EXPECT_EQ(box->getFrameSize(), engine::Size(100, 400));
  // Font size 8 is raised to 10, and the blue missing from '(1,2)' becomes 255.
  run("UI_SetMessageBoxBtnInfo(Box, 0, '9', 8, '(1,2)', 5.7, -6)");
  EXPECT_EQ(box->getOkFontSize(), 10);
  EXPECT_EQ(box->getOkColour(), engine::Color3B(1, 2, 255));
  // Fractions are cut off, not rounded: 7.9 gives 7.
  run("UI_SetMessageBoxCheckInfo(Box, '9', 30, '', 7.9, 8)");
  EXPECT_EQ(box->getCheckPosition(), engine::Vec2(7, 8));
  for (int style : {5, -1}) {
    // Sets style 2 first, so that the 0 read afterwards comes from the out-of-range style and is
    // not left over from before. Unlike a record's 7, such a style falls back to 0 here.
    run("UI_SetMessageBoxTitleInfo(Box, 30, 2, '', 0, 0)");
    run("UI_SetMessageBoxTitleInfo(Box, 30, " + std::to_string(style) + ", '', 0, 0)");
    EXPECT_EQ(box->getTitleStyle(), 0) << style;
  }
  run("UI_SetMessageBoxTextInfo(Box, 20, 2, 9, 0, 0)");
  EXPECT_EQ(box->getMessageLineWidth(), 50);
  EXPECT_EQ(box->getMessageStyle(), engine::Size(2, 0));

  // A handle with trailing characters, a node of another kind, none.
  run("BoxText = string.format('%.0f', Box) .. 'x'");
  run("UI_SetMessageBoxFrameInfo(BoxText, '9', 300, 300)");
  engine::Node* other = engine::Node::create();
  scene()->addChild(other);
  lua_push_objcet(L, other);
  lua_setglobal(L, "Other");
  run("UI_SetMessageBoxFrameInfo(Other, '9', 300, 300)");
  run("UI_SetMessageBoxFrameInfo(0, '9', 300, 300)");
  // One check covers the three calls before it: had any been accepted, the frame would now be 300
  // by 300.
  EXPECT_EQ(box->getFrameSize(), engine::Size(100, 400));
  // The same digits without the trailing x are accepted, so it was the x that had the earlier text
  // refused, not its being a string.
  run("UI_SetMessageBoxFrameInfo(string.format('%.0f', Box), '9', 300, 300)");
  EXPECT_EQ(box->getFrameSize(), engine::Size(300, 300)) << "the whole text a number";
  box->removeFromParent();
  director()->tick(0);
  // The frame before this released the box, so the script now holds a stale handle. Nothing can be
  // read back from the box; the test passes if the call returns without touching it.
  run("UI_SetMessageBoxFrameInfo(Box, '9', 200, 200)");
}

}  // namespace
