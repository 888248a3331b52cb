// The treasure companion over a real package and a treasure table made by
// the builders, in a scene with its physics world: its bodies and joint as
// the physics world records them, its moves, and the after-image trail in
// the draw record, frame by frame through tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameLogic/ExternMgr.h"
#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/GhostShadow.h"
#include "ZrExtend/MagicItem.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "support/EngineFixture.h"
#include "support/PackageSite.h"
#include "support/TreasureTable.h"

using engine::Vec2;
using testzpk::At;

namespace {

constexpr const char* kPicture = "500800001001";
// Treasures: 71 with a trail, 72 without, 73 whose picture no package
// holds.
constexpr int kTrail = 71;
constexpr int kNoTrail = 72;
constexpr int kUnknownPicture = 73;
constexpr int kNoRow = 74;
constexpr int kRoleId = 90;

TempFolder& tables() {
  static TempFolder folder("treasure-tables");
  return folder;
}

class Companion : public EngineTest {
 protected:
  // The table folder has to be on the search paths before initDB reads the treasures, and the
  // scene has to have its physics world before a companion gets its bodies and joint in it.
  void SetUp() override {
    EngineTest::SetUp();
    world =
        engine::createWith<engine::Scene>([](engine::Scene* s) { return s->initWithPhysics(); });
    director()->replaceScene(world);
    tick(0);
    site = std::make_unique<testzpk::PackageSite>(queues);
    site->add(
        testzpk::package(50, 5008, {testzpk::pageWith(0, 16, 8, {500800001001, 500800001002})}),
        At::Local);
    site->open();
    // Only the first test to get here writes the table; the folder lasts for the whole process, so
    // later tests find the file and just read it again through initDB.
    if (!std::filesystem::exists(tables().file("DB/FaBao.db"))) {
      std::filesystem::create_directories(tables().file("DB"));
      // The columns as the tests read them back, for row 71: scale in percent (150 gives 1.5),
      // height above the player (40), shortest and longest joint length (10 and 60), and the trail
      // flag (1).
      ASSERT_TRUE(
          testdb::buildTreasureTable(tables().file("DB/FaBao.db"), build_settings::kDataKey,
                                     {{kTrail, kPicture, 150, 40, 10, 60, 1},
                                      {kNoTrail, kPicture, 100, 0, 0, 30, 0},
                                      {kUnknownPicture, "599999999001", 100, 0, 0, 30, 1}}));
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    paths = files->getSearchPaths();
    std::vector<std::string> more = paths;
    more.push_back(tables().path());
    files->setSearchPaths(more);
    ExternMgr::getInstance()->initDB();  // as the update stage reads it
    map = engine::Node::create();
    world->addChild(map);
    player = engine::Node::create();
    player->setPosition(300, 200);
    map->addChild(player);
  }
  void TearDown() override {
    director()->reset();
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    site.reset();
    EngineTest::TearDown();
  }

  // With null there is no node to hang from, so initItemWithID puts the companion on no map and
  // the test adds it to the scene itself. The tag is set before initItemWithID makes the bodies,
  // whose group is the tag negated.
  MagicItem* companion(engine::Node* follow) {
    MagicItem* item = MagicItem::create();
    item->setTag(kRoleId);
    item->setFollow(follow);
    return item;
  }
  // Loads the picture's page and lets the animation show it.
  void loadPages() {
    queues.runAll();
    tick(0);
  }
  // The trail's copies drawn in the last frame, oldest first.
  static std::vector<const engine::RenderCommand*> copiesDrawn(const GhostShadow* trail) {
    std::vector<const engine::RenderCommand*> out;
    for (const engine::RenderCommand& c : director()->getRenderer()->getCommands())
      if (c.node == trail && c.type == engine::RenderCommand::Type::TRIANGLES) out.push_back(&c);
    return out;
  }

  engine::Scene* world = nullptr;
  engine::Node* map = nullptr;
  engine::Node* player = nullptr;
  testzpk::ManualQueues queues;
  std::unique_ptr<testzpk::PackageSite> site;
  std::vector<std::string> paths;
};

}  // namespace

TEST_F(Companion, OnTheMapItHangsFromThePlayerByTwoBodiesAndAJoint) {
  MagicItem* item = companion(player);
  item->setFollow(map);
  EXPECT_EQ(item->getFollow(), player) << "the first node stays";
  ASSERT_TRUE(item->initItemWithID(kTrail));
  EXPECT_EQ(item->getParent(), map);
  EXPECT_EQ(item->getPosition(), Vec2(320, 200));
  EXPECT_EQ(item->getOffsetY(), 40);
  EXPECT_FLOAT_EQ(item->getAnimaNode()->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(item->getGhostShadow()->getScale(), 1.5f);
  EXPECT_EQ(
      item->getGhostShadow()->getContentSize(),
      ZrAnimationCache::getInstance()->createSpriteFrameZPK(kPicture)->getOriginalSizeInPixels())
      << "the picture's untrimmed size";
  EXPECT_TRUE(item->getGhostShadow()->isVisible());

  struct BodyCase {
    const char* who;
    engine::PhysicsBody* body;
    float radius, density, restitution, friction;
    Vec2 offset;
    bool dynamic;
    float damping;
    int category;
  };
  // The companion's body is the dynamic one and does the following; the player's is not dynamic,
  // so the joint cannot drag the player. The player's body sits 40 above its node, the height from
  // row 71.
  const BodyCase bodies[] = {
      {"companion", item->getPhysicsBody(), 5, 100, 0, 100, {0, 0}, true, 2, 1},
      {"player", player->getPhysicsBody(), 10, 0.1f, 0, 100, {0, 40}, false, 0, 2},
  };
  for (const BodyCase& c : bodies) {
    SCOPED_TRACE(c.who);
    ASSERT_NE(c.body, nullptr);
    EXPECT_EQ(c.body->getRadius(), c.radius);
    EXPECT_FLOAT_EQ(c.body->getMaterial().density, c.density);
    EXPECT_EQ(c.body->getMaterial().restitution, c.restitution);
    EXPECT_EQ(c.body->getMaterial().friction, c.friction);
    EXPECT_EQ(c.body->getOffset(), c.offset);
    EXPECT_EQ(c.body->isDynamic(), c.dynamic);
    EXPECT_FALSE(c.body->isGravityEnabled());
    EXPECT_FALSE(c.body->isRotationEnabled());
    EXPECT_EQ(c.body->getLinearDamping(), c.damping);
    EXPECT_EQ(c.body->getGroup(), -kRoleId);
    EXPECT_EQ(c.body->getCategoryBitmask(), c.category);
    // Neither category, 1 or 2, has a bit in the mask 4, so neither body's mask lets the other in.
    EXPECT_EQ(c.body->getCollisionBitmask(), 4);
  }
  const auto joints = world->getPhysicsWorld()->getJoints();
  ASSERT_EQ(joints.size(), 1u);
  const auto* joint = dynamic_cast<const engine::PhysicsJointLimit*>(joints[0]);
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->getBodyA(), item->getPhysicsBody());
  EXPECT_EQ(joint->getBodyB(), player->getPhysicsBody());
  EXPECT_EQ(joint->getAnchr1(), Vec2(0, 0));
  EXPECT_EQ(joint->getAnchr2(), Vec2(0, 40));
  EXPECT_EQ(joint->getMin(), 10);
  EXPECT_EQ(joint->getMax(), 60);

  item->addToMap();
  EXPECT_EQ(world->getPhysicsWorld()->getJoints().size(), 1u) << "a second call does nothing";
  // A second treasure leaves the physics alone: row 72 asks for a height of 0 and a reach of 0 to
  // 30, while the joint made from row 71 stays. The pull below shows which one holds.
  ASSERT_TRUE(item->initItemWithID(kNoTrail));
  EXPECT_EQ(item->getParent(), map) << "it stays on the map";
  EXPECT_EQ(world->getPhysicsWorld()->getJoints().size(), 1u);

  // From (320, 200) to the player's anchor at (800, 240) is about 482, far over the joint's 60, so
  // one step pulls the companion in to 60. A joint rebuilt from row 72 would hold it within 30 of
  // (800, 200) instead.
  player->setPosition(800, 200);  // the player runs off; the companion follows
  tick(0.016f);
  EXPECT_NEAR(item->getPosition().getDistance(Vec2(800, 240)), 60, 1e-3)
      << "the bodies and the joint stay as they were made";
}

TEST_F(Companion, ASetUpThatFailsSaysSo) {
  struct Case {
    const char* what;
    int id;
    bool result;
    bool onMap;
  };
  const Case cases[] = {
      {"no such treasure: nothing changes", kNoRow, false, false},
      {"an unknown picture: on the map all the same", kUnknownPicture, false, true},
      {"a known one", kNoTrail, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a follower of its own, since a set-up on the map also gives the followed node
    // a body.
    engine::Node* follower = engine::Node::create();
    map->addChild(follower);
    MagicItem* item = companion(follower);
    EXPECT_EQ(item->initItemWithID(c.id), c.result);
    // A false result does not mean that nothing happened: with the unknown picture the companion
    // still has its data and its place on the map.
    EXPECT_EQ(item->getParent() != nullptr, c.onMap);
    EXPECT_EQ(item->getFaBaoData() != nullptr, c.id != kNoRow);
  }
  MagicItem* offMap = companion(engine::Node::create());
  EXPECT_TRUE(offMap->initItemWithID(kTrail)) << "the followed node on no map";
  EXPECT_EQ(offMap->getParent(), nullptr);
  EXPECT_EQ(offMap->getPhysicsBody(), nullptr);
}

TEST_F(Companion, AMoveUnderAPointChangesNothing) {
  MagicItem* item = companion(nullptr);
  ASSERT_TRUE(item->initItemWithID(kTrail));
  world->addChild(item);
  item->setPosition(100.5f, 50.5f);
  ticks(3, 0.016f);
  GhostShadow* trail = item->getGhostShadow();
  ASSERT_EQ(trail->getDrawCount(), 12);
  item->setPosition(Vec2(100.9f, 50.1f));
  EXPECT_EQ(item->getPosition(), Vec2(100.5f, 50.5f));
  EXPECT_EQ(trail->getDrawCount(), 12) << "not even the countdown";
  // Half a point is enough here, though the ignored move was longer at about 0.57, so it is not
  // the length that decides. That one left the whole parts at 100 and 50; this one takes x to 101.
  item->setPosition(101.0f, 50.5f);
  EXPECT_EQ(trail->getDrawCount(), 15);
}

TEST_F(Companion, WithoutItsFlagTheTrailDrawsNothingHoweverTheCompanionMoves) {
  MagicItem* item = companion(nullptr);
  ASSERT_TRUE(item->initItemWithID(kNoTrail));
  world->addChild(item);
  loadPages();
  for (int i = 0; i < 6; ++i) {
    item->setPosition(100.0f + 10 * i, 50);
    tick(0.016f);
    EXPECT_TRUE(copiesDrawn(item->getGhostShadow()).empty());
  }
  EXPECT_FALSE(item->getGhostShadow()->isVisible());
  EXPECT_EQ(item->getGhostShadow()->getDrawCount(), 0);
}

// Five moves three frames apart, then the frames left of the last: a copy
// is kept on every third drawn frame where the companion stands, and each
// is drawn there, oldest darkest.
TEST_F(Companion, TheTrailKeepsACopyEveryThirdFrameAndDrawsEachWhereItWasKept) {
  MagicItem* item = companion(nullptr);
  ASSERT_TRUE(item->initItemWithID(kTrail));
  world->addChild(item);
  loadPages();
  GhostShadow* trail = item->getGhostShadow();
  const Vec2 stops[] = {{100, 50}, {130, 60}, {160, 70}, {190, 80}, {220, 90}};
  std::vector<size_t> drawnPerFrame;
  for (const Vec2& at : stops) {
    item->setPosition(at);
    for (int f = 0; f < 3; ++f) {
      tick(0.016f);
      drawnPerFrame.push_back(copiesDrawn(trail).size());
    }
  }
  // The first copy shows in frame 3, then one more every third frame, so the fifth comes in frame
  // 15. Each stop lasts three frames and so gives exactly one copy.
  EXPECT_EQ(drawnPerFrame, (std::vector<size_t>{0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5}));

  const auto copies = copiesDrawn(trail);
  ASSERT_EQ(copies.size(), 5u);
  // Taken with the companion at its last stop, so each copy's place follows from the distance
  // between stops: the first is 120 left of the trail and 40 below it, (100, 50) against (220,
  // 90).
  const engine::AffineTransform now = trail->getNodeToWorldTransform();
  const CLuaNode* picture = item->getAnimaNode();
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::RenderCommand& c = *copies[i];
    EXPECT_FLOAT_EQ(c.transform.tx, now.tx + stops[i].x - stops[4].x);
    EXPECT_FLOAT_EQ(c.transform.ty, now.ty + stops[i].y - stops[4].y);
    EXPECT_FLOAT_EQ(c.transform.a, now.a);
    EXPECT_EQ(c.texture, picture->getTexture());
    ASSERT_EQ(c.vertexCount, 4u);
    ASSERT_EQ(c.indexCount, 6u);
    ASSERT_NE(c.triangles, nullptr);
    // Colour and alpha rise together, from 40 for the oldest through 82, 124 and 166 to 208 for
    // the newest, so the value stays within a byte.
    const auto v = static_cast<uint8_t>(40 + 42 * i);
    for (size_t k = 0; k < c.vertexCount; ++k)
      EXPECT_EQ(c.triangles->verts[k].colors, engine::Color4B(v, v, v, v));
    EXPECT_EQ(c.triangles->verts[2].vertices,
              picture->getPolygonInfo().getTriangles()->verts[2].vertices);
  }

  // Three of the last move's 15 frames have already run in the loop, so these twelve use up the
  // rest. The copies then go all at once in the next frame, not one by one.
  ticks(12, 0.016f);
  EXPECT_EQ(copiesDrawn(trail).size(), 5u) << "the 15th frame after the last move";
  tick(0.016f);
  EXPECT_TRUE(copiesDrawn(trail).empty());
}
