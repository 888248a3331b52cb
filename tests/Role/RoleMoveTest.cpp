// Where roles stand and how they move: facing from both sector tables with
// their bounds, tile neighbours, players' timed steps with their whole-pixel
// cuts, jumps out of view, monsters' engine moves through frames, the
// position and facing attributes, and the drawing depth and alpha marks of
// the map table.
#include <gtest/gtest.h>

#include <cmath>

#include "GameLogic/MessageDispatcher.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "support/RoleTest.h"

namespace {

using testrole::TexturedPlayer;

// Drives roles by hand and reads back where they stand, which way they face and what state they
// are in. Time is advanced in three ways: the state machine's Update for queued actions,
// updateMove for local steps, and frame for a whole frame with monsters' engine moves. Position
// and the ERA_POSX and ERA_POSY attributes are separate values: setPosition writes both, while an
// engine move changes the position first and the attributes follow at the next role update. Tests
// that depend on the view call startWorld first, and distances to the view's edge are then
// measured from the point it was given.
constexpr double kPi = 3.14159265358979323846;

class RoleMoveTest : public testrole::RoleTest {
 protected:
  // Gives the map one alpha tile, (10, 10), so that PositionAndDepth can step onto it and off
  // again and see the opacity change.
  testrole::MapShape shape() const override {
    testrole::MapShape s;
    s.terrain = "alpha";
    s.alphaTiles = {{10, 10}};
    return s;
  }
  // With tiles of 48 by 32 pixels this is the corner of tile (50, 50): 2400 / 48 and 1600 / 32.
  const engine::Vec2 at{2400, 1600};
};

// The two functions cut the circle differently. facingForDegrees gives the straight directions 40
// degrees and the diagonals 50, while stepDirForDegrees gives the straight ones 60 and the
// diagonals only 30. An angle of 25 degrees therefore faces OD_UR but steps OD_RIGHT.
TEST_F(RoleMoveTest, FacingSectorsOfBothTables) {
  struct Case {
    double degrees;
    eOctDir facing;
    eOctDir step;
  };
  // Each bound is tried on the degree and just past it, because a bound belongs to the sector
  // below it: 20 is still OD_RIGHT and 20.001 is OD_UR. The last row holds angles outside one
  // turn, which wrap: -90 counts as 270 and 450 as 90.
  const Case cases[] = {
      {0, OD_RIGHT, OD_RIGHT},     {20, OD_RIGHT, OD_RIGHT},    {20.001, OD_UR, OD_RIGHT},
      {30, OD_UR, OD_RIGHT},       {30.001, OD_UR, OD_UR},      {60, OD_UR, OD_UR},
      {60.001, OD_UR, OD_UP},      {70, OD_UR, OD_UP},          {70.001, OD_UP, OD_UP},
      {110, OD_UP, OD_UP},         {110.001, OD_UL, OD_UP},     {120, OD_UL, OD_UP},
      {120.001, OD_UL, OD_UL},     {150, OD_UL, OD_UL},         {150.001, OD_UL, OD_LEFT},
      {160, OD_UL, OD_LEFT},       {160.001, OD_LEFT, OD_LEFT}, {200, OD_LEFT, OD_LEFT},
      {200.001, OD_DL, OD_LEFT},   {210, OD_DL, OD_LEFT},       {210.001, OD_DL, OD_DL},
      {240, OD_DL, OD_DL},         {240.001, OD_DL, OD_DOWN},   {250, OD_DL, OD_DOWN},
      {250.001, OD_DOWN, OD_DOWN}, {290, OD_DOWN, OD_DOWN},     {290.001, OD_DR, OD_DOWN},
      {300, OD_DR, OD_DOWN},       {300.001, OD_DR, OD_DR},     {330, OD_DR, OD_DR},
      {330.001, OD_DR, OD_RIGHT},  {340, OD_DR, OD_RIGHT},      {340.001, OD_RIGHT, OD_RIGHT},
      {-90, OD_DOWN, OD_DOWN},     {450, OD_UP, OD_UP},         {360, OD_RIGHT, OD_RIGHT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Role::facingForDegrees(c.degrees), c.facing) << c.degrees;
    EXPECT_EQ(Role::stepDirForDegrees(c.degrees), c.step) << c.degrees;
  }
  // NaN compares false with every bound, so the result for it has to be a fixed direction and not
  // whatever a search happens to end on.
  EXPECT_EQ(Role::stepDirForDegrees(std::nan("")), OD_RIGHT);
}

TEST_F(RoleMoveTest, FacingOfRolesAndVectors) {
  Role* role = setUp(new TexturedPlayer(), 7, at);
  EXPECT_EQ(role->getRoleDir(), OD_DOWN) << "a new role";
  struct Case {
    engine::Vec2 direction;
    eOctDir facing;
  };
  // Positive y is up. The vector (1, 0.3) lies at about 16.7 degrees, below the bound of 20, and
  // so still faces right, while (1, 1) at 45 degrees is a diagonal.
  const Case cases[] = {
      {{0, 1}, OD_UP}, {{1, 1}, OD_UR}, {{1, 0.3f}, OD_RIGHT}, {{-1, 0}, OD_LEFT}};
  for (const Case& c : cases) {
    role->setDirection(c.direction);
    EXPECT_EQ(role->getRoleDir(), c.facing) << c.direction.x << "," << c.direction.y;
  }
  // Directions are kept as whole thousandths in the attributes, so 0.5 is read back as 500 and
  // -0.25 as -250. getDirection returns the scaled values, not the vector that was set.
  role->setDirection({0.5f, -0.25f});
  EXPECT_EQ(role->getDirection(), engine::Vec2(500, -250));
  EXPECT_EQ(role->getAttribute(ERA_DIRX), 500);

  EXPECT_EQ(Role::getDirForPoint({1, 0.3f}), OD_RIGHT);
  EXPECT_EQ(Role::getDirForPoint({1, 1}), OD_UR);
  EXPECT_EQ(Role::getDirForPoint({0, 1}), OD_UP);
  EXPECT_EQ(Role::getDirForPoint({0, 0}), OD_RIGHT) << "a zero vector is at 0 degrees";
  // getDirForAngle takes radians, unlike the two degree functions above; pi is 180 degrees, the
  // middle of the left sector.
  EXPECT_EQ(Role::getDirForAngle(static_cast<float>(kPi)), OD_LEFT);
}

TEST_F(RoleMoveTest, NeighboursByDirection) {
  struct Case {
    int dir;
    CCMapPoint tile;
    engine::Vec2 point;
  };
  // One step is one tile on each axis: 1 in map coordinates, 48 by 32 in pixels. OD_UL from (100,
  // 100) gives (52, 132). Values that are no direction, namely OD_Num, 9 and -1, leave the point
  // where it is.
  const Case cases[] = {
      {OD_UP, {5, 6}, {100, 132}},    {OD_UL, {4, 6}, {52, 132}},   {OD_LEFT, {4, 5}, {52, 100}},
      {OD_DL, {4, 4}, {52, 68}},      {OD_DOWN, {5, 4}, {100, 68}}, {OD_DR, {6, 4}, {148, 68}},
      {OD_RIGHT, {6, 5}, {148, 100}}, {OD_UR, {6, 6}, {148, 132}},  {OD_Num, {5, 5}, {100, 100}},
      {9, {5, 5}, {100, 100}},        {-1, {5, 5}, {100, 100}}};
  for (const Case& c : cases) {
    EXPECT_EQ(Role::MapForDir({5, 5}, c.dir), c.tile) << c.dir;
    EXPECT_EQ(Role::PosForDir({100, 100}, c.dir), c.point) << c.dir;
  }
  // The skill range is inclusive and compares absolute differences: 3 tiles at range 3 is inside,
  // 4 is outside, and -4 is as far as 4.
  EXPECT_FALSE(Role::isOutSkillView({0, 0}, {3, 0}, 3));
  EXPECT_TRUE(Role::isOutSkillView({0, 0}, {4, 0}, 3));
  EXPECT_TRUE(Role::isOutSkillView({0, 0}, {0, -4}, 3));
  // The view reaches 780 pixels sideways and 440 up or down, both inclusive, and going past one of
  // them is enough to be outside.
  EXPECT_FALSE(Role::isOutsideView({780, -440}, {0, 0}));
  EXPECT_TRUE(Role::isOutsideView({780.5f, 0}, {0, 0}));
  EXPECT_TRUE(Role::isOutsideView({0, 441}, {0, 0}));
}

TEST_F(RoleMoveTest, RemoteStepsAreCutToWholePixels) {
  startWorld(1, at);
  struct Case {
    engine::Vec2 to;
    engine::Vec2 halfway;
  };
  // Each step lasts one second whatever its length, so half a second covers half the way. The
  // one-pixel step would be at 100.5 by then and is cut to 100.
  const Case cases[] = {{{148, 100}, {124, 100}}, {{101, 100}, {100, 100}}, {{52, 52}, {76, 76}}};
  uint32_t id = 10;
  for (const Case& c : cases) {
    const engine::Vec2 from = at + engine::Vec2(100, 100);
    Role* role = setUp(new TexturedPlayer(), ++id, from);
    // The role must stand before the action arrives, so that it is played at once and not queued.
    role->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
    role->addRoleActionToRun(at + c.to, from);  // speed 60: one second
    EXPECT_EQ(role->getPosition(), from);
    EXPECT_EQ(role->getStateMachine()->CurrentState(), RoleStateRunTo::getInstance());
    role->getStateMachine()->Update(0.5f);
    EXPECT_EQ(role->getPosition(), at + c.halfway) << c.to.x << "," << c.to.y;
    EXPECT_EQ(role->_eRoleAct, RA_RUN);
    // 0.5 + 0.75 is 1.25 seconds against a step of one. The position must be the exact target, and
    // the step's clock must go back to 0 so that the spare quarter second does not shorten a
    // following step.
    role->getStateMachine()->Update(0.75f);  // past the end: the overshoot is dropped
    EXPECT_EQ(role->getPosition(), at + c.to);
    EXPECT_EQ(role->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
    EXPECT_EQ(role->_fTime, 0);
    EXPECT_FALSE(role->_bMoveRun);
  }
}

// A step that cannot be shown must still end. The role lands on the target, stays in the stand
// state and goes on to its next action; otherwise its queue would stall behind a run that never
// finishes.
TEST_F(RoleMoveTest, StepsWithoutSpeedOrTexturesOrOutOfViewAreJumps) {
  startWorld(1, at);
  struct Case {
    const char* what;
    engine::Vec2 from;
    engine::Vec2 to;
    int speed;
    bool textured;
    bool changingMap;
  };
  const Case cases[] = {
      {"out of view at both ends", at - engine::Vec2(800, 0), at - engine::Vec2(790, 0), 60, true,
       false},
      {"speed 0", at, at + engine::Vec2(48, 0), 0, true, false},
      {"speed -5", at, at + engine::Vec2(48, 0), -5, true, false},
      {"no textures", at, at + engine::Vec2(48, 0), 60, false, false},
      {"a map change", at, at + engine::Vec2(48, 0), 60, true, true},
  };
  uint32_t id = 10;
  for (const Case& c : cases) {
    world.changingMap = c.changingMap;
    Role* role = setUp(new Player(), ++id, c.from, c.speed);
    // Set by hand on a plain Player so that the missing textures can be tested as a condition of
    // their own.
    role->_bLoadTexture = c.textured;
    role->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
    engine::Vec2 next = c.to + engine::Vec2(0, 32);
    role->addRoleActionToRun(c.to, c.from);  // played at once: the role stands
    EXPECT_EQ(role->getPosition(), c.to) << c.what;
    EXPECT_EQ(role->getStateMachine()->CurrentState(), RoleStateStand::getInstance()) << c.what;
    role->setAttribute(ERA_Speed, c.speed);
    // With RA_RUN set the role counts as busy, so the next action is queued. onRunCallBack then
    // stands in for the end of that run and takes the action from the queue, which must be empty
    // afterwards.
    role->_eRoleAct = RA_RUN;
    role->addRoleActionToRun(next, c.to);  // queued behind a run that has ended
    role->onRunCallBack();
    EXPECT_EQ(role->getPosition(), next) << c.what << ": and the next action";
    EXPECT_TRUE(role->getRoleActions().empty()) << c.what;
  }
  // The last case leaves the flag true on the fixture's world.
  world.changingMap = false;
}

TEST_F(RoleMoveTest, LocalStepsInterpolateAndEndInTheSameFrame) {
  Role* role = setUp(new TexturedPlayer(), 7, {0, 0});
  role->setRoleMoveTo({96, 64}, 0.5f);
  // 0.125 of 0.5 seconds is a quarter of the step: 96 / 4 and 64 / 4 give (24, 16). The next call
  // brings the total to 0.625, past the end, and must finish the step within that same call.
  role->updateMove(0.125f);
  EXPECT_EQ(role->getPosition(), engine::Vec2(24, 16));
  role->updateMove(0.5f);
  EXPECT_EQ(role->getPosition(), engine::Vec2(96, 64));
  EXPECT_EQ(role->_fTimeMove, 0);
  role->setAttribute(ERA_DEAD, 1);
  role->setRoleMoveTo({200, 64}, 0.5f);
  role->updateMove(0.4f);
  EXPECT_EQ(role->getPosition(), engine::Vec2(96, 64)) << "the dead do not step";
}

TEST_F(RoleMoveTest, MonsterMovesThroughFrames) {
  startWorld(1, at);
  struct Case {
    float distance;
    bool moves;
  };
  // The limit for a walked move lies between these distances: 600 pixels are moved through frames,
  // 700 are jumped.
  const Case cases[] = {{600, true}, {700, false}};
  uint32_t id = 2000000000;
  for (const Case& c : cases) {
    auto* monster = setUp(roles->newMonster(), ++id, at, 600);  // 0.1 s a step
    // The first frame puts the monster into the stand state, which the run message needs as its
    // starting point.
    frame(0);
    ASSERT_EQ(monster->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
    const engine::Vec2 to = at + engine::Vec2(c.distance, 0);
    stuRoleMoveData move{at, to};
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, monster, M_RUNTO, &move);
    if (!c.moves) {
      EXPECT_EQ(monster->getPosition(), to) << "a jump";
      EXPECT_EQ(monster->getStateMachine()->CurrentState(), RoleStateRunTo::getInstance())
          << "the state stays";
      // After a jump there is no engine move to follow, so the frame checks below do not apply.
      continue;
    }
    EXPECT_EQ(monster->getPosition(), at);
    EXPECT_TRUE(monster->isMoving());
    // Half of the 0.1 second step, so the monster should be 300 pixels along. The comparison
    // allows 0.01 for float rounding.
    frame(0.05f);
    EXPECT_NEAR(monster->getPosition().x, at.x + c.distance / 2, 0.01);
    EXPECT_EQ(monster->getAttribute(ERA_POSX), 2400) << "the move runs after the role updates";
    frame(0);
    EXPECT_EQ(monster->getAttribute(ERA_POSX), static_cast<int64_t>(monster->getPosition().x))
        << "the next update follows it";
    // Together with the frame of 0.05 above this makes 0.15 seconds, enough to pass the end of the
    // step and return to standing.
    frames(2, 0.05f);
    EXPECT_EQ(monster->getPosition(), to);
    EXPECT_EQ(monster->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
    EXPECT_FALSE(monster->isMoving());
  }
}

TEST_F(RoleMoveTest, MonsterStandsOnPointsLessThan20PixelsAway) {
  startWorld(1, at);
  auto* monster = setUp(roles->newMonster(), 2000000001, at);
  frame(0);
  struct Case {
    float away;
    bool snaps;
  };
  // The limit is exclusive: at exactly 20 pixels the monster stays where it is. The destination
  // point is stored in each case, whether or not the monster is moved to it.
  const Case cases[] = {{25, false}, {20, false}, {15, true}};
  for (const Case& c : cases) {
    // Puts the monster back so that each distance is measured from the same point.
    monster->setPosition(at);
    engine::Vec2 point = at + engine::Vec2(0, c.away);
    MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, monster, M_STAND, &point);
    EXPECT_EQ(monster->getPosition(), c.snaps ? point : at) << c.away;
    EXPECT_EQ(monster->_destMovePoint, point);
  }
}

TEST_F(RoleMoveTest, MonsterTeleportOrHiddenJumps) {
  startWorld(1, at);
  auto* monster = setUp(roles->newMonster(), 2000000001, at);
  frame(0);
  const engine::Vec2 to = at + engine::Vec2(96, 0);
  stuRoleMoveData move{to, to};
  // The teleport flag serves one move only: the jump clears it, and the state machine does not
  // enter the run state.
  monster->setRoleTeleport(true);
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, monster, M_RUNTO, &move);
  EXPECT_EQ(monster->getPosition(), to);
  EXPECT_FALSE(monster->_bTeleport);
  EXPECT_FALSE(monster->isMoving());
  EXPECT_EQ(monster->getStateMachine()->CurrentState(), RoleStateStand::getInstance());
  EXPECT_EQ(monster->getAttribute(ERA_POSX), 2400) << "the attributes follow at the next update";

  // A hidden monster jumps without the teleport flag, which the first move has already used up.
  monster->setVisiable(false);
  move.dst = at;
  MessageDispatcher::Instance()->DispatchMsg(-1, nullptr, monster, M_RUNTO, &move);
  EXPECT_EQ(monster->getPosition(), at);
  EXPECT_FALSE(monster->isMoving());
}

TEST_F(RoleMoveTest, PositionAndDepth) {
  Role* role = setUp(new TexturedPlayer(), 7, {0, 0});
  // The attributes drop the fraction toward zero, so -3.2 becomes -3 and not -4, while the
  // position itself keeps its fraction.
  role->setPosition(engine::Vec2(10.7f, -3.2f));
  EXPECT_EQ(role->getAttribute(ERA_POSX), 10);
  EXPECT_EQ(role->getAttribute(ERA_POSY), -3);
  EXPECT_EQ(role->getPosition(), engine::Vec2(10.7f, -3.2f));
  EXPECT_FLOAT_EQ(role->getHeadBloodUi()->getPositionX(), 10.7f);
  EXPECT_FLOAT_EQ(role->getHeadBloodUi()->getPositionY(), -3.2f + 111) << "above its bounds";

  // Converting NaN or an out-of-range float to an integer is undefined in C++, so both have fixed
  // results: NaN gives 0 and a value too large gives the greatest 32-bit integer.
  role->setPosition(engine::Vec2(std::nanf(""), 1e20f));
  EXPECT_EQ(role->getAttribute(ERA_POSX), 0);
  EXPECT_EQ(role->getAttribute(ERA_POSY), 2147483647);

  // Depth is the map height less y, cut to a whole number: 3200 - 200.5 = 2999.5 gives 2999. Roles
  // lower on the screen are thus drawn in front, and the blood bar shares its role's depth.
  role->setPosition(engine::Vec2(100, 200.5f));  // the map is 3200 pixels high
  EXPECT_EQ(role->getNode()->getLocalZOrder(), 2999);
  EXPECT_EQ(role->getHeadBloodUi()->getLocalZOrder(), 2999);
  role->setAttribute(ERA_DEAD, 1);
  role->updateRealPosition();
  EXPECT_EQ(role->getNode()->getLocalZOrder(), 2989) << "the dead lie 10 lower";
  // This type has the fixed depth 1 whatever its y, and that wins over the lowering for the dead,
  // which still applies to this role.
  role->_typeID = 2103019;
  role->updateRealPosition();
  EXPECT_EQ(role->getNode()->getLocalZOrder(), 1);

  // Five pixels into tile (10, 10), the map's alpha tile; the second point is the same spot one
  // tile to the right.
  role->setPosition(engine::Vec2(10 * 48 + 5, 10 * 32 + 5));
  EXPECT_EQ(role->getHeadBloodUi()->getOpacity(), 128) << "an alpha tile";
  role->setPosition(engine::Vec2(11 * 48 + 5, 10 * 32 + 5));
  EXPECT_EQ(role->getHeadBloodUi()->getOpacity(), 255);
}

TEST_F(RoleMoveTest, ViewTestShowsAndHides) {
  startWorld(1, at);
  // One pixel past the 780 that the view reaches; the move to 780 below brings the role just
  // inside.
  Role* role = setUp(new TexturedPlayer(), 7, at + engine::Vec2(781, 0));
  role->updateDistanceLocal();
  EXPECT_FALSE(role->isVisible());
  EXPECT_FALSE(role->getHeadBloodUi()->isVisible());
  role->setPosition(at + engine::Vec2(780, 0));
  role->_eRoleAct = RA_ATTACK;
  role->updateDistanceLocal();
  EXPECT_TRUE(role->isVisible());
  EXPECT_TRUE(role->getHeadBloodUi()->isVisible());
  EXPECT_EQ(role->_eRoleAct, RA_ATTACK);
  role->setVisiable(false);
  role->_eRoleAct = RA_STAND;
  // _bHideNode outranks the view test: the role is within view, yet it stays hidden until the flag
  // is cleared.
  role->_bHideNode = true;
  role->updateDistanceLocal();
  EXPECT_FALSE(role->isVisible()) << "a buff keeps it hidden";
  role->_bHideNode = false;
  role->_eRoleAct = RA_WALK;
  role->updateDistanceLocal();
  EXPECT_TRUE(role->isVisible());
}

TEST_F(RoleMoveTest, TeleportJumpsAndEndsTheStep) {
  startWorld(1, at);
  Role* near = setUp(new TexturedPlayer(), 7, at);
  // Starts a step of one second to a different point, so that the teleport has something to
  // cancel.
  near->setRoleMoveTo(at + engine::Vec2(96, 0), 1);
  near->RoleTransport(at + engine::Vec2(48, 0), 1021101);
  EXPECT_EQ(near->getPosition(), at + engine::Vec2(48, 0));
  EXPECT_EQ(near->getAttribute(ERA_POSX), 2448);
  // The step's target must move with the role, or a later update could pull it back toward the old
  // one. Unlike a monster's jump, the position attribute is already up to date here.
  EXPECT_EQ(near->_ptRoleMoveDet, near->getPosition());
  EXPECT_FALSE(near->_bMoveRun);
}

TEST_F(RoleMoveTest, StepTimes) {
  Role* role = setUp(new TexturedPlayer(), 7, at, 120);
  // A step takes 60 / speed seconds and the animation scale is speed / 60, so speed 120 gives 0.5
  // and 2.
  EXPECT_FLOAT_EQ(role->getRoleTime(Role::RM_Walk), 0.5f);
  EXPECT_FLOAT_EQ(role->getRoleTime(Role::RM_RiderRun), 0.5f);
  EXPECT_FLOAT_EQ(role->getRoleSpeedScale(Role::RM_Run), 2.0f);
  // The capture has to exist before the call whose message it should hold.
  android::LogCapture log;
  EXPECT_FLOAT_EQ(role->getRoleTime(Role::RM_Max), 1.0f);
  EXPECT_TRUE(log.contains("getRoleTime"));
  // Speed 0 gives 0 for both values instead of dividing by it.
  role->setAttribute(ERA_Speed, 0);
  EXPECT_EQ(role->getRoleTime(Role::RM_Run), 0);
  EXPECT_EQ(role->getRoleSpeedScale(Role::RM_Run), 0);
}

}  // namespace
