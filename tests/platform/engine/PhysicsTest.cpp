// The physics stand-in: bodies keep their settings, the world keeps its
// joints, and each frame's step keeps a jointed body within its joint's
// limits.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Puts circle bodies under a scene that has a physics world, ties pairs of them with limit joints
// and checks where a whole frame leaves them. SetUp makes that scene the running one, bodied()
// adds nodes below it, and the tests add joints to the scene's physics world before calling tick.
// Positions change in the tick, so each expectation on a moved body follows one. The frame also
// empties the autorelease pool, which makes the order of retain, removal and tick matter wherever
// a node or body has to outlive its parent.
class Physics : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world = engine::createWith<Scene>([](Scene* s) { return s->initWithPhysics(); });
    director()->replaceScene(world);
    tick(0);
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
    // scene that is not running.
    ASSERT_EQ(director()->getRunningScene(), world);
  }
  // A node with a circle body, under `parent`.
  static Node* bodied(Node* parent, const Vec2& at, bool dynamic) {
    // `at` is in the parent's space. The node is not retained here, so past the next tick only the
    // parent's child reference keeps it alive.
    Node* node = Node::create();
    PhysicsBody* body = PhysicsBody::createCircle(5);
    body->setDynamic(dynamic);
    node->setPhysicsBody(body);
    node->setPosition(at);
    parent->addChild(node);
    return node;
  }
  Scene* world = nullptr;
};

}  // namespace

TEST_F(Physics, ABodyKeepsItsSettingsAndKnowsItsNodeWhileItLives) {
  PhysicsBody* body = PhysicsBody::createCircle(10, {0.1f, 0, 100}, Vec2(0, 40));
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(PhysicsBody::createCircle(0), nullptr);
  body->setDynamic(false);
  body->setGravityEnable(false);
  body->setRotationEnable(false);
  body->setLinearDamping(2);
  body->setGroup(-7);
  body->setCategoryBitmask(2);
  body->setCollisionBitmask(4);
  EXPECT_EQ(body->getRadius(), 10);
  EXPECT_FLOAT_EQ(body->getMaterial().density, 0.1f);
  EXPECT_EQ(body->getMaterial().friction, 100);
  EXPECT_EQ(body->getOffset(), Vec2(0, 40));
  EXPECT_FALSE(body->isDynamic());
  EXPECT_FALSE(body->isGravityEnabled());
  EXPECT_FALSE(body->isRotationEnabled());
  EXPECT_EQ(body->getLinearDamping(), 2);
  EXPECT_EQ(body->getGroup(), -7);
  EXPECT_EQ(body->getCategoryBitmask(), 2);
  EXPECT_EQ(body->getCollisionBitmask(), 4);

  // The test holds its own reference because the body has to outlast both nodes for getNode() to
  // be asked after the second one is gone.
  body->retain();
  Node* first = Node::create();
  first->retain();
  first->setPhysicsBody(body);
  Node* second = Node::create();
  second->setPhysicsBody(body);
  EXPECT_EQ(first->getPhysicsBody(), nullptr) << "a body is on one node";
  EXPECT_EQ(body->getNode(), second);
  tick(0);  // the pool lets the second node go
  EXPECT_EQ(body->getNode(), nullptr);
  first->release();
  body->release();
}

TEST_F(Physics, TheStepKeepsTheDynamicBodyWithinTheLimits) {
  struct Case {
    const char* name;
    Vec2 a;
    bool aDynamic;
    bool bDynamic;
    Vec2 aAfter;
    Vec2 bAfter;
  };
  // B stands at (100, 100) with its anchor 30 above its centre; the
  // joint keeps 10 to 50 between A's centre and that anchor.
  const Case cases[] = {
      {"too far, pulled in on the line", {100, 230}, true, false, {100, 180}, {100, 100}},
      {"too near, pushed out", {103, 134}, true, false, {106, 138}, {100, 100}},
      {"within, left alone", {120, 130}, true, false, {120, 130}, {100, 100}},
      {"at the anchor, pushed right", {100, 130}, true, false, {110, 130}, {100, 100}},
      {"A fixed, B moves", {100, 230}, false, true, {100, 230}, {100, 150}},
      {"neither dynamic", {100, 230}, false, false, {100, 230}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* layer = Node::create();
    layer->setPosition(40, -20);  // bodies live in world space
    world->addChild(layer);
    // The layer's offset is taken off so that the world position is the one in the table: (100,
    // 230) becomes (60, 250) in the layer.
    Node* a = bodied(layer, c.a - Vec2(40, -20), c.aDynamic);
    Node* b = bodied(layer, Vec2(100, 100) - Vec2(40, -20), c.bDynamic);
    world->getPhysicsWorld()->addJoint(PhysicsJointLimit::construct(
        a->getPhysicsBody(), b->getPhysicsBody(), Vec2::ZERO, Vec2(0, 30), 10, 50));
    tick(0.016f);
    EXPECT_NEAR(a->getPhysicsBody()->getPosition().x, c.aAfter.x, 1e-3);
    EXPECT_NEAR(a->getPhysicsBody()->getPosition().y, c.aAfter.y, 1e-3);
    EXPECT_NEAR(b->getPhysicsBody()->getPosition().x, c.bAfter.x, 1e-3);
    EXPECT_NEAR(b->getPhysicsBody()->getPosition().y, c.bAfter.y, 1e-3);
    // Nodes and joint both go, so the next case steps its own pair alone.
    layer->removeFromParent();
    world->getPhysicsWorld()->removeAllJoints();
  }
}

TEST_F(Physics, AJointIsKeptUntilOneOfItsNodesDies) {
  Node* a = bodied(world, {0, 500}, true);
  Node* b = bodied(world, {0, 0}, false);
  PhysicsJointLimit* joint =
      PhysicsJointLimit::construct(a->getPhysicsBody(), b->getPhysicsBody(), {}, {}, 0, 100);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(PhysicsJointLimit::construct(nullptr, b->getPhysicsBody(), {}, {}, 0, 1), nullptr);
  world->getPhysicsWorld()->addJoint(joint);
  ASSERT_EQ(world->getPhysicsWorld()->getJoints().size(), 1u);
  EXPECT_EQ(joint->getBodyA(), a->getPhysicsBody());
  EXPECT_EQ(joint->getBodyB(), b->getPhysicsBody());
  EXPECT_EQ(joint->getMax(), 100);

  a->removeFromParent();  // out of the scene: passed over
  // The pool still holds A because no tick has run since it was created, so the retain may follow
  // the removal but must come before the tick.
  a->retain();
  a->setPosition(0, 900);
  tick(0.016f);
  EXPECT_EQ(a->getPosition(), Vec2(0, 900));
  world->addChild(a);
  a->release();
  tick(0.016f);
  // A comes back at 900 and is drawn in to the joint's maximum of 100 from B, which is fixed at
  // the origin.
  EXPECT_EQ(a->getPosition(), Vec2(0, 100)) << "followed again in the scene";

  // The earlier ticks have emptied the pool, so the scene held B alone, and the joint is gone by
  // the end of the next frame.
  b->removeFromParent();  // the last reference: b dies
  tick(0.016f);
  EXPECT_TRUE(world->getPhysicsWorld()->getJoints().empty());
}
