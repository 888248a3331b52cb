// The base object: exact reference counts from every owner, two-phase
// creation, the autorelease pool, the live-object registry and the legacy
// containers.
#include <gtest/gtest.h>

#include <thread>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts every retain and release that reaches it through the virtuals.
class CountingNode : public Node {
 public:
  // The object's first reference comes from its construction, not through here, so retains counts
  // later owners only.
  void retain() override {
    ++retains;
    Node::retain();
  }
  void release() override {
    // Counted before the base call, which may delete this object and its counters with it.
    ++releases;
    Node::release();
  }
  int retains = 0;
  int releases = 0;
};

class FailingNode : public Node {
 public:
  ~FailingNode() override { ++destroyed; }
  bool init() override { return false; }
  // Static, because the test reads it after the object is gone.
  static int destroyed;
};
int FailingNode::destroyed = 0;

using RefCounts = EngineTest;

}  // namespace

TEST_F(RefCounts, ANewObjectHasOneReferenceAndDiesAtZero) {
  int deaths = 0;
  // Made with new, the object belongs to the test and not to the pool, so the release at the end
  // is what destroys it.
  auto* p = new Probe;
  p->retain();
  EXPECT_EQ(p->getReferenceCount(), 2u);
  p->release();
  EXPECT_EQ(p->getReferenceCount(), 1u);
  Probe* q = Probe::create(&deaths);
  // With the pool's reference this makes two; the tick drains the pool and leaves the test's own.
  q->retain();
  tick(0);
  EXPECT_EQ(q->getReferenceCount(), 1u);
  q->release();
  EXPECT_EQ(deaths, 1);
  p->release();
}

TEST_F(RefCounts, CreateAutoreleasesAndTheFrameEndDrains) {
  int deaths = 0;
  Probe* p = Probe::create(&deaths);
  EXPECT_EQ(p->getReferenceCount(), 1u);
  EXPECT_TRUE(AutoreleasePool::getInstance()->contains(p));
  tick(0.016f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(RefCounts, FailedInitDeletesAndGivesNull) {
  // The counter is shared by the whole process, so it starts again here.
  FailingNode::destroyed = 0;
  size_t pooled = AutoreleasePool::getInstance()->size();
  EXPECT_EQ(engine::create<FailingNode>(), nullptr);
  EXPECT_EQ(FailingNode::destroyed, 1);
  // An unchanged pool shows that the failed object was never put there; otherwise the drain would
  // release an object already deleted.
  EXPECT_EQ(AutoreleasePool::getInstance()->size(), pooled);
}

// The counts every owner makes: parent, action runner, user object, pool.
TEST_F(RefCounts, OwnersHoldExactlyOneReferenceEach) {
  int deaths = 0;
  Node* parent = Node::create();
  // The scene keeps the parent alive once the tick below drains the pool.
  scene()->addChild(parent);
  Probe* child = Probe::create(&deaths);
  EXPECT_EQ(child->getReferenceCount(), 1u);  // the pool's
  parent->addChild(child);
  EXPECT_EQ(child->getReferenceCount(), 2u);
  tick(0);
  EXPECT_EQ(child->getReferenceCount(), 1u);  // the parent's

  Action* move = MoveBy::create(1, Vec2(10, 0));
  EXPECT_EQ(move->getReferenceCount(), 1u);
  child->runAction(move);
  EXPECT_EQ(move->getReferenceCount(), 2u);
  EXPECT_EQ(child->getReferenceCount(), 2u);  // the runner holds the node
  // The frame's end takes the pool's reference to the move, leaving the runner's. The move is now
  // half done.
  tick(0.5f);
  EXPECT_EQ(move->getReferenceCount(), 1u);
  // The fade starts half a second after the move, so they end at 1.0 and 1.5 seconds.
  child->runAction(FadeOut::create(1));
  EXPECT_EQ(child->getReferenceCount(), 2u);  // one per node, not per action
  // The move ends here while the fade is halfway, so the runner still needs the node.
  tick(0.5f);
  EXPECT_EQ(child->getReferenceCount(), 2u);
  tick(0.5f);
  EXPECT_EQ(child->getReferenceCount(), 1u);  // both ended

  Node* holder = Node::create();
  // The holder is in no tree, so the test's own reference must carry it over the tick.
  holder->retain();
  tick(0);
  holder->setUserObject(child);
  EXPECT_EQ(child->getReferenceCount(), 2u);
  // Drops the parent's reference; the user object's alone keeps the child alive.
  parent->removeChild(child, true);
  EXPECT_EQ(child->getReferenceCount(), 1u);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_EQ(deaths, 0);
  // The last reference to the holder goes, and its destruction lets go of the child, whose count
  // falls from 1 to 0.
  holder->release();
  EXPECT_EQ(deaths, 1);
}

TEST_F(RefCounts, CompositesHoldTheirInnerActions) {
  auto* a = MoveBy::create(1, Vec2(1, 0));
  auto* b = DelayTime::create(1);
  auto* seq = Sequence::create(a, b);
  EXPECT_EQ(a->getReferenceCount(), 2u);
  auto* forever = RepeatForever::create(seq);
  // b now sits in two composites, so its count is three: the pool, the sequence and the ease.
  auto* eased = EaseSineIn::create(b);
  EXPECT_EQ(seq->getReferenceCount(), 2u);
  EXPECT_EQ(b->getReferenceCount(), 3u);
  tick(0);  // nobody ran them: all are gone, in any order
  (void)forever;
  (void)eased;
  EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
}

TEST_F(RefCounts, EveryOwnerGoesThroughTheVirtualRetainAndRelease) {
  auto* n = engine::create<CountingNode>();
  Node* parent = Node::create();
  parent->addChild(n);
  n->runAction(DelayTime::create(1));
  Node* holder = Node::create();
  holder->setUserObject(n);
  EXPECT_EQ(n->retains, 3);  // parent, runner, user object
  tick(0);                   // the pool lets go of n, parent and holder
  // Creation gave one reference and the owners three; three releases leave one, so n is still
  // alive to be read here.
  EXPECT_EQ(n->releases, 3);
}

// A script's action lives on only if a node runs it or a composite holds it
// before the frame ends.
TEST_F(RefCounts, AnActionNobodyTookDiesAtTheEndOfTheFrame) {
  Node* n = Node::create();
  scene()->addChild(n);
  Action* loose = MoveBy::create(1, Vec2(1, 0));
  Action* run = MoveBy::create(1, Vec2(1, 0));
  auto* inner = DelayTime::create(1);
  Action* held = Sequence::create(inner, Show::create());
  // isNull looks the pointer up in the registry, so it can be asked about an object that has died.
  // Objects that were never inserted would read as null from the start.
  for (Ref* r : {static_cast<Ref*>(loose), static_cast<Ref*>(run), static_cast<Ref*>(inner)})
    LuaObjcet::insert(r);
  n->runAction(run);
  // The sequence holds inner and the runner holds the sequence, so inner survives the drain
  // without being run itself.
  n->runAction(held);
  tick(0);
  EXPECT_TRUE(LuaObjcet::isNull(loose));
  EXPECT_FALSE(LuaObjcet::isNull(run));
  EXPECT_FALSE(LuaObjcet::isNull(inner));
}

TEST(RefThreads, CountsStayExactUnderConcurrentRetainAndRelease) {
  auto* r = new RefString;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([r] {
      // Four threads make 40000 pairs in all. The test's own reference keeps the count above zero
      // throughout, and one lost update would leave a final count other than 1.
      for (int i = 0; i < 10000; ++i) {
        r->retain();
        r->release();
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(r->getReferenceCount(), 1u);
  r->release();
}

TEST(LiveObjects, RegistryFollowsInsertionAndDestruction) {
  // The registry is shared by the whole process, so sizes are compared with this one and not with
  // zero.
  size_t before = LuaObjcet::size();
  auto* a = new Probe;
  auto* b = new Probe;
  LuaObjcet::insert(nullptr);
  LuaObjcet::insert(a);
  LuaObjcet::insert(a);
  // Null and the second insertion of a add nothing.
  EXPECT_EQ(LuaObjcet::size(), before + 1);
  EXPECT_FALSE(LuaObjcet::isNull(a));
  // b is alive but was never inserted: null here means not registered.
  EXPECT_TRUE(LuaObjcet::isNull(b));
  EXPECT_TRUE(LuaObjcet::isNull(nullptr));
  a->release();
  EXPECT_TRUE(LuaObjcet::isNull(a));
  EXPECT_EQ(LuaObjcet::size(), before);
  LuaObjcet::remove(b);  // not in the set: nothing happens
  b->release();
}

TEST(LiveObjects, ObjectsDyingOnOtherThreadsLeaveTheRegistry) {
  std::vector<Ref*> objects;
  for (int i = 0; i < 200; ++i) {
    auto* r = new RefString;
    LuaObjcet::insert(r);
    objects.push_back(r);
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&objects, t] {
      // Thread t takes objects t, t + 4, t + 8 and so on, fifty each, so no object is released
      // twice.
      for (size_t i = static_cast<size_t>(t); i < objects.size(); i += 4) objects[i]->release();
    });
  // Insertions here run against removals on the other threads. A new object may get the address of
  // a dead one, but it is released too, so no old pointer is left registered at the end.
  for (int i = 0; i < 200; ++i) {
    auto* r = new RefString;
    LuaObjcet::insert(r);
    EXPECT_FALSE(LuaObjcet::isNull(r));
    r->release();
  }
  for (auto& t : threads) t.join();
  for (Ref* r : objects) EXPECT_TRUE(LuaObjcet::isNull(r));
}

TEST(LegacyContainers, HoldTheirValuesAndReleaseThemOnReplaceAndRemove) {
  int deaths = 0;
  auto* dict = new RefDictionary;
  auto* array = new RefArray;
  auto* p = new Probe;
  Probe* q = Probe::create(&deaths);
  dict->setObject(q, "k");
  dict->setObject(q, "k");  // the same object again stays alive
  dict->setObject(q, 7);
  array->addObject(q);
  // The pool, the key "k", the key 7 and the array hold one each.
  EXPECT_EQ(q->getReferenceCount(), 4u);
  EXPECT_EQ(dict->objectForKey("k"), q);
  EXPECT_EQ(dict->objectForKey(7), q);
  EXPECT_EQ(dict->objectForKey("none"), nullptr);
  EXPECT_EQ(dict->count(), 2u);
  // From 4 the count drops to 3 here, to 2 when p replaces q under "k", and to 1 when key 7 goes;
  // the array has the last one.
  AutoreleasePool::getInstance()->clear();
  dict->setObject(p, "k");
  // The dictionary is now p's sole owner and frees it at its own end.
  p->release();
  dict->removeObjectForKey(7);
  EXPECT_EQ(q->getReferenceCount(), 1u);
  array->release();
  EXPECT_EQ(deaths, 1);
  dict->release();
}

TEST(LegacyContainers, StringsReadAsNumbersAndFlags) {
  auto* s = new RefString;
  // Reading the number stops at the first character that is not a digit.
  s->init("12abc");
  EXPECT_EQ(s->intValue(), 12);
  EXPECT_TRUE(s->boolValue());
  s->init("false");
  EXPECT_FALSE(s->boolValue());
  s->release();
}
