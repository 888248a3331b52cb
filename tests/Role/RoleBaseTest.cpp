// The role as a whole: a fresh role, the attribute store and its reactions,
// kinds and pets, names and their colours, the look's display slots, load,
// attack times, the role type, map presence, the reset for the pool (with
// the references of the effect items it held) and the destruction.
#include <gtest/gtest.h>

#include <vector>

#include "Act/CActorRole.h"
#include "Effect/CEffectItem.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/Monster.h"
#include "Role/RoleStates.h"
#include "platform/android/Log.h"
#include "support/EngineFixture.h"
#include "support/RoleTest.h"

namespace {

// An item of no effect row, autoreleased: only its id and its references
// matter to the role.
CEffectItem* bareItem() {
  // The item starts with one reference, which belongs to the autorelease pool until the next tick.
  // A test that wants to read the count after that tick has to retain it first.
  auto* item = new CEffectItem();
  item->autorelease();
  return item;
}

using testrole::TexturedPlayer;

// A monster that tells whether it was asked to show its name.
class NamedMonster : public Monster {
 public:
  // Records the request and does not call the base class, so the list holds exactly the values the
  // role passed.
  void ShowName(bool show) override { shown.push_back(show); }
  std::vector<bool> shown;
};

class RoleBaseTest : public testrole::RoleTest {};

// The values a role has before any setup. An unset id is 0xFFFFFFFF, not 0, and questions that
// need the head bar must still answer when there is none.
TEST_F(RoleBaseTest, AFreshRole) {
  Player player;
  EXPECT_EQ(player.getRoleHP(), 0);
  EXPECT_FALSE(player.isDead());
  EXPECT_EQ(player.getRolePKValue(), 0);
  EXPECT_EQ(player.getRoleDir(), OD_DOWN);
  EXPECT_EQ(player.GetFirstHurtId(), 0xFFFFFFFFu);
  EXPECT_EQ(player._id, 0xFFFFFFFFu);
  EXPECT_EQ(player._eRoleAct, RA_STAND);
  EXPECT_EQ(player._eRoleActSave, RA_MAX);
  EXPECT_TRUE(player._firstUpdate);
  EXPECT_EQ(player._boundBox, engine::Rect(-25, 0, 50, 120));
  // Reading through the store creates entries, so this count depends on the getters called above.
  // Another getter placed before this line may change it.
  EXPECT_EQ(player.getRoleData().size(), 4u) << "only the ids read through the store were entered";
  EXPECT_EQ(player.getNode()->getReferenceCount(), 1u);
  EXPECT_EQ(player.getNameColor(), engine::Color3B(0, 0, 0)) << "no head bar";
  EXPECT_EQ(player.getNameUtf8(), "");
}

// The store reads as a map of id to value whatever the id, on the flat
// ranges' edges and off them (a server may send any id).
TEST_F(RoleBaseTest, TheAttributeStoreEntersAnIdOnItsFirstRead) {
  // The ids lie on both sides of each edge (255 and 256, 9999 and 10000, 10063 and 10064), with -1
  // and 70000 far outside. Peeking leaves the store unchanged, while the index operator creates an
  // entry of 0.
  RoleData data;
  const int ids[] = {0, 255, 256, 9999, 10000, 10063, 10064, -1, 70000};
  for (int id : ids) {
    EXPECT_EQ(data.peek(id), 0) << id;
    EXPECT_FALSE(data.contains(id)) << "peek enters nothing: " << id;
    EXPECT_EQ(data[id], 0) << id;
    EXPECT_TRUE(data.contains(id)) << id;
    // Each id gets its own value, mostly too large for 32 bits, such as 255000000000 for id 255. A
    // shortened value, or two ids sharing a place, would show in the second loop.
    data[id] = int64_t{id} * 1000000000;
  }
  EXPECT_EQ(data.size(), std::size(ids));
  for (int id : ids) EXPECT_EQ(data.peek(id), int64_t{id} * 1000000000) << id;
  data.clear();
  EXPECT_TRUE(data.empty());
  // Clearing must do more than forget that an entry exists: an old value left in place would come
  // back at the next read.
  for (int id : ids) {
    EXPECT_FALSE(data.contains(id)) << id;
    EXPECT_EQ(data[id], 0) << "an entry made again starts at 0: " << id;
  }
}

TEST_F(RoleBaseTest, SpeedsComeFromTheTuningValues) {
  // The constructor copies these static values, so they are set before the player is made. They
  // are shared by the whole process and go back to 0 at the end.
  Role::gRoleBaseSpeed = 110;
  Role::gRoleRunBaseSpeed = 220;
  Player player;
  EXPECT_EQ(player._nRoleBaseSpeed, 110);
  EXPECT_EQ(player._nRoleRiderSpeed, 110);
  EXPECT_EQ(player._nRoleRunBaseSpeed, 220);
  EXPECT_EQ(player._nRoleRiderRunSpeed, 220);
  EXPECT_EQ(player.getRoleAttSpeed(), 0);
  Role::gRoleBaseSpeed = Role::gRoleRunBaseSpeed = 0;
}

// Each attribute moves one coordinate and leaves the other alone. The head bar follows the node,
// but the drawing depth is not worked out again on this path.
TEST_F(RoleBaseTest, PositionAttributesMoveTheNode) {
  Role* role = setUp(new TexturedPlayer(), 7, {0, 0});
  role->setAttribute(ERA_POSY, 50);
  role->setAttribute(ERA_POSX, 300);
  EXPECT_EQ(role->getPosition(), engine::Vec2(300, 50));
  EXPECT_EQ(role->getHeadBloodUi()->getPosition(), engine::Vec2(300, 161));
  EXPECT_EQ(role->getNode()->getLocalZOrder(), 3200) << "the depth of (0, 0) stays";
}

TEST_F(RoleBaseTest, HitPointsReachTheHeadBarAndAMonstersName) {
  auto* monster = new NamedMonster();
  setUp(monster, 2000000001, {0, 0});
  // Loading may already have asked for the name, so the record is emptied to leave just the calls
  // caused by the writes below.
  monster->shown.clear();  // the load's own
  monster->setAttribute(ERA_MaxHP, 100);
  monster->setAttribute(ERA_HP, 50);
  EXPECT_EQ(monster->getHeadBloodUi()->getHpText(), "50/100");
  EXPECT_EQ(monster->getHeadBloodUi()->getPercentage(), 50);
  monster->setAttribute(ERA_HP, 100);
  // One call for each write of hit points or their maximum: 0 of 100 and 50 of 100 show the name,
  // 100 of 100 hides it. The role type written next adds no call.
  EXPECT_EQ(monster->shown, (std::vector<bool>{true, true, false}));
  monster->setAttribute(ERA_ROLETYPE, 2);
  EXPECT_EQ(monster->getHeadBloodUi()->getHpText(), "100/100");
  EXPECT_EQ(monster->shown.size(), 3u);
  // 3 of 100 is 3 percent, which is raised to the smallest shown value of 5.
  monster->setAttribute(ERA_HP, 3);
  EXPECT_EQ(monster->getHeadBloodUi()->getPercentage(), 5) << "a nearly empty bar stays visible";
}

TEST_F(RoleBaseTest, KindsOwnersAndPets) {
  struct Case {
    uint32_t type;
    bool monster;
    bool pet;
  };
  // Pets are the types 2203000 to 2203999 and 2211000 to 2211999, both ends included. The last
  // case has a pet's number but is a player, so the number alone is not enough.
  const Case cases[] = {{2203000, true, true},  {2203999, true, true},  {2204000, true, false},
                        {2211000, true, true},  {2211999, true, true},  {2212000, true, false},
                        {2202999, true, false}, {2203000, false, false}};
  for (const Case& c : cases) {
    Role* role = c.monster ? static_cast<Role*>(new Monster()) : new Player();
    role->_typeID = c.type;
    EXPECT_EQ(role->isPet(), c.pet) << c.type << (c.monster ? " monster" : " player");
    // Roles are reference counted, so those made with new are given up by release and not deleted.
    role->release();
  }
  Monster monster;
  // The server's "no id" value is stored as 0, so code that reads the owner has one value to test
  // for none.
  monster.setOwnerID(0xFFFFFFFF);
  EXPECT_EQ(monster.getOwnerID(), 0u);
  monster.setOwnerID(42);
  EXPECT_EQ(monster.getOwnerID(), 42u);
  // The kind is tested as bits: 9 shares the lowest bit with 1 and matches, while 8 shares none
  // and does not.
  monster._nKindMod = 1;
  EXPECT_FALSE(monster.isBlock());
  EXPECT_TRUE(monster.isKindMod(9));
  EXPECT_FALSE(monster.isKindMod(8));
  monster._bNotSelect = true;
  EXPECT_FALSE(monster.CanSelect());
}

// Levels 2 to 7 have colours of their own; 0, 1 and anything past the table, here 8, fall back to
// white.
TEST_F(RoleBaseTest, PetNamesTakeTheirLevelsColour) {
  struct Case {
    int level;
    engine::Color3B colour;
  };
  const Case cases[] = {{0, {255, 255, 255}}, {1, {255, 255, 255}}, {2, {255, 255, 0}},
                        {3, {0, 255, 0}},     {4, {0, 0, 255}},     {5, {160, 32, 240}},
                        {6, {255, 20, 147}},  {7, {255, 0, 0}},     {8, {255, 255, 255}}};
  Monster* pet = setUp(roles->newMonster(), 2000000001, {0, 0});
  // The type is set after loading, which turns an ordinary monster into a pet for the colour rule.
  pet->_typeID = 2211005;
  for (const Case& c : cases) {
    pet->setLevel(c.level, false);
    EXPECT_EQ(pet->getNameColor(), c.colour) << c.level;
    // Paints the name a colour no level uses, so the next check proves that setting the name
    // applies the level's colour again.
    pet->getHeadBloodUi()->setNameColor({1, 2, 3});
    pet->setName("Bones");
    EXPECT_EQ(pet->getNameColor(), c.colour) << c.level << " again by name";
  }
  Monster* other = setUp(roles->newMonster(), 2000000002, {0, 0});
  other->setLevel(5, false);
  EXPECT_EQ(other->getNameColor(), engine::Color3B::WHITE) << "only pets";
}

// The three UTF-8 bytes after "Ann" become one UTF-16 unit and turn back into the same three
// bytes.
TEST_F(RoleBaseTest, NamesAreKeptInUtf16) {
  Role* role = setUp(new TexturedPlayer(), 7, {0, 0});
  role->setName("Ann\xE5\xBC\xA0");
  EXPECT_EQ(std::u16string(role->getName()), u"Ann\u5F20");
  EXPECT_EQ(role->getNameUtf8(), "Ann\xE5\xBC\xA0");
  role->setName(std::string(300, 'x').c_str());
  // The name was 300 characters long and is cut. The length is given so that exactly 128 units are
  // compared.
  EXPECT_EQ(std::u16string(role->getName(), 128), std::u16string(128, u'x')) << "at most 128";
  // The UTF-16 name lives in the role, but the UTF-8 one depends on the head bar, so a role
  // without a bar has the first and not the second.
  Player bare;
  bare.setName("Bo");
  EXPECT_EQ(std::u16string(bare.getName()), u"Bo");
  EXPECT_EQ(bare.getNameUtf8(), "") << "no head bar";
}

// The time is base * 1000 / speed, less 0.016666668. Speed 2000 halves one second to 0.5 before
// the subtraction. Speed 0 gives the same as 10, so there is no division by zero, and 0.02 -
// 0.0167 is raised to the least time, 0.01.
TEST_F(RoleBaseTest, AttackTimes) {
  struct Case {
    int64_t speedY;
    float base;
    float time;
  };
  const Case cases[] = {{1000, 1.0f, 1.0f - 0.016666668f},
                        {0, 1.0f, 100.0f - 0.016666668f},
                        {10, 1.0f, 100.0f - 0.016666668f},
                        {2000, 1.0f, 0.5f - 0.016666668f},
                        {1000, 0.02f, 0.01f}};
  Player player;
  for (const Case& c : cases) {
    player.setAttribute(ERA_Speed_Y, c.speedY);
    EXPECT_FLOAT_EQ(player.getAttactTime(c.base), c.time) << c.speedY << " " << c.base;
  }
}

// The role is full from nine tenths of its load: 90 of 100 is full and 89 is not. With no load,
// carrying nothing is not full but carrying 1 is. The last case needs sums wider than 32 bits,
// since multiplying these values would overflow.
TEST_F(RoleBaseTest, Load) {
  struct Case {
    uint32_t load;
    uint32_t weight;
    bool full;
  };
  const Case cases[] = {{100, 90, true}, {100, 89, false}, {100, 200, true},
                        {0, 0, false},   {0, 1, true},     {4294967295u, 4294967295u, true}};
  Player player;
  for (const Case& c : cases) {
    player.setRoleWeight(c.load, c.weight);
    EXPECT_EQ(player.getRoleWeightFull(), c.full) << c.load << " " << c.weight;
  }
}

// The second value of each entry picks the slot. For the body slot of a role with fashion, a
// fourth value of 1 shows the fashion and 2 hides it.
TEST_F(RoleBaseTest, DisplaySlots) {
  Player player;
  player.setDisplayAttr({3001, PDA_Weapon, 0, 0, 0});
  EXPECT_EQ(player._displayAttrId[PDA_Weapon], 3001u);
  EXPECT_EQ(player.getAttackSound(), 157) << "an unknown weapon";
  EXPECT_EQ(player.getHitSound(), 0);
  player._isFashion = true;
  player.setDisplayAttr({4001, PDA_Body, 0, 1, 0});
  EXPECT_TRUE(player._isShowFashion);
  player.setDisplayAttr({4001, PDA_Body, 0, 2, 0});
  EXPECT_FALSE(player._isShowFashion);
  player.setDisplayAttr({9, 8, 0, 0, 0});
  player.setDisplayAttr({9, 255, 0, 0, 0});
  for (uint64_t shown : player._displayAttrId)
    EXPECT_NE(shown, 9u) << "slots of 8 or more are ignored";
}

// Sex 0 picks the W type and any other value tried, even 7, the M type. The class is read from its
// low 32 bits, so 0x100000001 counts as class 1.
TEST_F(RoleBaseTest, RoleTypeByClassAndSex) {
  struct Case {
    int64_t roleClass;
    int64_t sex;
    eRoleType type;
  };
  const Case cases[] = {
      {1, 0, RT_WWARRIOR}, {1, 1, RT_MWARRIOR}, {1, 7, RT_MWARRIOR}, {2, 0, RT_WMAGE},
      {2, 1, RT_MMAGE},    {3, 0, RT_WTAOIST},  {3, 1, RT_MTAOIST},  {0x100000001, 1, RT_MWARRIOR}};
  Player player;
  for (const Case& c : cases) {
    player.setAttribute(ERA_ROLETYPE, c.roleClass);
    player.setAttribute(ERA_SEX, c.sex);
    EXPECT_EQ(player.getRoleType(), c.type) << c.roleClass << " " << c.sex;
  }
  android::LogCapture log;
  // Classes outside 1 to 3 give the end marker and one log line each, so a caller must be ready
  // for a type that is no real role.
  for (int64_t roleClass : {0, 4, -1}) {
    player.setAttribute(ERA_ROLETYPE, roleClass);
    EXPECT_EQ(player.getRoleType(), eRT_End) << roleClass;
  }
  EXPECT_EQ(log.count("function:getRoleType"), 3u);
}

TEST_F(RoleBaseTest, TheHeadBarIsMadeOnceAndFollowsAlpha) {
  Role* role = setUp(new TexturedPlayer(), 7, {0, 0});
  RoleHeadBloodUi* bar = role->getHeadBloodUi();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getKind(), 2);
  EXPECT_EQ(bar->getRole(), role);
  // Asking for the bar again with another kind must change nothing: the same object stays, and it
  // keeps kind 2.
  role->initBloodUiEx(0);
  EXPECT_EQ(role->getHeadBloodUi(), bar);
  EXPECT_EQ(bar->getKind(), 2);
  role->setAlpha(true);
  EXPECT_EQ(bar->getOpacity(), 128);
  EXPECT_EQ(role->_pActorBody[Role::RO_Body]->getOpacity(), 128);
  role->setAlpha(false);
  EXPECT_EQ(role->_pActorBody[Role::RO_Body]->getOpacity(), 255);
  // The frame is -1 while the role stands and becomes a real index once the action is an attack,
  // so callers have to allow for -1.
  EXPECT_EQ(role->getBodyFrame(), -1);
  role->_eRoleAct = RA_ATTACK;
  EXPECT_EQ(role->getBodyFrame(), 0);
}

// Adding the role to the map makes a hidden role visible again, but a dead monster's head bar has
// to stay hidden, also through the update that follows.
TEST_F(RoleBaseTest, AddToMapShowsTheRoleButNotADeadMonstersHeadBar) {
  Monster* monster = setUp(roles->newMonster(), 2000000001, {0, 0});
  EXPECT_EQ(monster->getNode()->getParent(), map.worldLayer());
  EXPECT_EQ(monster->getHeadBloodUi()->getParent(), map.bloodLayer());
  monster->removeFromMap();
  monster->setVisiable(false);
  monster->setAttribute(ERA_DEAD, 1);
  monster->addToMap();
  EXPECT_TRUE(monster->isVisible());
  EXPECT_FALSE(monster->getHeadBloodUi()->isVisible());
  monster->update(0);
  EXPECT_FALSE(monster->getHeadBloodUi()->isVisible());
}

// Fills as many kinds of state as possible before the role is freed, since whatever survives would
// appear on the next role taken from the pool. The role's pointer stays usable because the pool
// keeps the object.
TEST_F(RoleBaseTest, ThePoolResetLeavesNothingBehind) {
  startWorld();
  Player* player = setUp(roles->newPlayer(), 7, {100, 100});
  player->setAttribute(ERA_HP, 5);
  player->_eRoleAct = RA_RUN;
  player->addRoleActionToRun({148, 100}, {100, 100});
  player->setDisplayAttr({3001, PDA_Weapon, 0, 0, 0});
  player->_bHideNode = player->_bNotSelect = true;
  player->_nKindMod = 9;
  player->SetFirstHurtId(5);
  CEffectItem* item = bareItem();
  // The test's own reference keeps the item alive after the role lets go, so its count can still
  // be read.
  item->retain();
  player->addEffect(item);
  engine::Node* named = engine::Node::create();
  named->setName("label");
  player->addEffectNode(named);
  ASSERT_NE(player->_pActorBody[Role::RO_Body], nullptr);
  ASSERT_EQ(item->getReferenceCount(), 3u);  // the test, the pool and the role
  // The tick empties the autorelease pool, which takes the count from 3 to 2 and leaves the test
  // and the role as owners.
  engine::Director::getInstance()->tick(0);
  ASSERT_EQ(item->getReferenceCount(), 2u);

  roles->freeRole(7);
  EXPECT_TRUE(player->getRoleData().empty());
  EXPECT_TRUE(player->getRoleActions().empty());
  for (CActorRole* actor : player->_pActorBody) EXPECT_EQ(actor, nullptr);
  EXPECT_EQ(player->getNode()->getParent(), nullptr);
  EXPECT_EQ(player->getHeadBloodUi()->getParent(), nullptr);
  // One reference means that neither the map layer nor another parent still holds the node.
  EXPECT_EQ(player->getNode()->getReferenceCount(), 1u);
  EXPECT_EQ(player->_displayAttrId[PDA_Weapon], 0u);
  EXPECT_EQ(player->getAttackSound(), 0);
  EXPECT_FALSE(player->_bHideNode || player->_bNotSelect);
  EXPECT_EQ(player->_nKindMod, 0);
  EXPECT_EQ(player->GetFirstHurtId(), 0xFFFFFFFFu);
  EXPECT_EQ(player->getStateMachine(), nullptr);
  EXPECT_FALSE(player->getRoleActive());
  EXPECT_EQ(player->getNode()->getChildByName("label"), nullptr) << "the named child goes";
  EXPECT_EQ(item->getReferenceCount(), 1u) << "the role gave its reference back";
  item->release();
}

// The role takes one reference per entry. Adding the same item again must balance out at 2, and
// deleting an item that is not there must not take a reference the role does not own.
TEST_F(RoleBaseTest, EffectItemsHoldOneReferenceEach) {
  Player player;
  CEffectItem* first = bareItem();
  CEffectItem* second = bareItem();
  first->retain();
  second->retain();
  engine::Director::getInstance()->tick(0);
  player.addEffect(first);
  EXPECT_EQ(first->getReferenceCount(), 2u);
  player.addEffect(first);
  EXPECT_EQ(first->getReferenceCount(), 2u) << "the entry of its id replaced, not doubled";
  player.addEffect(second);
  EXPECT_EQ(second->getReferenceCount(), 2u);
  player.delEffect(first);
  EXPECT_EQ(first->getReferenceCount(), 1u) << "the entry of that id went";
  player.delEffect(first);
  EXPECT_EQ(first->getReferenceCount(), 1u);
  player.delEffect(second);
  EXPECT_TRUE(player._mapEffectRole.empty());
  // Added once more and not deleted, so after the test's release the role holds the last reference
  // and its destructor has to give it up.
  player.addEffect(first);
  first->release();
  second->release();
}

TEST_F(RoleBaseTest, DestructionGivesUpTheRootNode) {
  int deaths = 0;
  auto* role = new Player();
  role->initFsm();
  role->addEffectNode(Probe::create(&deaths));
  // Empties the autorelease pool so that the role's node is the probe's only owner; otherwise the
  // probe would outlive the role and no death would be counted.
  engine::Director::getInstance()->tick(0);
  role->release();
  EXPECT_EQ(deaths, 1) << "the node went with the role, and its children";

  role = new Player();
  engine::Node* kept = role->getNode();
  // With this extra reference the node survives its role. The role logs the fact and still gives
  // up its own share, which leaves the count at 1.
  kept->retain();
  android::LogCapture log;
  role->release();
  EXPECT_TRUE(log.contains("the root node is still referenced"));
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
}

TEST_F(RoleBaseTest, RoleStateBits) {
  Player player;
  player.setRoleState(ES_Dizzy, true);
  player.setRoleState(ES_InvincibleAWhile, true);
  EXPECT_TRUE(player.getRoleState(ES_Dizzy));
  EXPECT_FALSE(player.getRoleState(ES_Dead));
  // The state names are bit positions, not masks: 1 and 15 set the value 32770, and clearing the
  // first leaves 32768 with the other bit untouched.
  EXPECT_EQ(player._roleState, (1u << 1) | (1u << 15));
  player.setRoleState(ES_Dizzy, false);
  EXPECT_EQ(player._roleState, 1u << 15);
}

}  // namespace
