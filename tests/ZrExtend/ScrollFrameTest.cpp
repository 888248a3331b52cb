// The scroll list driven as a player drives it: touches through the
// engine's touch input, frames through the director's tick, clicks asserted
// as the Lua calls they make (the recorder, the real item-tip and
// temporary-bag scripts), and the item area's positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/ItemDefine.h"
#include "ZrExtend/CCLuaScale9Sprite.h"
#include "ZrExtend/ItemNode.h"
#include "ZrExtend/MultiText.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "support/ControlPictures.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Widget;

namespace {

// Builds scroll lists of plain items, feeds them touches and frames, and checks the scroll offset,
// the selection and the Lua calls that result. makeList creates the list, onScreen turns a point
// inside an item into a touch position, and itemCall builds the text expected for a click. The
// offset is in pixels: ten items of 30 in a view of 100 start at 100 - 300 = -200, and an upward
// drag raises it. Item keys start at 100, so a key and an index never coincide here.
constexpr int kFirstKey = 100;

// A rich text that takes every tap offered and counts them.
class CountingText : public MultiText {
 public:
  static CountingText* create() { return engine::create<CountingText>(); }
  // Claims the tap without looking at its position, so a count of zero means that the list offered
  // nothing.
  bool onClicked(engine::Touch*) override {
    ++taps;
    return true;
  }
  int taps = 0;
};

class ScrollFrames : public controls::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    run("Recorders('Single', 'Double', 'SlotSingle', 'SlotDouble', 'Pressed')");
  }

  // A list at the origin with a frame of 2 and items as the list binding
  // makes them: empty widgets anchored at their lower-left corner, keyed
  // from kFirstKey up.
  CCScrollFrame* makeList(const Size& size, int type, const std::vector<Size>& items) {
    CCScrollFrame* list = CCScrollFrame::create(size, false, nullptr);
    // Set before the first AddItem, so that the items go straight into the layout under test.
    list->SetLayoutType(type);
    scene()->addChild(list);
    for (size_t i = 0; i < items.size(); ++i) {
      Widget* item = Widget::create();
      item->setAnchorPoint(Vec2::ZERO);
      item->setContentSize(items[i]);
      list->AddItem(item, kFirstKey + static_cast<int>(i));
    }
    tick(0.016f);
    return list;
  }
  CCScrollFrame* column(int count, float height = 30) {
    return makeList(Size(100, 100), CCScrollFrame::LayoutVertical,
                    std::vector<Size>(static_cast<size_t>(count), Size(100, height)));
  }
  // The result depends on the scroll offset at the moment of the call: a point taken before a drag
  // no longer lies on the same spot of the item afterwards. The default point is the centre of a
  // 100 by 30 item.
  static Vec2 onScreen(CCScrollFrame* list, int key, Vec2 inItem = Vec2(50, 15)) {
    return list->GetItem(key)->convertToWorldSpace(inItem);
  }
  // A filled, empty or missing goods record in a slot at the item's centre.
  ItemNode* slotIn(CCScrollFrame* list, int key, tagStallGoodsInfo* record) {
    engine::Node* item = list->GetItem(key);
    ItemNode* slot = ItemNode::create(nullptr, nullptr);
    slot->setPosition(50, 15);
    // Relative to the slot: with the slot at (50, 15) it covers 40 to 60 across and 5 to 25 up in
    // the item, so onScreen's default point hits its middle.
    slot->m_ItemRect = engine::Rect(-10, -10, 20, 20);
    item->addChild(slot);
    // With a null record the slot stays uninitialised but is still registered with the list, which
    // sets up the case of a slot that leaves the tap to its item.
    if (record) slot->initWithItem(record, false);
    list->AddNodeItemNode(item, slot);
    return kept(slot);
  }
  // Formats a click as the recorder writes it: name, item handle, index, selected key. The index
  // is the key less kFirstKey, which holds while no earlier item has been deleted. Call it after
  // the tap, since it reads the current selection, and before the item is deleted, since it needs
  // the handle. A tap on the first item gives Single(handle,0,100).
  std::string itemCall(const char* name, CCScrollFrame* list, int key) {
    engine::Node* item = list->GetItem(key);
    return std::string(name) + "(" + handle(item) + "," + std::to_string(key - kFirstKey) + "," +
           std::to_string(list->GetCurSelKey()) + ")";
  }
};

TEST_F(ScrollFrames,
       ADragMovesOnlyOnceTheFingerIsMoreThanTenPixelsFromItsStartAndThenByTheLastStep) {
  struct Case {
    std::vector<float> moves;  // the finger's heights, from 50 up
    float moved;
    CCScrollFrame::UITag state;
  };
  // The finger starts at 50. At 60 it is exactly 10 away and nothing moves; at 60.5 the list moves
  // by the last step, 0.5, and not by the whole 10.5. In the third row the steps 10.5 and 14.5 add
  // up to 25. In the last, 65 moves the list by 15, then 58 is 8 from the start and adds nothing.
  const Case cases[] = {
      {{55, 60}, 0, CCScrollFrame::UI_ViewFrame},
      {{55, 60, 60.5f}, 0.5f, CCScrollFrame::UI_MoveViewFrame},
      {{60.5f, 75}, 25, CCScrollFrame::UI_MoveViewFrame},
      {{65, 58}, 15, CCScrollFrame::UI_MoveViewFrame},  // back inside the circle: frozen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves.back());
    // Removes the list of the previous case, which would otherwise lie under the same touches.
    scene()->removeAllChildren();
    CCScrollFrame* list = column(10);
    ASSERT_EQ(list->GetMoveCurPos(), -200) << "the first items show";
    input()->touchBegan(1, {50, 50});
    for (float y : c.moves) input()->touchMoved(1, {50, y});
    EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -200 + c.moved);
    EXPECT_EQ(list->GetTouchState(), c.state);
    // The node that carries the items must sit at the offset the list reports, or the picture and
    // the number would drift apart.
    EXPECT_FLOAT_EQ(list->GetNodeFrame()->getPositionY(), list->GetMoveCurPos());
    // The finger is still down at this point; without this the next case would begin touch 1 a
    // second time.
    input()->cancelAll();
  }
}

TEST_F(ScrollFrames, AGlideAfterALastStepOfTwelveMovesSevenThenTwoThenStops) {
  CCScrollFrame* list = column(10);
  input()->touchBegan(1, {50, 20});
  input()->touchMoved(1, {50, 40});
  // The drag is 20 and then 12, so the list has moved 32 by the release, and the last step of 12
  // sets the speed of the glide.
  input()->touchMoved(1, {50, 52});
  input()->touchEnded(1, {50, 52});
  std::vector<float> steps;
  for (int i = 0; i < 4; ++i) {
    const float before = list->GetMoveCurPos();
    tick(0.016f);
    steps.push_back(list->GetMoveCurPos() - before);
  }
  // The figures fit a step that loses 5 a frame: 12 gives 7, 7 gives 2, and 2 leaves nothing to
  // move. The glide thus adds 9 to the 32 of the drag.
  EXPECT_EQ(steps, (std::vector<float>{7, 2, 0, 0}));
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -200 + 32 + 9);
}

TEST_F(ScrollFrames, ACancelledDragGlidesAsAReleaseDoesAndATouchStopsTheGlide) {
  CCScrollFrame* list = column(10);
  input()->touchBegan(1, {50, 20});
  input()->touchMoved(1, {50, 40});
  input()->touchMoved(1, {50, 52});
  input()->touchCancelled(1, {50, 52});
  EXPECT_EQ(list->GetTouchState(), CCScrollFrame::UI_NULL);
  tick(0.016f);
  // One frame of glide, the same 7 as after a release.
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -200 + 32 + 7);
  // Without this touch the next frame would add 2 more.
  input()->touchBegan(1, {50, 50});
  tick(0.016f);
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -200 + 32 + 7) << "the glide halts under the finger";
  input()->touchEnded(1, {50, 50});
}

TEST_F(ScrollFrames, ShortContentShowsFromTheTopAndCannotMoveEitherWay) {
  // Two items take 60 of the 100 pixels, so the first and last offsets are both 0 and the range is
  // empty. Items fill from the top: the first has its lower edge at 100 - 30 = 70.
  CCScrollFrame* list = column(2);
  EXPECT_EQ(list->GetMoveBeginPos(), 0);
  EXPECT_EQ(list->GetMoveLastPos(), 0);
  EXPECT_EQ(list->GetItem(kFirstKey)->getPositionY(), 70) << "the first item at the top";
  // One drag goes up by 30 and the other down by 30, both well past the ten pixels that start a
  // scroll.
  for (float y : {80.f, 20.f}) {
    input()->touchBegan(1, {50, 50});
    input()->touchMoved(1, {50, y});
    input()->touchEnded(1, {50, y});
    // Several frames pass so that a glide left over from the step of 30 would show as well.
    for (int i = 0; i < 8; ++i) tick(0.016f);
    EXPECT_EQ(list->GetMoveCurPos(), 0);
  }
}

TEST_F(ScrollFrames, GridRowsWrapAtTheWidthAndAnItemEndingExactlyAtTheEdgeStaysInItsRow) {
  struct Case {
    std::vector<Size> items;
    float contentHeight;
    std::vector<Vec2> at;
  };
  // Positions are lower-left corners measured from the bottom of the content, so the first row has
  // the highest y. Two widths of 50 fill the 100 exactly and share a row, while 51 + 51 = 102
  // wraps. In the fourth row of the table the first line is as tall as its tallest item, 50, and
  // the content is 80 high: the item of 30 sits at 80 - 30 = 50 and the item of 50 at 30, their
  // tops level.
  const Case cases[] = {
      {{{40, 30}, {40, 30}, {40, 30}}, 60, {{0, 30}, {40, 30}, {0, 0}}},
      {{{50, 30}, {50, 30}, {50, 30}}, 60, {{0, 30}, {50, 30}, {0, 0}}},
      {{{51, 30}, {51, 30}}, 60, {{0, 30}, {0, 0}}},
      {{{40, 30}, {40, 50}, {40, 30}}, 80, {{0, 50}, {40, 30}, {0, 0}}},  // top-aligned rows
      {{{120, 30}, {40, 30}}, 60, {{0, 30}, {0, 0}}},  // wider than the list: a row alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[0].width);
    scene()->removeAllChildren();
    CCScrollFrame* list = makeList(Size(100, 50), CCScrollFrame::LayoutGrid, c.items);
    EXPECT_EQ(list->GetNodeFrame()->getContentSize().height, c.contentHeight);
    // This offset brings the top of the content to the top of the view: -10 for a content of 60,
    // -30 for one of 80.
    EXPECT_EQ(list->GetMoveBeginPos(), 50 - c.contentHeight);
    for (size_t i = 0; i < c.at.size(); ++i)
      EXPECT_EQ(list->GetItem(kFirstKey + static_cast<int>(i))->getPosition(), c.at[i]) << i;
  }
}

TEST_F(ScrollFrames, TapsMakeSingleAndDoubleClicksWithinThirtyPixels) {
  struct Case {
    const char* what;
    bool doubleHandler;
    float secondX;  // the second tap, 0 for none
    std::vector<const char*> atOnce;
    std::vector<const char*> later;
  };
  // The first tap is at x = 10, so 40 is 30 pixels away and still pairs with it, while 41 is 31
  // away and does not. Without a double handler there is nothing to wait for and the click fires
  // in the tap itself. Two taps too far apart still give a single call, not two.
  const Case cases[] = {
      {"no double handler", false, 0, {"Single"}, {}},
      {"a lone tap", true, 0, {}, {"Single"}},
      {"30 px apart", true, 40, {"Double"}, {}},
      {"31 px apart", true, 41, {}, {"Single"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene()->removeAllChildren();
    clearCalls();
    CCScrollFrame* list = column(10);
    list->setSingleClickLuaEvent("Single");
    if (c.doubleHandler) list->setDoubleClickLuaEvent("Double");
    input()->tap(1, onScreen(list, kFirstKey, {10, 15}));
    if (c.secondX > 0) input()->tap(1, onScreen(list, kFirstKey, {c.secondX, 15}));
    // Built after the taps, because the text contains the key they selected.
    std::vector<std::string> expected;
    for (const char* name : c.atOnce) expected.push_back(itemCall(name, list, kFirstKey));
    EXPECT_EQ(calls(), expected);
    // Long enough for the wait for a second tap to run out; a held click fires here and a finished
    // one must not fire again.
    tick(0.25f);
    for (const char* name : c.later) expected.push_back(itemCall(name, list, kFirstKey));
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(list->GetCurSelKey(), kFirstKey);
    if (!expected.empty()) {
      EXPECT_FALSE(engine::LuaObjcet::isNull(list->GetItem(kFirstKey)))
          << "Lua's handle is a live object";
    }
  }
}

TEST_F(ScrollFrames, ATapOffersItselfToTheItemsRichTextsAndStillClicks) {
  CCScrollFrame* list = column(3);
  list->setSingleClickLuaEvent("Single");
  CountingText* text = CountingText::create();
  list->GetItem(kFirstKey + 1)->addChild(text);
  list->AddNodeMultiText(list->GetItem(kFirstKey + 1), text);
  input()->tap(1, onScreen(list, kFirstKey + 1));
  // The text claimed the tap by returning true, and the item's click below must come all the same.
  EXPECT_EQ(text->taps, 1);
  EXPECT_EQ(calls(), std::vector<std::string>{itemCall("Single", list, kFirstKey + 1)});
}

TEST_F(ScrollFrames, ASlotInAnItemTakesItsTapWithTheItemTipOrTheTemporaryBag) {
  struct Case {
    const char* what;
    int record;  // 0 none, 1 empty, 2 filled
    bool block, touch;
    int needItem;
    bool doubleFunction;
    int taps;
    std::vector<std::string> atOnce;  // "slot" stands for the slot's handle
    std::vector<std::string> later;
  };
  // A tap on a filled slot opens the tip first and calls the slot's own function second; calls are
  // compared in order.
  const std::vector<std::string> tip = {"ItemTipTab.ShowTip(slot,0,0)", "SlotSingle(slot)"};
  const Case cases[] = {
      {"filled", 2, false, true, -1, false, 1, tip, {}},
      {"filled, double function: waits", 2, false, true, -1, true, 1, {}, tip},
      {"filled, two taps", 2, false, true, -1, true, 2, {"SlotDouble(slot)"}, {}},
      {"empty, needs an item", 1, false, true, 7, false, 1, {"TempBag.ShowTempBag(slot,7,1)"}, {}},
      {"empty", 1, false, true, -1, false, 1, {}, {}},
      {"blocked: the item's click", 2, true, true, -1, false, 1, {"Single(item)"}, {}},
      {"no record: the item's click", 0, false, true, -1, false, 1, {"Single(item)"}, {}},
      {"touch off: the item's click", 2, false, false, -1, false, 1, {"Single(item)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene()->removeAllChildren();
    clearCalls();
    CCScrollFrame* list = column(3);
    list->setSingleClickLuaEvent("Single");
    tagStallGoodsInfo goods;
    // A nonzero typeID is what separates the filled record from the empty one, which keeps its
    // defaults.
    if (c.record == 2) goods.typeID = 4001;
    ItemNode* slot = slotIn(list, kFirstKey, c.record ? &goods : nullptr);
    slot->m_bBlock = c.block;
    slot->_EnableTouch = c.touch;
    slot->m_iNeedItem = c.needItem;
    // Reappears as the last argument of ShowTempBag, after the needed item 7.
    slot->m_iNeedBind = 1;
    slot->m_strSingleClickLua = "SlotSingle";
    if (c.doubleFunction) slot->m_strDoubleClickLua = "SlotDouble";
    for (int i = 0; i < c.taps; ++i) input()->tap(1, onScreen(list, kFirstKey));
    // Takes the texts by copy, so the table keeps its placeholders. The search for slot is
    // case-sensitive: in SlotSingle(slot) it skips the function name and replaces the argument.
    // One replacement is enough, as no text holds the placeholder twice.
    auto named = [&](std::vector<std::string> texts) {
      for (std::string& text : texts) {
        if (text == "Single(item)") text = itemCall("Single", list, kFirstKey);
        if (const size_t at = text.find("slot"); at != std::string::npos)
          text.replace(at, 4, handle(slot));
      }
      return texts;
    };
    EXPECT_EQ(calls(), named(c.atOnce));
    tick(0.25f);
    // The recorder is not cleared between the checks, so the second one expects the early calls
    // followed by the late ones.
    std::vector<std::string> all = named(c.atOnce);
    for (const std::string& text : named(c.later)) all.push_back(text);
    EXPECT_EQ(calls(), all);
  }
}

TEST_F(ScrollFrames, DeletingTheItemWhoseClickWaitsCancelsTheClick) {
  struct Case {
    const char* what;
    bool onSlot;
    int deleteKey;  // -1: release all
    bool fires;
  };
  const Case cases[] = {
      {"the item deleted", false, kFirstKey, false},
      {"all released", false, -1, false},
      {"the slot's item deleted", true, kFirstKey, false},
      {"another item deleted", false, kFirstKey + 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene()->removeAllChildren();
    clearCalls();
    CCScrollFrame* list = column(3);
    list->setSingleClickLuaEvent("Single");
    // The double handler makes the click wait, which leaves time to delete the item before it
    // fires.
    list->setDoubleClickLuaEvent("Double");
    tagStallGoodsInfo goods;
    goods.n64_Serial = 9;
    if (c.onSlot) {
      ItemNode* slot = ItemNode::create(nullptr, nullptr);
      slot->setPosition(50, 15);
      slot->initWithItem(&goods, false);
      slot->m_strDoubleClickLua = "SlotDouble";
      list->GetItem(kFirstKey)->addChild(slot);
      list->AddNodeItemNode(list->GetItem(kFirstKey), slot);
    }
    input()->tap(1, onScreen(list, kFirstKey));
    // Has to come before the deletion, which may take the item and its handle away.
    const std::string single = itemCall("Single", list, kFirstKey);
    // Minus one is not a key in this list; it selects the release of all items.
    if (c.deleteKey < 0)
      list->ReleaseAllItem(true);
    else
      list->DelItem(c.deleteKey);
    tick(0.25f);
    // The surviving click still matches the text built earlier: the deleted item is the third, so
    // the first keeps index 0 and the selection keeps its key.
    if (c.fires) {
      EXPECT_EQ(calls(), std::vector<std::string>{single});
    } else {
      EXPECT_TRUE(calls().empty());
    }
  }
}

TEST_F(ScrollFrames, CheckBoxesOfAllItemsAreOneRadioGroup) {
  CCScrollFrame* list = column(10);
  std::vector<ZrCheckBox*> boxes;
  for (int i = 0; i < 3; ++i) {
    ZrCheckBox* box = ZrCheckBox::create(controls::look(0), controls::look(1), controls::look(2),
                                         controls::look(3), controls::look(4));
    box->setPosition(50, 15);
    list->GetItem(kFirstKey + i)->addChild(box);
    list->AddNodeCheck(list->GetItem(kFirstKey + i), box);
    boxes.push_back(box);
  }
  auto selected = [&] {
    std::vector<bool> out;
    for (ZrCheckBox* box : boxes) out.push_back(box->isSelected());
    return out;
  };
  // Selecting a box clears the others even though they belong to different items. Unlike a strict
  // radio group, a tap on the selected box clears it and leaves none selected.
  const struct {
    int tapped;
    std::vector<bool> after;
  } taps[] = {{0, {true, false, false}}, {2, {false, false, true}}, {2, {false, false, false}}};
  for (const auto& t : taps) {
    input()->tap(1, onScreen(list, kFirstKey + t.tapped));
    EXPECT_EQ(selected(), t.after) << t.tapped;
  }

  // A touch that begins on a box presses it by the box's own handling; the
  // list takes nothing at that begin, and a drag from the box still scrolls.
  input()->touchBegan(1, onScreen(list, kFirstKey + 1));
  EXPECT_TRUE(boxes[1]->isHighlighted());
  EXPECT_EQ(list->GetTouchState(), CCScrollFrame::UI_NULL);
  // Taken once before the drag, because the item moves with the list and a later onScreen would
  // return a shifted point.
  const Vec2 start = onScreen(list, kFirstKey + 1);
  input()->touchMoved(1, start + Vec2(0, 12));
  input()->touchEnded(1, start + Vec2(0, 12));
  // The 12 pixels are past the ten that start a scroll, so the offset goes from -200 to -188.
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -188);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false})) << "scrolled away: no toggle";
}

TEST_F(ScrollFrames, AListButtonReportsFiveArgumentsOnlyInsideTheFrameAndNotOnceScrolledAway) {
  CCScrollFrame* list = column(10);
  engine::Node* item = list->GetItem(kFirstKey);
  ZrButton* button = ZrButton::create();
  // Lets the size set on the next line count instead of the size of the button's own picture.
  button->ignoreContentAdaptWithSize(false);
  button->setContentSize(Size(40, 20));
  button->setPosition(50, 25);  // 85..105 on the screen, over the frame's top border
  item->addChild(button);
  button->SetListNode(list, item);
  button->SetLuaClickEvent("Pressed");
  list->AddNodeBtn(item, button);
  // The first two arguments are the list and item handed over in SetListNode, and the last is the
  // item's key.
  const std::string pressed = "Pressed(" + handle(list) + "," + handle(item) + "," +
                              handle(button) + ",0," + std::to_string(kFirstKey) + ")";

  input()->tap(1, {50, 90});
  EXPECT_EQ(calls(), std::vector<std::string>{pressed});

  clearCalls();
  // 98.5 is inside the button but above 98, where the inner rectangle ends with a border of 2.
  input()->tap(1, {50, 98.5f});
  EXPECT_TRUE(calls().empty()) << "on the frame's border, outside its inner rectangle";

  // Starts at the height that clicked above, so the missing call is due to the drag of 30 and not
  // to the place.
  input()->touchBegan(1, {50, 90});
  input()->touchMoved(1, {50, 120});
  input()->touchEnded(1, {50, 120});
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -170) << "the drag went through the button";
  EXPECT_TRUE(calls().empty());
}

TEST_F(ScrollFrames, ADuplicateKeyShowsBothItemsAndKeepsNamingTheFirst) {
  CCScrollFrame* list = column(2);
  engine::Node* first = list->GetItem(kFirstKey);
  Widget* again = Widget::create();
  again->setAnchorPoint(Vec2::ZERO);
  again->setContentSize(Size(100, 30));
  // The key is already taken by the first item, so lookups by key cannot reach this one; the test
  // keeps its own pointer.
  list->AddItem(again, kFirstKey);
  EXPECT_EQ(list->GetItem(kFirstKey), first);
  EXPECT_EQ(list->GetItemCount(), 3);
  // Three items of 30 still fit in 100, so the third has its lower edge at 100 - 90 = 10. Its tag
  // is its index, 2.
  EXPECT_EQ(again->getPositionY(), 10) << "shown third";
  EXPECT_EQ(again->GetNodeType(), NT_ListItem);
  EXPECT_EQ(again->getTag(), 2);
}

TEST_F(ScrollFrames, SelectionSurvivesDeletingAnotherItemAndGoesWithItsOwn) {
  CCScrollFrame* list = column(10);
  // Five items of 30 lie above this one, so its top is at 300 - 150 = 150 in the content, and an
  // offset of -50 puts that at 100.
  list->SetSelItem(kFirstKey + 5);
  EXPECT_FLOAT_EQ(list->GetMoveCurPos(), -50) << "the item's top at the list's top";
  ASSERT_TRUE(list->GetSelBox()->isVisible());

  list->DelItem(kFirstKey);
  EXPECT_EQ(list->GetCurSelKey(), kFirstKey + 5);
  // The selection is held by key while the index follows the deletion, from 5 to 4; the box has to
  // move with the item.
  EXPECT_EQ(list->GetSelItemIndex(), 4);
  EXPECT_EQ(list->GetSelBox()->getPosition(), list->GetItem(kFirstKey + 5)->getPosition());
  EXPECT_TRUE(list->GetSelBox()->isVisible());

  list->DelItem(kFirstKey + 5);
  EXPECT_EQ(list->GetCurSelKey(), -1);
  EXPECT_FALSE(list->GetSelBox()->isVisible());

  // A key without an item is still stored as the selection, but there is nothing to frame, so the
  // box stays hidden.
  list->SetSelItem(999);
  EXPECT_EQ(list->GetCurSelKey(), 999);
  EXPECT_FALSE(list->GetSelBox()->isVisible());
}

TEST_F(ScrollFrames, ANonSelectingListNeitherSelectsNorScrolls) {
  CCScrollFrame* list = column(10);
  // The handler is set so that a click, if one were made, would show up in the recorder.
  list->setSingleClickLuaEvent("Single");
  list->SetCanSel(false);
  input()->touchBegan(1, {50, 50});
  input()->touchMoved(1, {50, 80});
  input()->touchEnded(1, {50, 80});
  input()->tap(1, {50, 85});
  EXPECT_EQ(list->GetMoveCurPos(), -200);
  EXPECT_EQ(list->GetCurSelKey(), -1);
  EXPECT_TRUE(calls().empty());
  // The point is in the middle of the view, yet the list denies it, which goes with its ignoring
  // the drag and the tap.
  EXPECT_FALSE(list->IsInFrame({50, 50}));
}

}  // namespace
