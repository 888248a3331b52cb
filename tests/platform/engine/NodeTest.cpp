// The node tree: child order, lookups, enter and exit, removal with and
// without cleanup, transforms, colour cascading, kind and value, drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Nodes = EngineTest;

// Records enter and exit, and whether its parent was already running.
class Tracker : public Node {
 public:
  // Without a log the tracker behaves as a plain node.
  explicit Tracker(std::vector<std::string>* log = nullptr) : m_log(log) {}
  static Tracker* make(std::vector<std::string>* log, const std::string& name) {
    auto* t = new Tracker(log);
    t->setName(name);
    t->autorelease();
    return t;
  }
  // The line is logged before Node::onEnter passes the call on to the children, so a parent's
  // entry comes ahead of theirs. The "(parent idle)" suffix makes an exact comparison of the log
  // fail if a node enters before its parent is running.
  void onEnter() override {
    bool parentRunning = getParent() && getParent()->isRunning();
    if (m_log) m_log->push_back("enter " + getName() + (parentRunning ? "" : " (parent idle)"));
    Node::onEnter();
  }
  // Logged before the base call too, so exits also read from the parent down.
  void onExit() override {
    if (m_log) m_log->push_back("exit " + getName());
    Node::onExit();
  }

 private:
  // Borrowed, not owned: the vector has to outlive any enter or exit of the tracker.
  std::vector<std::string>* m_log;
};

std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (Node* c : parent->getChildren()) out.push_back(c->getName());
  return out;
}

Node* named(const std::string& name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

// Compares within a thousandth, since chained float transforms with a rotation seldom land on
// exact values.
void expect_near(const Vec2& got, const Vec2& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
  EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
}

}  // namespace

TEST_F(Nodes, ChildrenAreOrderedByZThenArrival) {
  Node* p = Node::create();
  p->addChild(named("a"), 1);
  p->addChild(named("b"), 0);
  p->addChild(named("c"), 1);
  p->addChild(named("d"), -1);
  p->addChild(named("e"), 0);
  // d has z -1, b and e share 0, a and c share 1; equal z keeps the order in which the nodes were
  // added.
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  p->getChildByName("a")->setLocalZOrder(1);  // unchanged: stays where it is
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  p->getChildByName("b")->setLocalZOrder(1);  // a new z is a new arrival
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
  // d already holds -1, so c lands behind it and not at the front.
  p->reorderChild(p->getChildByName("c"), -1);
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "c", "e", "a", "b"}));
}

// The children are sorted lazily; what any reader sees is the order an
// eager insertion at the upper bound of the z-order would give, through
// adds, z changes (with repeats of the same z), removals and reads mixed.
TEST_F(Nodes, ManyReordersKeepTheOrderOfInsertionAtTheUpperBound) {
  Node* p = Node::create();
  std::vector<Node*> model;
  // Takes the node out before searching, so its old place can't affect the new one, then inserts
  // it after the last node whose z is not greater. With z values -1, 0, 0, 1, a node of z 0 goes
  // in at index 3.
  auto place = [&model](Node* n, int z) {
    model.erase(std::remove(model.begin(), model.end(), n), model.end());
    auto at = std::upper_bound(model.begin(), model.end(), z,
                               [](int v, const Node* m) { return v < m->getLocalZOrder(); });
    model.insert(at, n);
  };
  // The fixed seed gives the same run of steps each time, so a failure at a given step can be
  // repeated. The unsigned product wraps by definition, and the shift drops the low bits, which
  // repeat soonest in such a generator.
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t range) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % range;
  };
  for (int step = 0; step < 4000; ++step) {
    const uint32_t what = next(10);
    // Out of ten draws three add, six change a z and one removes. Adding whenever fewer than three
    // nodes are left keeps the model from running empty, so next() is never asked for a range of
    // zero and model.front() is valid at the end.
    if (model.size() < 3 || what < 3) {
      Node* n = named(std::to_string(step));
      // Only seven z values, -3 to 3, so many nodes tie and the order among equals gets tested.
      const int z = static_cast<int>(next(7)) - 3;
      p->addChild(n, z);
      place(n, z);
    } else if (what < 9) {
      Node* n = model[next(static_cast<uint32_t>(model.size()))];
      const int z = static_cast<int>(next(7)) - 3;
      // Setting the z a node already has must not move it, while place() would put it behind its
      // equals; the model is therefore touched only on a real change.
      if (z != n->getLocalZOrder()) {
        n->setLocalZOrder(z);
        place(n, z);
      }
    } else {
      Node* n = model[next(static_cast<uint32_t>(model.size()))];
      model.erase(std::find(model.begin(), model.end(), n));
      p->removeChild(n, true);
    }
    // Comparing only now and then lets many changes pile up between two reads of the child list,
    // so one sort has to settle them all.
    if (step % 97 == 0) {
      ASSERT_EQ(p->getChildren(), model) << "step " << step;
    }
  }
  EXPECT_EQ(p->getChildren(), model);
  // Nodes added without a tag carry INVALID_TAG, so this lookup matches every child and must
  // return the first in sorted order.
  EXPECT_EQ(p->getChildByTag(Node::INVALID_TAG), model.front());
}

// A node at the same place in another parent's list, or one that left
// this parent, is not this parent's to remove.
TEST_F(Nodes, RemovingANodeThatIsNotAChildChangesNothing) {
  Node* p = Node::create();
  Node* q = Node::create();
  p->retain();
  q->retain();
  p->addChild(named("a"));
  p->addChild(named("b"));
  Node* other = named("x");
  q->addChild(other);
  Node* gone = p->getChildByName("a");
  // Keeps the node valid for the second removeChild, when p no longer holds it.
  gone->retain();
  p->removeChild(gone, true);
  // By now b is at index 0 of p and other is at index 0 of q. A removal that trusted the index
  // without checking the node would take b away.
  p->removeChild(other, true);
  p->removeChild(gone, true);
  EXPECT_EQ(names(p), (std::vector<std::string>{"b"}));
  EXPECT_EQ(other->getParent(), q);
  EXPECT_EQ(names(q), (std::vector<std::string>{"x"}));
  gone->release();
  q->release();
  p->release();
}

TEST_F(Nodes, LookupsByTagAndNameFindTheFirstInOrder) {
  Node* p = Node::create();
  Node* late = named("x");
  Node* early = named("x");
  // late is added first but with the higher z, so a lookup that went by arrival would return the
  // wrong node.
  p->addChild(late, 5, 7);
  p->addChild(early, 1, 7);
  // A string as third argument sets the name, replacing "y".
  p->addChild(named("y"), 0, "renamed");
  EXPECT_EQ(p->getChildByTag(7), early);
  EXPECT_EQ(p->getChildByName("x"), early);
  EXPECT_NE(p->getChildByName("renamed"), nullptr);
  EXPECT_EQ(p->getChildByTag(8), nullptr);
  EXPECT_EQ(p->getChildByName(""), nullptr);
  EXPECT_EQ(p->getChildrenCount(), 3u);
  EXPECT_EQ(early->getParent(), p);
}

TEST_F(Nodes, AddingToAParentThatHasOneIsRefused) {
  android::LogCapture cap;
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->addChild(c);
  b->addChild(c);
  EXPECT_EQ(c->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
  // The refusal leaves exactly one line in the log and both parents as they were.
  EXPECT_EQ(cap.lines().size(), 1u);
}

TEST_F(Nodes, EnterAndExitRunDownTheSubtreeWithTheParentAlreadyRunning) {
  std::vector<std::string> log;
  Tracker* root = Tracker::make(&log, "root");
  Tracker* child = Tracker::make(&log, "child");
  root->addChild(child);
  // Building a tree off the scene enters nothing; the calls come when its root joins the running
  // scene.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->isRunning());
  scene()->addChild(root);
  EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter child"}));
  EXPECT_TRUE(child->isRunning());
  EXPECT_EQ(child->getScene(), scene());
  log.clear();
  // The parent is already running, so the new child enters at once and nobody else enters again.
  root->addChild(Tracker::make(&log, "late"));
  EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));
  log.clear();
  root->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit root", "exit child", "exit late"}));
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->getScene(), nullptr);
}

// A node whose enter removes its sibling: the sibling never enters.
TEST_F(Nodes, ASiblingRemovedDuringEnterDoesNotEnter) {
  std::vector<std::string> log;
  struct Remover : Tracker {
    using Tracker::Tracker;
    // Enters normally first, so its own line is logged, then changes the parent's child list while
    // the parent is still walking it to enter the children.
    void onEnter() override {
      Tracker::onEnter();
      getParent()->removeChildByName("second");
    }
  };
  Node* root = Node::create();
  auto* first = new Remover(&log);
  first->setName("first");
  first->autorelease();
  root->addChild(first);
  root->addChild(Tracker::make(&log, "second"));
  scene()->addChild(root);
  EXPECT_EQ(log, (std::vector<std::string>{"enter first"}));
  EXPECT_EQ(root->getChildrenCount(), 1u);
  // The log is a local of this test, so the tree leaves the scene while the vector still exists
  // and the exit line has somewhere to go.
  root->removeFromParent();
}

TEST_F(Nodes, RemovalWithCleanupStopsActionsAndSchedulesAndEndCallbacksNeverRun) {
  Node* n = Node::create();
  scene()->addChild(n);
  // Holds the node through the removal, so it can be inspected and added again.
  n->retain();
  int ended = 0, ticks = 0;
  n->runAction(
      Sequence::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&] { ++ended; })));
  n->schedule([&](float) { ++ticks; }, "tick");
  // Half of the one-second move has run, so the callback at the end of the sequence is still to
  // come.
  tick(0.5f);
  EXPECT_EQ(ticks, 1);
  n->removeFromParentAndCleanup(true);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("tick"));
  scene()->addChild(n);
  // The local counter hides the fixture's method of the same name, hence the qualified call. The
  // 1.5 seconds would carry a surviving sequence past its end and tick a surviving schedule.
  EngineTest::ticks(3, 0.5f);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(ticks, 1);
  n->release();
}

TEST_F(Nodes, RemovalWithoutCleanupKeepsActionsAndSchedulesForTheNextParent) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  scene()->addChild(b);
  Node* label = Node::create();
  a->addChild(label);
  int ticks = 0;
  label->schedule([&](float) { ++ticks; }, "tick");
  label->runAction(MoveBy::create(1, Vec2(100, 0)));
  tick(0.5f);
  label->retain();
  // Passing false leaves the move and the schedule attached to the label; they wait until it runs
  // under a parent again.
  label->removeFromParentAndCleanup(false);
  tick(0.5f);  // off the tree: paused, nothing moves
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(label->getPositionX(), 50);
  b->addChild(label);
  // b holds the label now, so the reference that bridged the two parents can go.
  label->release();
  tick(0.5f);
  EXPECT_EQ(ticks, 2);
  // Two half seconds on the tree complete the one-second move; the half second spent off it does
  // not count.
  EXPECT_FLOAT_EQ(label->getPositionX(), 100);
}

TEST_F(Nodes, RemoveAllChildrenLetsEveryChildGo) {
  int deaths = 0;
  Node* layer = Node::create();
  scene()->addChild(layer);
  Probe* kept = Probe::create(&deaths);
  kept->retain();
  layer->addChild(kept);
  layer->addChild(Probe::create(&deaths));
  layer->addChild(Probe::create(&deaths));
  // The tick lets the autorelease references go. After it the layer is the sole owner of the two
  // unkept probes, so removing them destroys them at once, while kept survives on its extra
  // reference.
  tick(0);
  layer->removeAllChildren();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(kept->getParent(), nullptr);
  EXPECT_FALSE(kept->isRunning());
  kept->release();
}

TEST_F(Nodes, KindAndFreeValueDefaultToOneAndZero) {
  Node* nodes[] = {Node::create(), Scene::create(), Layer::create(), LayerColor::create(),
                   ProgressTimer::create()};
  for (Node* n : nodes) {
    EXPECT_EQ(n->GetNodeType(), 1);
    EXPECT_EQ(n->GetNodeValue(), 0);
  }
  nodes[0]->SetNodeType(30);
  nodes[0]->SetNodeValue(-5);
  EXPECT_EQ(nodes[0]->GetNodeType(), 30);
  EXPECT_EQ(nodes[0]->GetNodeValue(), -5);
}

TEST_F(Nodes, TransformsChainAnchorScaleRotationAndParents) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize(Size(20, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 0);
  parent->addChild(child);
  // The anchor sits at the position: the centre of the child is at (10, 0).
  expect_near(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 50));
  // The AR variants measure from the anchor, here (10, 5) inside the child, so their origin is the
  // child's position. In the world that is 100 + 2 * 10 = 120 and 50 + 2 * 0 = 50.
  expect_near(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 50));
  expect_near(child->convertToNodeSpace(Vec2(120, 50)), Vec2(10, 5));
  expect_near(child->convertToNodeSpaceAR(Vec2(120, 50)), Vec2(0, 0));
  // Positive rotation turns clockwise: the child's +x axis points down.
  child->setRotation(90);
  // One unit along the turned x axis is (0, -1) in the parent, which doubles it: 50 - 2 = 48.
  expect_near(child->convertToWorldSpaceAR(Vec2(1, 0)), Vec2(120, 48));
  // The box is given in the parent's space. The quarter turn swaps 20 x 10 into 10 x 20, and the
  // parent's own scale of 2 plays no part.
  Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.size.width, 10, 1e-3);
  EXPECT_NEAR(box.size.height, 20, 1e-3);
  EXPECT_NEAR(box.getMidX(), 10, 1e-3);
  child->setRotation(0);
  child->setScale(3, 0.5f);
  EXPECT_FLOAT_EQ(child->getScaleX(), 3);
  EXPECT_FLOAT_EQ(child->getScaleY(), 0.5f);
  box = child->getBoundingBox();
  // Scaling works about the anchor: 20 * 3 = 60 wide, centred on x = 10, runs from -20 to 40.
  EXPECT_NEAR(box.origin.x, -20, 1e-3);
  EXPECT_NEAR(box.size.width, 60, 1e-3);
  EXPECT_NEAR(box.size.height, 5, 1e-3);
}

TEST_F(Nodes, TouchesConvertIntoNodeSpace) {
  Node* n = Node::create();
  n->setPosition(200, 100);
  scene()->addChild(n);
  Touch t;
  t.setTouchInfo(1, Vec2(210, 130));
  expect_near(n->convertTouchToNodeSpace(&t), Vec2(10, 30));
  EXPECT_FALSE(isScreenPointInNode(Vec2(201, 100), n));  // no size yet
  n->setContentSize(Size(50, 50));
  // The node starts at (200, 100) and is 50 wide and high, so (250, 150) is its far corner.
  EXPECT_TRUE(isScreenPointInNode(Vec2(250, 150), n));  // the edge counts
  EXPECT_FALSE(isScreenPointInNode(Vec2(251, 150), n));
}

TEST_F(Nodes, OpacityCascadesOnlyWhereSwitchedOn) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  child->setOpacity(200);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);  // off by default
  parent->setCascadeOpacityEnabled(true);
  // Integer arithmetic: 200 * 128 / 255 = 25600 / 255, cut down to 100.
  EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
  // Cascading changes only the displayed value; the node's own opacity stays, which is why
  // switching the cascade off brings 200 back below.
  EXPECT_EQ(child->getOpacity(), 200);
  Node* late = Node::create();
  parent->addChild(late);
  // A child added after the switch takes on the parent's opacity as it joins: 255 * 128 / 255 =
  // 128.
  EXPECT_EQ(late->getDisplayedOpacity(), 128);
  parent->setCascadeOpacityEnabled(false);
  EXPECT_EQ(child->getDisplayedOpacity(), 200);
  // 300 is 256 + 44, so 44 remains.
  int wide = 300;
  child->setOpacity(wide);  // keeps the low 8 bits
  EXPECT_EQ(child->getOpacity(), 44);
}

TEST_F(Nodes, ColourCascadesOnlyWhereSwitchedOn) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setColor(Color3B(255, 0, 128));
  EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
  parent->setCascadeColorEnabled(true);
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
  child->setColor(Color3B(128, 255, 255));
  // Each channel is multiplied on its own: 128 * 255 / 255 = 128, 255 * 0 / 255 = 0 and 255 * 128
  // / 255 = 128.
  EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 0, 128));
}

TEST_F(Nodes, UserObjectIsHeldAndUserDataIsNot) {
  int deaths = 0;
  Node* n = Node::create();
  Probe* a = Probe::create(&deaths);
  n->setUserObject(a);
  int data = 3;
  n->setUserData(&data);
  // Without this reference the tick could free the node along with its autorelease reference.
  n->retain();
  tick(0);
  // After the tick the node's hold on the user object is all that keeps the probe alive, so
  // clearing it below destroys the probe at once.
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(n->getUserObject(), a);
  EXPECT_EQ(n->getUserData(), &data);
  n->setUserObject(nullptr);
  EXPECT_EQ(deaths, 1);
  n->release();
}

TEST_F(Nodes, InvisibleNodesDrawNothingAndBelowZeroDrawsFirst) {
  LayerColor* back = LayerColor::create(Color4B(1, 2, 3, 255), 10, 10);
  LayerColor* front = LayerColor::create(Color4B(4, 5, 6, 128), 10, 10);
  LayerColor* hidden = LayerColor::create(Color4B(7, 8, 9, 255), 10, 10);
  LayerColor* under = LayerColor::create(Color4B(9, 9, 9, 255), 10, 10);
  scene()->addChild(front, 2);
  scene()->addChild(back, 1);
  scene()->addChild(hidden, 3);
  back->addChild(under, -1);
  // A visible child of a hidden layer is skipped as well, so five layers in the scene give three
  // commands.
  hidden->addChild(LayerColor::create(Color4B(), 1, 1));
  hidden->setVisible(false);
  tick(0);
  const auto& cmds = director()->getRenderer()->getCommands();
  ASSERT_EQ(cmds.size(), 3u);
  // A child with negative z is drawn before its own parent, and back with z 1 comes before front
  // with z 2 although front was added first.
  EXPECT_EQ(cmds[0].node, under);
  EXPECT_EQ(cmds[1].node, back);
  EXPECT_EQ(cmds[2].node, front);
  EXPECT_EQ(cmds[2].color, Color4B(4, 5, 6, 128));
}

TEST_F(Nodes, ScenesAndLayersCoverTheWindow) {
  Layer* layer = Layer::create();
  EXPECT_EQ(layer->getContentSize(), Size(960, 640));
  EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  scene()->addChild(layer);
  // The centre anchor doesn't shift a layer: its own origin still falls on the window's corner.
  expect_near(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
  // The four-part colour is split into the node's colour and its opacity, and without a size the
  // layer takes the window's.
  LayerColor* color = LayerColor::create(Color4B(10, 20, 30, 40));
  EXPECT_EQ(color->getColor(), Color3B(10, 20, 30));
  EXPECT_EQ(color->getOpacity(), 40);
  EXPECT_EQ(color->getContentSize(), Size(960, 640));
}
