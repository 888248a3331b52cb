// The widget's touch: which touches it takes (visibility, enabled state,
// its rectangle through the camera, clipping ancestors), the events and
// press states of a touch, swallowing, propagation to the widget parents
// and their interception of a child's moves.
#include <gtest/gtest.h>

#include <functional>

#include "ControlFixtures.h"
#include "platform/engine/ui/Widget.h"

using namespace engine;
using namespace controls;

namespace {

using WidgetTouch = EngineTest;

class ClippingWidget : public ui::Widget {
 public:
  static ClippingWidget* create() { return engine::create<ClippingWidget>(); }
  bool isClippingEnabled() const override { return true; }
};

// A widget that logs its press states.
class PressLog : public ui::Widget {
 public:
  static PressLog* create(Log* log) {
    auto* w = engine::create<PressLog>();
    w->m_log = log;
    return w;
  }

 protected:
  void onPressStateChangedToNormal() override { note("normal"); }
  void onPressStateChangedToPressed() override { note("pressed"); }
  void onPressStateChangedToDisabled() override { note("disabled"); }

 private:
  void note(const char* s) {
    if (m_log) m_log->push_back(s);
  }
  Log* m_log = nullptr;
};

// A touchable 100 x 100 widget with its lower-left corner at (100, 100).
ui::Widget* touchable(Node* parent) {
  auto* w = ui::Widget::create();
  w->setContentSize(Size(100, 100));
  w->setAnchorPoint(Vec2::ZERO);
  w->setPosition(Vec2(100, 100));
  w->setTouchEnabled(true);
  parent->addChild(w);
  return w;
}

ui::Widget* plainWidget(Node* parent, const Rect& area, bool clips) {
  ui::Widget* w = clips ? ClippingWidget::create() : ui::Widget::create();
  w->setAnchorPoint(Vec2::ZERO);
  w->setPosition(area.origin);
  w->setContentSize(area.size);
  parent->addChild(w);
  return w;
}

struct TakeCase {
  const char* name;
  // Builds the tree under the scene and answers the widget touched.
  std::function<ui::Widget*(Node*)> build;
  Vec2 point;
  bool taken;
};

TEST_F(WidgetTouch, AWidgetTakesATouchOnlyWhenItAndItsAncestorsAllowIt) {
  const TakeCase cases[] = {
      {"inside", [](Node* s) { return touchable(s); }, Vec2(150, 150), true},
      {"on its edge", [](Node* s) { return touchable(s); }, Vec2(200, 200), true},
      {"outside", [](Node* s) { return touchable(s); }, Vec2(99, 150), false},
      {"touch off",
       [](Node* s) {
         auto* w = touchable(s);
         w->setTouchEnabled(false);
         return w;
       },
       Vec2(150, 150), false},
      {"hidden",
       [](Node* s) {
         auto* w = touchable(s);
         w->setVisible(false);
         return w;
       },
       Vec2(150, 150), false},
      {"disabled",
       [](Node* s) {
         auto* w = touchable(s);
         w->setEnabled(false);
         return w;
       },
       Vec2(150, 150), false},
      {"hidden plain ancestor",
       [](Node* s) {
         Node* outer = Node::create();
         Node* inner = Node::create();
         s->addChild(outer);
         outer->addChild(inner);
         outer->setVisible(false);
         return touchable(inner);
       },
       Vec2(150, 150), false},
      {"disabled widget ancestor",
       [](Node* s) {
         auto* outer = plainWidget(s, Rect(0, 0, 960, 640), false);
         auto* inner = plainWidget(outer, Rect(0, 0, 960, 640), false);
         outer->setEnabled(false);
         return touchable(inner);
       },
       Vec2(150, 150), false},
      {"in a moved and scaled parent",
       [](Node* s) {
         Node* parent = Node::create();
         parent->setPosition(Vec2(300, 0));
         parent->setScale(2);
         s->addChild(parent);
         return touchable(parent);  // covers (500, 200) to (700, 400) on screen
       },
       Vec2(690, 390), true},
      {"outside a moved and scaled parent's child",
       [](Node* s) {
         Node* parent = Node::create();
         parent->setPosition(Vec2(300, 0));
         parent->setScale(2);
         s->addChild(parent);
         return touchable(parent);
       },
       Vec2(150, 150), false},
      {"inside a clipping ancestor",
       [](Node* s) { return touchable(plainWidget(s, Rect(0, 0, 160, 160), true)); },
       Vec2(150, 150), true},
      {"outside a clipping ancestor",
       [](Node* s) { return touchable(plainWidget(s, Rect(0, 0, 160, 160), true)); },
       Vec2(180, 180), false},
      {"outside the outer of two clipping ancestors",
       [](Node* s) {
         auto* outer = plainWidget(s, Rect(0, 0, 140, 640), true);
         auto* inner = plainWidget(outer, Rect(0, 0, 960, 640), true);
         return touchable(inner);
       },
       Vec2(150, 150), false},
      {"outside a widget ancestor that does not clip",
       [](Node* s) { return touchable(plainWidget(s, Rect(0, 0, 120, 120), false)); },
       Vec2(150, 150), true},
  };
  for (const TakeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = Node::create();
    scene()->addChild(root);
    Log log;
    ui::Widget* w = c.build(root);
    logTouchEvents(w, &log);
    input()->touchBegan(1, c.point);
    EXPECT_EQ(w->isHighlighted(), c.taken);
    input()->touchEnded(1, c.point);
    EXPECT_EQ(log, c.taken ? (Log{"BEGAN", "ENDED"}) : Log{});
    root->removeFromParent();
  }
}

struct GestureCase {
  const char* name;
  std::vector<Vec2> moves;  // after a press at (150, 150)
  bool cancelled;           // the touch is cancelled instead of released
  Log events;
  Log pressStates;
};

TEST_F(WidgetTouch, AReleaseEndsOnlyWhileStillHighlightedElseItIsCanceled) {
  const GestureCase cases[] = {
      {"tap", {}, false, {"BEGAN", "ENDED", "click"}, {"pressed", "normal"}},
      {"release off the widget",
       {Vec2(250, 150)},
       false,
       {"BEGAN", "MOVED", "CANCELED"},
       {"pressed", "normal"}},
      {"off and back on",
       {Vec2(250, 150), Vec2(160, 160)},
       false,
       {"BEGAN", "MOVED", "MOVED", "ENDED", "click"},
       {"pressed", "normal", "pressed", "normal"}},
      {"cancelled", {Vec2(160, 150)}, true, {"BEGAN", "MOVED", "CANCELED"}, {"pressed", "normal"}},
  };
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Log states, events;
    auto* w = PressLog::create(&states);
    w->setContentSize(Size(100, 100));
    w->setAnchorPoint(Vec2::ZERO);
    w->setPosition(Vec2(100, 100));
    w->setTouchEnabled(true);
    scene()->addChild(w);
    logTouchEvents(w, &events);
    w->addClickEventListener([&](Ref*) { events.push_back("click"); });
    input()->touchBegan(1, Vec2(150, 150));
    for (const Vec2& p : c.moves) input()->touchMoved(1, p);
    Vec2 last = c.moves.empty() ? Vec2(150, 150) : c.moves.back();
    if (c.cancelled)
      input()->touchCancelled(1, last);
    else
      input()->touchEnded(1, last);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(states, c.pressStates);
    EXPECT_FALSE(w->isHighlighted());
    w->removeFromParent();
  }
}

TEST_F(WidgetTouch, TheEventTypesKeepTheirValuesAndTheTouchItsPositions) {
  EXPECT_EQ(static_cast<int>(ui::Widget::TouchEventType::BEGAN), 0);
  EXPECT_EQ(static_cast<int>(ui::Widget::TouchEventType::MOVED), 1);
  EXPECT_EQ(static_cast<int>(ui::Widget::TouchEventType::ENDED), 2);
  EXPECT_EQ(static_cast<int>(ui::Widget::TouchEventType::CANCELED), 3);
  ui::Widget* w = touchable(scene());
  input()->touchBegan(1, Vec2(110, 120));
  input()->touchMoved(1, Vec2(130, 140));
  input()->touchEnded(1, Vec2(150, 160));
  EXPECT_EQ(w->getTouchBeganPosition(), Vec2(110, 120));
  EXPECT_EQ(w->getTouchMovePosition(), Vec2(130, 140));
  EXPECT_EQ(w->getTouchEndPosition(), Vec2(150, 160));
}

TEST_F(WidgetTouch, EnablingAndDisablingShowTheNormalAndDisabledLooks) {
  Log states;
  auto* w = PressLog::create(&states);
  w->setEnabled(false);
  w->setEnabled(true);
  w->setHighlighted(true);
  w->setBright(false);
  w->setHighlighted(false);
  EXPECT_EQ(states, (Log{"disabled", "normal", "pressed", "disabled", "disabled"}));
}

TEST_F(WidgetTouch, ASwallowingWidgetKeepsTheTouchFromWhatLiesBelow) {
  for (bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallows" : "lets through");
    Log below;
    auto* under = touchable(scene());
    logTouchEvents(under, &below);
    ui::Widget* over = touchable(scene());
    EXPECT_TRUE(over->isSwallowTouches()) << "swallowing is the default";
    over->setSwallowTouches(swallow);
    input()->tap(1, Vec2(150, 150));
    EXPECT_EQ(below, swallow ? Log{} : (Log{"BEGAN", "ENDED"}));
    under->removeFromParent();
    over->removeFromParent();
  }
}

// A list-like parent: it logs what its descendants propagate and follows
// their moves, as a scrolling list follows a drag over its buttons.
class Interceptor : public ui::Widget {
 public:
  static Interceptor* create(Log* log) {
    auto* w = engine::create<Interceptor>();
    w->m_log = log;
    return w;
  }
  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override {
    m_log->push_back(std::string(eventName(type)) + (sender == m_expectedSender ? "" : " ?"));
    if (type == TouchEventType::MOVED) setPosition(getPosition() + touch->getDelta());
  }
  Widget* m_expectedSender = nullptr;

 private:
  Log* m_log = nullptr;
};

TEST_F(WidgetTouch, EventsPropagateThroughWidgetParentsToAnInterceptorThatTakesTheMoves) {
  for (bool propagate : {true, false}) {
    SCOPED_TRACE(propagate ? "propagating" : "not propagating");
    Log intercepted, own;
    auto* list = Interceptor::create(&intercepted);
    list->setAnchorPoint(Vec2::ZERO);
    list->setContentSize(Size(960, 640));
    scene()->addChild(list);
    ui::Widget* middle = plainWidget(list, Rect(0, 0, 960, 640), false);
    ui::Widget* button = touchable(middle);
    button->setPropagateTouchEvents(propagate);
    list->m_expectedSender = button;
    logTouchEvents(button, &own);
    input()->touchBegan(1, Vec2(150, 150));
    input()->touchMoved(1, Vec2(150, 170));
    input()->touchEnded(1, Vec2(150, 170));
    EXPECT_EQ(intercepted, propagate ? (Log{"BEGAN", "MOVED", "ENDED"}) : Log{});
    EXPECT_EQ(list->getPosition(), propagate ? Vec2(0, 20) : Vec2::ZERO);
    // A list that moves the button along keeps it under the finger.
    EXPECT_EQ(own, (Log{"BEGAN", "MOVED", "ENDED"}));
    list->removeFromParent();
  }
}

TEST_F(WidgetTouch, AWidgetMayRemoveItselfFromItsOwnCallbacks) {
  for (auto type : {ui::Widget::TouchEventType::BEGAN, ui::Widget::TouchEventType::ENDED}) {
    SCOPED_TRACE(eventName(type));
    int deaths = 0;
    ui::Widget* w = touchable(scene());
    w->addChild(Probe::create(&deaths));
    w->addTouchEventListener([w, type](Ref*, ui::Widget::TouchEventType t) {
      if (t == type) w->removeFromParent();
    });
    tick(0);  // the autorelease pool lets go: the scene holds the widget alone
    input()->tap(1, Vec2(150, 150));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
  }
}

}  // namespace
