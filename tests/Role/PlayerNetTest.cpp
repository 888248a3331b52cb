// Other players as the test server's state records make them, over a real
// connection, with the display table built from tests/Role/tables and the
// hair table the slots' tests use: the look on the actor layers and its
// fall-backs, the mount, the attack time shared by queued actions, the
// layers' drawing orders by facing, the name colour rules, the states the
// first update picks, the stall board, the title and the pool's reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Act/CActorRole.h"
#include "Base/NeighbourCalls.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/GroundItem.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/MessageDispatcher.h"
#include "GameLogic/StallMgr.h"
#include "GameUI/PlayerStallStateUi.h"
#include "GameUI/PlayerTitleUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Role/RoleStates.h"
#include "ZrExtend/MagicItem.h"
#include "ZrExtend/ZrLabel.h"
#include "databuilder/DataBuilder.h"
#include "support/ExpectedBytes.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/TreasureTable.h"
#include "testserver/PlayerMoves.h"
#include "testserver/RemoteRoles.h"

namespace {

using testserver::Bytes;
using testserver::RemotePlayer;
using testserver::RemoteRoles;

constexpr uint32_t kLocalId = 1;
// Most tests have this one player in view. Where cases run in a loop, each removes it at the end,
// so the next can bring in the same id afresh.
constexpr uint32_t kPlayerId = 70;

// The display rows of tests/Role/tables/DisplayData.csv used here.
constexpr uint32_t kBody = 200, kHat = 201, kHead = 202, kMount = 203, kWeapon = 204, kShield = 205,
                   kWing = 206, kCloak = 207, kNoRow = 299;

// The keys of the eight layers' actors, by layer.
struct Look {
  // An empty string means that the layer has an actor without a key. A missing actor reads as
  // "(none)", so the two do not compare equal.
  std::string body, simple, head, weapon, shield, wing, cloak, mount;
  bool mountShown = false;
  // The defaulted comparison takes in every field, mountShown too, so a mount with the right key
  // that is hidden still fails a case.
  bool operator==(const Look&) const = default;
};

// gtest prints a Look with this when a comparison fails. It has to stay in the namespace of Look,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Look& l) {
  return out << "body " << l.body << ", simple " << l.simple << ", head " << l.head << ", weapon "
             << l.weapon << ", shield " << l.shield << ", wing " << l.wing << ", cloak " << l.cloak
             << ", mount " << l.mount << (l.mountShown ? " shown" : "");
}

// The test map with every tile inside the siege area.
class SiegeMap : public RoleMapSource {
 public:
  // Holds a reference and owns nothing, so the wrapped map must outlive this object.
  explicit SiegeMap(testrole::TableMap& map) : m_map(map) {}
  engine::Size getTileSize() const override { return m_map.getTileSize(); }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return m_map.getTitleForMap(p);
  }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return m_map.getZOrderAtPoint(p); }
  bool isAlpha(const engine::Vec2& p) const override { return m_map.isAlpha(p); }
  void addWorldChild(engine::Node* n, int depth, int tag) override {
    m_map.addWorldChild(n, depth, tag);
  }
  void addBloodChild(engine::Node* n, int depth, int tag) override {
    m_map.addBloodChild(n, depth, tag);
  }
  // The one answer that is not passed on to the wrapped map. It ignores the point, so the local
  // player and the others are in the area wherever they stand.
  bool is_in_attack_city_area(float, float) const override { return true; }

 private:
  testrole::TableMap& m_map;
};

// Builds the server's siege message: the id comes from the message's name, and the body is the
// activity in four bytes, lowest first, so 1 becomes 01 00 00 00. The tests send 1 to start a
// siege and 0 to end it.
Bytes siege(uint32_t activity) {
  Bytes body(4);
  for (int i = 0; i < 4; ++i) body[i] = static_cast<uint8_t>(activity >> (8 * i));
  return testserver::message(message_id_crc("NET_SIS_Attack_City_Activity"), body);
}

// Other players come in as server messages through appear and leave by a removal message, while
// the local player is made directly by startWorld. The tests then read the roles' own fields, so
// they see what the messages left behind.
class PlayerNetTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    buildTables();
    Role::gRoleBaseSpeed = 60;
    // Four different names, so that a look tells which sex and which of foot or saddle chose the
    // simple body. A riding woman, for example, must give riderSimpleW.
    Role::gStrRoleSimpleM = "simpleM";
    Role::gStrRoleSimpleW = "simpleW";
    Role::gStrRoleRiderSimpleM = "riderSimpleM";
    Role::gStrRoleRiderSimpleW = "riderSimpleW";
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    local = startWorld(kLocalId, at);
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
  }
  void TearDown() override {
    // gtest runs TearDown even when an assertion in SetUp has failed, so the world may not have
    // been opened at this point.
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    link.server().stop();
    // The switches live in a singleton and the names, speed and attack time are globals, so they
    // outlast the test. Without this reset, a title hidden here would stay hidden for the players
    // of the next test.
    for (EAutoGameFnc fn : {EAutoGame_HideOhter, EAutoGame_SinglePlayer, EAutoGame_HideOtherWing,
                            EAutoGame_ShowBlood, EAutoGame_HideOtherTitle})
      AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
    for (std::string* global :
         {&Role::gStrRoleSimpleM, &Role::gStrRoleSimpleW, &Role::gStrRoleRiderSimpleM,
          &Role::gStrRoleRiderSimpleW, &Role::gStrRoleLuotiM, &Role::gStrRoleLuotiW,
          &Role::gStrRoleRiderM, &Role::gStrRoleRiderW})
      global->clear();
    Role::gRoleBaseSpeed = 0;
    Role::gRoleAttackTime = 0;
    RoleTest::TearDown();
  }

  // Writes a table when its file is not there yet, so tests that share the data directory build it
  // once. A changed CSV or SQL text therefore shows only with a fresh directory.
  static void buildTables() {
    const std::string display = data().file("DB/DisplayData.db");
    if (!std::filesystem::exists(display)) {
      std::string csv;
      ASSERT_TRUE(databuilder::readTextFile(
          std::string(build_settings::kSourceDir) + "/tests/Role/tables/DisplayData.csv", csv));
      databuilder::DataBuilder builder;
      ASSERT_TRUE(builder.addCsv("DisplayData", csv) &&
                  builder.write(display, build_settings::kDataKey))
          << builder.error();
    }
    const std::string organs = data().file("DB/HumanOrgan.db");
    if (!std::filesystem::exists(organs)) {
      // The look cases use hair 5: its View v5 on foot and its RideView r5 in the saddle. The
      // row's Sex of 1 does not hold it back from a woman, as the riding case has sex 0 and still
      // expects r5.
      ASSERT_TRUE(testdb::buildFromSql(organs, build_settings::kDataKey, R"sql(
        CREATE TABLE HumanOrgan(id INTEGER, View TEXT, NView TEXT, RideView TEXT, Sex INTEGER);
        INSERT INTO HumanOrgan VALUES (1, 'v1', '10050001', 'r1', 1), (2, 'v2', '10060001', 'r2', 0),
                                      (5, 'v5', '10070005', 'r5', 1);
      )sql"));
    }
  }

  // A player in view at the local player's side, its first update done.
  RemotePlayer near() const {
    // The rest keeps RemotePlayer's defaults, so a case sets just what it is about. The record's z
    // takes the map's y: with the local player at (2400, 1600) this one stands at x 2496, z 1600.
    RemotePlayer p;
    p.id = kPlayerId;
    p.x = at.x + 96;
    p.z = at.y;
    return p;
  }
  // Delivers the record, looks the role up by its id and checks that it is a player before the
  // cast. Null means that one of these steps failed, so callers assert the result first. layout64
  // sends the same player through appearanceEx.
  Player* appear(const RemotePlayer& p, bool layout64 = false) {
    const Bytes state = layout64 ? RemoteRoles::appearanceEx(p) : RemoteRoles::appearance(p);
    if (!link.deliver({state})) return nullptr;
    Role* role = roles->findRoleOny(p.id);
    if (!role || !role->IsPlayer()) return nullptr;
    // A frame of no time runs the first update, which picks the state, without moving an animation
    // or a colour blend forward.
    frame(0);
    return static_cast<Player*>(role);
  }

  static Look look(const Player* p) {
    const auto key = [p](Role::emRoleBody slot) {
      return p->_pActorBody[slot] ? p->_pActorBody[slot]->_key : "(none)";
    };
    // The mount's actor can be there and hidden, so whether it shows is read apart from its key.
    const CActorRole* mount = p->_pActorBody[Role::RO_Ride];
    return {key(Role::RO_Body),   key(Role::RO_BodySimple), key(Role::RO_Head),
            key(Role::RO_Weapon), key(Role::Ro_Shield),     key(Role::RO_Wing),
            key(Role::RO_Cloak),  key(Role::RO_Ride),       mount && mount->isVisible()};
  }
  // The states are shared instances, so the tests compare the pointer with getInstance() to tell
  // which state a role is in.
  static const State<Role>* state(const Role* role) {
    return role->getStateMachine()->CurrentState();
  }
  static engine::Color3B nameColour(const Role* role) {
    return role->getHeadBloodUi()->getNameColor();
  }

  const engine::Vec2 at{2400, 1600};
  testnet::ServerLink link;
  // Built from link.server(), and members are initialised in the order of their declaration, so
  // link has to stay above this line.
  RemoteRoles side{link.server()};
  LocalPlayer* local = nullptr;
};

TEST_F(PlayerNetTest, TheLookAndItsFallBacks) {
  struct Case {
    const char* name;
    // Changes a fresh near() player. The lambdas capture nothing, which is what lets them convert
    // to a plain function pointer.
    void (*shape)(RemotePlayer&);
    const char* unclothedMan;
    Look want;
  };
  const Case cases[] = {
      {"a body row",
       [](RemotePlayer& p) { p.display[PDA_Body] = kBody; },
       "",
       {"body200", "simpleM", "", "", "", "", "", "", false}},
      {"a woman's body row",
       [](RemotePlayer& p) {
         // Row 200 holds a file for each sex: with sex 0 the key is bodyw200 in place of body200,
         // and the simple body changes with it.
         p.display[PDA_Body] = kBody;
         p.sex = 0;
       },
       "",
       {"bodyw200", "simpleW", "", "", "", "", "", "", false}},
      {"no body row: the unclothed body",
       [](RemotePlayer& p) { p.display[PDA_Body] = kNoRow; },
       "luotiM",
       {"luotiM", "simpleM", "", "", "", "", "", "", false}},
      {"no body row, no unclothed body: row 100",
       [](RemotePlayer&) {},
       "",
       {"man100", "simpleM", "", "", "", "", "", "", false}},
      {"a woman without either: row 101",
       [](RemotePlayer& p) { p.sex = 0; },
       "luotiM",
       {"woman101", "simpleW", "", "", "", "", "", "", false}},
      {"the hat wins over the head",
       [](RemotePlayer& p) {
         // All three sources of the head layer are set here and the hat is taken. The next case
         // drops the hat and the one after it the head too, which shows the order hat, head, hair
         // step by step.
         p.display[PDA_BambooHat] = kHat;
         p.display[PDA_Head] = kHead;
         p.hair = 5;
       },
       "",
       {"man100", "simpleM", "hat201", "", "", "", "", "", false}},
      {"the head wins over the hair",
       [](RemotePlayer& p) {
         p.display[PDA_Head] = kHead;
         p.hair = 5;
       },
       "",
       {"man100", "simpleM", "head202", "", "", "", "", "", false}},
      {"the hair alone",
       [](RemotePlayer& p) { p.hair = 5; },
       "",
       {"man100", "simpleM", "v5", "", "", "", "", "", false}},
      {"a fashion look shows no head",
       [](RemotePlayer& p) {
         // The hat has its row 201, yet the head layer stays empty, while the body still comes
         // from row 200.
         p.fashion = true;
         p.display[PDA_Body] = kBody;
         p.bodyEffect = 1;
         p.display[PDA_BambooHat] = kHat;
       },
       "",
       {"body200", "simpleM", "", "", "", "", "", "", false}},
      {"riding: rider files and the mount's man-on-foot file",
       [](RemotePlayer& p) {
         // Riding and sex both count in the choice: the body is ridebodyw200, the simple body
         // riderSimpleW, and hair 5 gives its riding file r5. Of these cases, this is the one
         // where the mount shows.
         p.riding = true;
         p.display[PDA_Body] = kBody;
         p.display[PDA_Ride] = kMount;
         p.hair = 5;
         p.sex = 0;
       },
       "",
       {"ridebodyw200", "riderSimpleW", "r5", "", "", "", "", "mount203", true}},
      {"gear, and a weapon without row",
       [](RemotePlayer& p) {
         p.display[PDA_Weapon] = kWeapon;
         p.display[PDA_Shield] = kShield;
         p.display[PDA_Wing] = kWing;
         p.display[PDA_Cloak] = kCloak;
       },
       "",
       {"man100", "simpleM", "", "weapon204", "shield205", "wing206", "cloak207", "", false}},
  };
  // Stays empty for all the cases. "a woman without either" does set the man's unclothed body,
  // which must not be lent to her, so she falls back to row 101.
  Role::gStrRoleLuotiW.clear();
  for (const Case& c : cases) {
    Role::gStrRoleLuotiM = c.unclothedMan;
    RemotePlayer p = near();
    c.shape(p);
    Player* player = appear(p);
    ASSERT_NE(player, nullptr) << c.name;
    EXPECT_EQ(look(player), c.want) << c.name;
    // Each slot must hold an actor, even one whose key is empty. The cast gives null for a missing
    // actor and for one of another class alike, so one check covers both.
    for (CActorRole* actor : player->_pActorBody)
      EXPECT_NE(dynamic_cast<CActorPlayer*>(actor), nullptr) << c.name;
    for (int slot = 0; slot < Role::RO_Max; ++slot) {
      ASSERT_NE(player->_pSpriteBody[slot], nullptr);
      EXPECT_EQ(player->_pSpriteBody[slot]->getPosition(), engine::Vec2(0, 20)) << c.name;
    }
    // The simple body has its key loaded but stays hidden behind the full one. The
    // EAutoGame_SinglePlayer switch, tested further down, swaps the two.
    EXPECT_FALSE(player->_pSpriteBody[Role::RO_BodySimple]->isVisible()) << c.name;
    // The next case uses the same id, so this player has to be gone first. Otherwise the new
    // record would meet a role that still wears the last look.
    ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})})) << c.name;
    ASSERT_EQ(roles->findRoleOny(kPlayerId), nullptr) << c.name;
  }
}

TEST_F(PlayerNetTest, MountingAndDismounting) {
  RemotePlayer p = near();
  p.display[PDA_Body] = kBody;
  p.display[PDA_Ride] = kMount;
  // A ride id and a mount row do not make a rider: the id is kept, but the mount layer has no key
  // and stays hidden until enterRideState.
  p.rideId = 3;
  Player* player = appear(p);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->_rideId, 3u);
  EXPECT_EQ(look(player).mount, "");
  EXPECT_FALSE(look(player).mountShown);

  // The body and the mount change within the call, before a frame has run. The id goes from 3 to 4
  // with it.
  player->enterRideState(4);
  EXPECT_EQ(player->_rideId, 4u);
  EXPECT_TRUE(player->isRider());
  EXPECT_EQ(look(player).body, "ridebody200");
  EXPECT_EQ(look(player).mount, "mount203");
  EXPECT_TRUE(look(player).mountShown);
  EXPECT_TRUE(player->_updateRideAnim) << "the next update builds once more";
  frame(0);
  EXPECT_FALSE(player->_updateRideAnim);

  player->exitRideState();
  EXPECT_FALSE(player->isRider());
  EXPECT_EQ(look(player).body, "body200");
  EXPECT_EQ(look(player).mount, "");
  EXPECT_FALSE(look(player).mountShown);

  // Leaving the mount keeps the id at 4, so setting 4 again asks for no rebuild, whereas the new
  // ride level below does.
  player->setRideId(4);
  EXPECT_FALSE(player->_updateRideAnim) << "the same id is no change";
  player->setRideLv(2);
  EXPECT_TRUE(player->_updateRideAnim);
}

// The head bar's lines and the title move to the riding layout and back.
TEST_F(PlayerNetTest, TheRidingLayoutOfTheHeadLines) {
  Role::gRideOffSet.RoleName = {0, -100};
  Role::gRideOffSet.Title = {0, 30};
  RemotePlayer p = near();
  p.title = 9;
  Player* player = appear(p);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->_titleUi, nullptr);
  const ZrLabel* name = player->getHeadBloodUi()->getNameLabel();
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->getPosition(), Role::gCommomOffSet.RoleName);
  // The attribute moves both lines at once, with no frame in between: the title to (0, 30) and the
  // name to (0, -100), the offsets set above.
  player->setAttribute(ERA_RideState, 1);
  EXPECT_EQ(player->_titleUi->getPosition(), engine::Vec2(0, 30));
  EXPECT_EQ(name->getPosition(), engine::Vec2(0, -100));
  player->setAttribute(ERA_RideState, 0);
  EXPECT_EQ(player->_titleUi->getPosition(), Role::gCommomOffSet.Title);
  EXPECT_EQ(name->getPosition(), Role::gCommomOffSet.RoleName);
  // The offsets are global and the fixture's TearDown does not reset them, so the test does it.
  Role::gRideOffSet = {};
}

// Four queued actions share an attack of 0.8 s: it plays in 0.2 s and the
// player stands back after 0.18 s; the local player plays the full time.
TEST_F(PlayerNetTest, QueuedActionsShareTheAttackTime) {
  Role::gRoleAttackTime = 0.8f + 1.0f / 60;  // the attack speed 1000 takes 1/60 s off
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  player->setAttribute(ERA_Speed_Y, 1000);
  // The number of queued actions is what counts here: 0.8 s shared by 4 gives the 0.2 s expected
  // on the body.
  player->_vecRoleAction.assign(4, tagRoleAction{});
  player->playAttackAni(0);
  const CActorRole* body = player->_pActorBody[Role::RO_Body];
  EXPECT_EQ(body->_nActorID,
            CActorRole::actorId(CActorRole::ER_Acttack, player->getRoleDir(), false));
  EXPECT_NEAR(body->_fTimeEnd, 0.2f, 1e-4);
  // 0.17 s is just short of the stand-back at 0.18 s. The next 0.02 s makes 0.19 s, which is past
  // it but still before the animation's own end at 0.2 s.
  director()->tick(0.17f);
  EXPECT_EQ(player->_eRoleAct, RA_ATTACK);
  director()->tick(0.02f);
  EXPECT_NE(player->_eRoleAct, RA_ATTACK) << "stood back after 0.18 s";

  local->initFsm();  // as the role state does when the world starts
  local->loadAnimate(0);
  local->setAttribute(ERA_Speed_Y, 1000);
  // The same queue of four as above, but the local player's time is not divided, so 0.8 s is
  // expected and not 0.2 s.
  local->_vecRoleAction.assign(4, tagRoleAction{});
  local->playAttackAni(0);
  EXPECT_NEAR(local->_pActorBody[Role::RO_Body]->_fTimeEnd, 0.8f, 1e-4);
}

TEST_F(PlayerNetTest, LayerDrawingOrdersFollowTheFacing) {
  struct Case {
    eOctDir dir;
    int weapon, wing, cloak, shield;
  };
  // The numbers compare with the body's 6 and the head's 7. Facing up, the wing at 10 covers the
  // player and the weapon at 2 lies behind; facing down, the wing drops to 4, behind the body, and
  // the weapon comes forward to 8.
  const Case cases[] = {{OD_UP, 2, 10, 9, 0},    {OD_UL, 2, 10, 9, 8},  {OD_LEFT, 2, 10, 9, 8},
                        {OD_DL, 2, 4, 5, 8},     {OD_DOWN, 8, 4, 5, 8}, {OD_DR, 8, 4, 5, 0},
                        {OD_RIGHT, 8, 10, 9, 0}, {OD_UR, 8, 10, 9, 0}};
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->_pSpriteBody[Role::RO_Body]->getLocalZOrder(), 6);
  EXPECT_EQ(player->_pSpriteBody[Role::RO_BodySimple]->getLocalZOrder(), 6);
  EXPECT_EQ(player->_pSpriteBody[Role::RO_Head]->getLocalZOrder(), 7);
  EXPECT_EQ(player->_pSpriteBody[Role::RO_Ride]->getLocalZOrder(), 3);
  for (const Case& c : cases) {
    // Turns the player towards a point that lies in the wanted direction from the origin. The
    // facing is read back before the orders are checked, so a wrong turn is not mistaken for a
    // wrong order.
    player->setDirection(Role::PosForDir({0, 0}, c.dir));
    ASSERT_EQ(player->getRoleDir(), c.dir);
    frame(0);
    const auto z = [player](Role::emRoleBody slot) {
      return player->_pSpriteBody[slot]->getLocalZOrder();
    };
    EXPECT_EQ(z(Role::RO_Weapon), c.weapon) << c.dir;
    EXPECT_EQ(z(Role::RO_Wing), c.wing) << c.dir;
    EXPECT_EQ(z(Role::RO_Cloak), c.cloak) << c.dir;
    EXPECT_EQ(z(Role::Ro_Shield), c.shield) << c.dir;
  }
}

TEST_F(PlayerNetTest, NameColourRules) {
  constexpr uint32_t kOurs = 10, kAlly = 11, kFoe = 12, kOther = 13;
  // The alliance names our guild first and the war names it second, so a pair has to be recognised
  // in either order.
  roles->AddAlliaGuild(kOurs, kAlly, 0, 0);
  roles->AddWarGuild(kFoe, kOurs, 0, 0);
  struct Case {
    const char* name;
    int32_t pk;
    uint32_t guild;
    uint32_t ourGuild;
    std::vector<uint32_t> buffs;
    engine::Color3B want;
  };
  // PK 300 alone would be yellow, yet with an allied guild it is blue and with the buff grey, so
  // both come before the yellow range. The pair also goes before the buff, while red from 500 up
  // goes before an alliance.
  const std::vector<Case> cases = {
      {"no PK", 0, kOther, kOurs, {}, {255, 255, 255}},
      {"199", 199, kOther, kOurs, {}, {255, 255, 255}},
      {"200 is yellow", 200, kOther, kOurs, {}, {255, 255, 48}},
      {"499 is yellow", 499, kOther, kOurs, {}, {255, 255, 48}},
      {"500 is red", 500, kOther, kOurs, {}, {255, 0, 0}},
      {"red even for an ally", 500, kAlly, kOurs, {}, {255, 0, 0}},
      {"an ally is blue", 300, kAlly, kOurs, {}, {0, 0, 255}},
      {"a foe at war is orange", 0, kFoe, kOurs, {}, {255, 127, 0}},
      {"without a guild of our own no pair", 0, kAlly, 0xFFFFFFFF, {}, {255, 255, 255}},
      {"the grey buff", 300, kOther, kOurs, {1000045}, {166, 166, 166}},
      {"the pair before the buff", 0, kAlly, kOurs, {1000045}, {0, 0, 255}},
  };
  for (const Case& c : cases) {
    // Set before the player appears, because its name colour is already worked out when appear
    // returns.
    local->setGuild(c.ourGuild);
    RemotePlayer p = near();
    p.pkValue = c.pk;
    p.guild = c.guild;
    p.buffs = c.buffs;
    Player* player = appear(p);
    ASSERT_NE(player, nullptr) << c.name;
    EXPECT_EQ(nameColour(player), c.want) << c.name;
    ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})})) << c.name;
  }
}

// While a siege runs the sides show in the siege area, whatever the PK
// value; the local player there asks for the siege battle mode.
TEST_F(PlayerNetTest, SiegeColours) {
  constexpr uint32_t kOurs = 10, kOther = 13, kNone = 0xFFFFFFFF;
  struct Case {
    const char* name;
    uint32_t ourGuild, guild;
    engine::Color3B want;
  };
  const Case cases[] = {{"no guild of our own", kNone, kOther, {0, 255, 0}},
                        {"our guild", kOurs, kOurs, {0, 0, 255}},
                        {"no guild", kOurs, kNone, {0, 255, 0}},
                        {"another guild", kOurs, kOther, {255, 51, 40}}};
  SiegeMap siegeMap(map);
  setRoleMap(&siegeMap);
  ASSERT_TRUE(link.deliver({siege(1)}));
  for (const Case& c : cases) {
    local->setGuild(c.ourGuild);
    RemotePlayer p = near();
    p.guild = c.guild;
    // 600 lies in the red range of the usual rules, so the blue and green results show that the
    // siege's rule is asked first.
    p.pkValue = 600;
    Player* player = appear(p);
    ASSERT_NE(player, nullptr) << c.name;
    EXPECT_EQ(nameColour(player), c.want) << c.name;
    ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})})) << c.name;
  }
  local->initBloodUi();
  // Records these two messages from here on. The mode request has to be the first of them, since
  // recorded()[0] is compared with it below.
  testserver::PlayerMoves asked{link.server(), {"NET_SIC_change_pk_value", "NET_SIC_stop_walk"}};
  const auto count = [&](const std::string& name) {
    // Read once into a local, so that begin and end belong to the same list even if more messages
    // arrive meanwhile.
    const auto recorded = asked.recorded();
    return std::count_if(recorded.begin(), recorded.end(),
                         [&](const testserver::Recorded& r) { return r.name == name; });
  };
  local->updatePlayerNameColor(0);
  ASSERT_TRUE(link.pumpUntil([&] { return count("NET_SIC_change_pk_value") == 1; }))
      << "the battle mode of the siege asked for";
  EXPECT_EQ(asked.recorded()[0].bytes, expected::changePkValue(1));
  // Plays the server's part by putting the local player into mode 1. The update after it then
  // finds the wanted mode in place and must send nothing.
  local->setAttribute(ERA_PK_MODE, 1);
  local->updatePlayerNameColor(0);
  local->SendStand();  // a later request: once it is in, nothing came before it
  ASSERT_TRUE(link.pumpUntil([&] { return count("NET_SIC_stop_walk") == 1; }));
  EXPECT_EQ(count("NET_SIC_change_pk_value"), 1) << "already in it";

  ASSERT_TRUE(link.deliver({siege(0)}));
  RemotePlayer p = near();
  p.pkValue = 600;
  Player* player = appear(p);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(nameColour(player), engine::Color3B(255, 0, 0)) << "no siege: red by PK";
  // siegeMap ends with this function, so the fixture's map goes back first; the roles would
  // otherwise be left with a pointer to a destroyed map.
  setRoleMap(&map);
}

// The companion follows its player, leaves the map with it and is hidden
// for a reused player until an item is named again.
TEST_F(PlayerNetTest, TheMagicItem) {
  std::filesystem::create_directories(data().file("DB"));
  const std::string treasures = data().file("DB/FaBao.db");
  // The table holds the treasures 5 and 9 and has no row for 12. It has to be on disk before
  // initDB reads it.
  if (!std::filesystem::exists(treasures)) {
    ASSERT_TRUE(testdb::buildTreasureTable(treasures, build_settings::kDataKey,
                                           {{5, "500100001001"}, {9, "500100002001"}}));
  }
  ExternMgr::getInstance()->initDB();  // as the update stage reads it
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  // The list ends with 12, which has no row, so the item stays at 9 and is neither cleared nor set
  // back to 5.
  ASSERT_TRUE(link.deliver({RemoteRoles::magicItems(kPlayerId, {5, 9, 12})}));
  MagicItem* item = player->_pMagicItem;
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->getFaBaoData(), nullptr);
  EXPECT_EQ(item->getFaBaoData()->typeID, 9) << "the last known one";
  EXPECT_EQ(item->getTag(), static_cast<int>(kPlayerId));
  EXPECT_EQ(item->getFollow(), player->getNode());

  ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})}));
  EXPECT_EQ(item->getParent(), nullptr) << "off the map with its player";
  RemotePlayer q = near();
  q.id = kPlayerId + 1;
  // A new player under a new id gets the same object from the pool. No magicItems message was sent
  // for it, so the kept item must stay hidden.
  ASSERT_EQ(appear(q), player);
  EXPECT_EQ(player->_pMagicItem, item) << "kept, not made again";
  EXPECT_FALSE(item->isVisible());
}

TEST_F(PlayerNetTest, AnimatedNameColours) {
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  player->setDefaultNameColor({9, 8, 7});
  frame(5);
  EXPECT_EQ(nameColour(player), engine::Color3B(9, 8, 7)) << "one colour, no interval";

  player->_nameColors = {{255, 0, 0}, {0, 0, 255}};
  // The change from red to blue takes two frames of 1 s. After the first, red has fallen from 255
  // to 128 and blue has risen from 0 to 128; after the second the name is fully blue.
  player->initNameColor(2, 1);
  frame(1);
  EXPECT_EQ(nameColour(player), engine::Color3B(128, 0, 128)) << "half way in the blend";
  frame(1);
  EXPECT_EQ(nameColour(player), engine::Color3B(0, 0, 255)) << "the next colour";

  // Starts the list over at red. With no blend time the colour jumps to blue after 1 s without
  // passing through a mix.
  player->initNameColor(1, 0);
  EXPECT_EQ(player->getCurNameColor(0), engine::Color3B(255, 0, 0));
  EXPECT_EQ(player->getCurNameColor(1), engine::Color3B(0, 0, 255)) << "switched";
  // The list has two colours, so index 5 is outside it, and white is the answer.
  player->_curNameColorIdx = 5;
  player->_nameColorIntervalTime = 0;
  EXPECT_EQ(player->getCurNameColor(1), engine::Color3B(255, 255, 255)) << "outside the list";
}

TEST_F(PlayerNetTest, TheFirstUpdatePicksTheState) {
  struct Case {
    const char* name;
    void (*shape)(RemotePlayer&);
    const State<Role>* state;
    // RA_MAX stands for "not checked", as in the double practice case.
    eRoleAct act;
    bool board;
  };
  // A pooled object keeps its last action, so the order matters: a
  // gathering starts only from a stand.
  const Case cases[] = {
      {"dead", [](RemotePlayer& p) { p.dead = true; }, RoleStateDead::getInstance(), RA_DEATH,
       false},
      {"a stall", [](RemotePlayer& p) { p.stall = true; }, RoleStateSit::getInstance(), RA_STAND,
       true},
      {"a dead seller is dead",
       [](RemotePlayer& p) {
         // Death goes before the stall: with both flags set there is no board, and the title is
         // not queued either.
         p.stall = true;
         p.dead = true;
       },
       RoleStateDead::getInstance(), RA_DEATH, false},
      {"double practice", [](RemotePlayer& p) { p.doublePractice = true; },
       RoleStateSit::getInstance(), RA_MAX, false},
      {"nothing", [](RemotePlayer&) {}, RoleStateStand::getInstance(), RA_STAND, false},
      {"gathering", [](RemotePlayer& p) { p.gathering = true; }, RoleStateStand::getInstance(),
       RA_COLLECT, false},
      {"practice", [](RemotePlayer& p) { p.practice = true; }, RoleStateStand::getInstance(),
       RA_MEDITATION, false},
  };
  for (const Case& c : cases) {
    RemotePlayer p = near();
    // Worn in all the cases, so that the weapon's actor has a key to show or hide when the hands
    // are checked below.
    p.display[PDA_Weapon] = kWeapon;
    c.shape(p);
    // Empties the title queue, so that an id left by the stall case cannot pass for one queued by
    // the next.
    for (int i = 0; i < 3; ++i) StallMgr::getInstance()->update(1.0f);  // the queue sent
    clearNeighbourCalls();
    Player* player = appear(p, true);
    ASSERT_NE(player, nullptr) << c.name;
    EXPECT_EQ(state(player), c.state) << c.name;
    if (c.act != RA_MAX) {
      EXPECT_EQ(player->_eRoleAct, c.act) << c.name;
    }
    EXPECT_EQ(player->isStallState(), c.board) << c.name;
    const bool handsFree = c.act == RA_MEDITATION || c.act == RA_COLLECT;
    EXPECT_EQ(player->_pActorBody[Role::RO_Weapon]->isVisible(), !handsFree) << c.name;
    EXPECT_EQ(StallMgr::getInstance()->isTitleQueued(70), c.board) << c.name;
    ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})})) << c.name;
  }
}

TEST_F(PlayerNetTest, TheStallBoard) {
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  player->setStallName("early");
  EXPECT_EQ(player->GetStallName(), "") << "no board, no name";

  player->enterStallState();
  ASSERT_TRUE(player->isStallState());
  engine::Node* board = player->_stallStateUi->getNode();
  EXPECT_EQ(board->getParent(), player->getNode());
  EXPECT_EQ(board->getLocalZOrder(), 17);
  // The board lies to the left of and below the player, which is the direction OD_DL checked next.
  EXPECT_EQ(board->getPosition(), engine::Vec2(-48, -32));
  EXPECT_EQ(player->getRoleDir(), OD_DL) << "the seller turns to the board";
  player->setStallName("Cheap swords");
  EXPECT_EQ(player->GetStallName(), "Cheap swords");
  EXPECT_EQ(player->_stallStateUi->getStallName(), "Cheap swords");
  // A second call keeps the board that is there; a new one would have another node.
  player->enterStallState();
  EXPECT_EQ(player->_stallStateUi->getNode(), board) << "one board";

  // The board was opened by a direct call, so the sitting state is set by hand. Leaving the stall
  // must then bring the player from the sit to the stand.
  player->getStateMachine()->SetCurrentState(RoleStateSit::getInstance());
  player->exitStallState();
  EXPECT_FALSE(player->isStallState());
  EXPECT_EQ(state(player), RoleStateStand::getInstance()) << "stands up";
}

// Practice shows on other players and ends on the local player; a
// gathering starts from a stand and ends in one.
TEST_F(PlayerNetTest, PracticeAndGathering) {
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  // The local player did not come through appear here, so its state machine and its actors are
  // made before an animation is asked of them.
  local->initFsm();
  local->loadAnimate(0);
  local->playStandAni();
  local->enterXiulian();
  EXPECT_EQ(local->_eRoleAct, RA_STAND) << "the local player's own practice shows nothing";
  player->enterXiulian();
  EXPECT_EQ(player->_eRoleAct, RA_MEDITATION);
  EXPECT_FALSE(player->_pActorBody[Role::Ro_Shield]->isVisible());
  player->exitXiulian();
  EXPECT_EQ(player->_eRoleAct, RA_MEDITATION) << "only the local player stands up";
  // enterXiulian shows nothing on the local player, so the meditation is started directly to give
  // exitXiulian something to end.
  local->playMeditation();
  local->exitXiulian();
  EXPECT_EQ(local->_eRoleAct, RA_STAND);

  player->enterCollect();
  EXPECT_EQ(player->_eRoleAct, RA_MEDITATION) << "not from a meditation";
  player->playStandAni();
  EXPECT_TRUE(player->_pActorBody[Role::Ro_Shield]->isVisible());
  player->enterCollect();
  EXPECT_EQ(player->_eRoleAct, RA_COLLECT);
  EXPECT_TRUE(player->doMeditationEvent()) << "a gatherer can sit down to practise";
  EXPECT_EQ(player->_eRoleAct, RA_MEDITATION);
  // The player is meditating by now, and the end of a gathering must leave that alone.
  player->exitCollect();
  EXPECT_EQ(player->_eRoleAct, RA_MEDITATION);
  // From a meditation enterCollect does nothing, so playCollect sets the action itself, and
  // exitCollect then has a gathering to end with a stand.
  player->enterCollect();
  player->playCollect();
  player->exitCollect();
  EXPECT_EQ(player->_eRoleAct, RA_STAND);
}

TEST_F(PlayerNetTest, TitleAndTheSwitchesOfOtherPlayers) {
  RemotePlayer p = near();
  p.title = 12;
  p.display[PDA_Wing] = kWing;
  Player* player = appear(p);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->_titleUi, nullptr);
  EXPECT_EQ(player->_titleUi->getParent(), player->getNode());
  EXPECT_EQ(player->_titleUi->getLocalZOrder(), 12);
  EXPECT_EQ(player->_titleUi->getTitle(), 12u);
  EXPECT_TRUE(player->_titleUi->isVisible());
  EXPECT_TRUE(player->_pSpriteBody[Role::RO_Wing]->isVisible());
  EXPECT_FALSE(player->_pSpriteBody[Role::RO_BodySimple]->isVisible());

  AutoGameSetMgr* switches = AutoGameSetMgr::getInstance();
  switches->SetAutoGameFunEvent(EAutoGame_HideOtherTitle, 1);
  switches->SetAutoGameFunEvent(EAutoGame_SinglePlayer, 1);
  switches->SetAutoGameFunEvent(EAutoGame_HideOtherWing, 1);
  switches->SetAutoGameFunEvent(EAutoGame_ShowBlood, 1);
  // The switches act on a player in its update, so a frame has to pass first. The full body gives
  // way to the simple one and the wing goes, while the mount's container stays visible.
  frame(0);
  EXPECT_FALSE(player->_titleUi->isVisible());
  EXPECT_FALSE(player->_pSpriteBody[Role::RO_Body]->isVisible());
  EXPECT_TRUE(player->_pSpriteBody[Role::RO_BodySimple]->isVisible());
  EXPECT_TRUE(player->_pSpriteBody[Role::RO_Ride]->isVisible());
  EXPECT_FALSE(player->_pSpriteBody[Role::RO_Wing]->isVisible());
  EXPECT_TRUE(player->getHeadBloodUi()->getHpLabel()->isVisible());

  // Hides the other player as a whole, where the switches above hid single parts. The local player
  // is not touched by it.
  switches->SetAutoGameFunEvent(EAutoGame_HideOhter, 1);
  frame(0);
  EXPECT_FALSE(player->isVisible());
  EXPECT_TRUE(local->isVisible());

  player->ClearTitleUi();
  EXPECT_EQ(player->getCurTitle(0), Player::kNoTitle);
  EXPECT_EQ(player->_titleUi->getTitle(), 0u);
}

TEST_F(PlayerNetTest, TouchesNearTheFootPoint) {
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  const engine::Vec2 foot = player->getPosition();
  struct Case {
    float dx, dy;
    bool bound;
    bool want;
  };
  // Without a bound the area reaches 24 to the left, 16 down and 48 up from the foot point, edges
  // included: -24 hits and -24.5 misses. The bound covers x -30 to -10 and y -5 to 5, so -24.5
  // hits with it, while (24.5, 60) lies outside both.
  const Case cases[] = {{-24, 0, false, true},   {-24.5f, 0, false, false}, {0, -16, false, true},
                        {0, 48, false, true},    {0, 49, false, false},     {-24.5f, 0, true, true},
                        {24.5f, 60, true, false}};
  for (const Case& c : cases) {
    // All the entries get the same rectangle, so the result does not depend on which of them
    // isTouched reads.
    for (engine::Rect& r : player->_rcBound)
      r = c.bound ? engine::Rect(-30, -5, 20, 10) : engine::Rect();
    EXPECT_EQ(player->isTouched(foot + engine::Vec2(c.dx, c.dy)), c.want)
        << c.dx << "," << c.dy << (c.bound ? " with a bound" : "");
  }
}

TEST_F(PlayerNetTest, DeathWhileKnockedOnlyMarksIt) {
  Player* player = appear(near());
  ASSERT_NE(player, nullptr);
  // Selected so that the two deaths can be told apart: the one while knocked keeps the selection,
  // the full one clears it.
  roles->setSelectedRole(kPlayerId);
  player->getStateMachine()->SetCurrentState(RoleStateBeCollide::getInstance());
  GroundItemManager* grounds = GroundItemManager::getInstance();
  NET_SIS_synchronize_item drop{};
  drop.n64_serial = 51;
  drop.dw_data_id = 3001;
  // Given to the player and not to the ground, so it stays with the player until a death places
  // it.
  player->addGroundItem(drop);
  clearNeighbourCalls();
  player->doDead();
  EXPECT_TRUE(player->isDead());
  EXPECT_TRUE(player->_bDeadByCollide);
  EXPECT_TRUE(grounds->usedItems().empty()) << "the drop is held while knocked";
  EXPECT_EQ(roles->getSelectedRole(), kPlayerId);
  EXPECT_EQ(state(player), RoleStateBeCollide::getInstance());
  EXPECT_TRUE(neighbourCalls().empty());

  // With the knock over, a second doDead carries out what the first held back: it clears the mark
  // and the selection, enters the dead state and places the drop.
  player->getStateMachine()->SetCurrentState(RoleStateStand::getInstance());
  // Puts the local player into its attack, so that the check on _attackState has something for the
  // death to end.
  local->setEnterAttackState();
  player->doDead();
  EXPECT_FALSE(player->_bDeadByCollide);
  EXPECT_EQ(roles->getSelectedRole(), 0u);
  EXPECT_FALSE(local->_attackState);
  EXPECT_EQ(state(player), RoleStateDead::getInstance());
  ASSERT_EQ(grounds->usedItems().size(), 1u) << "the held drop is placed with the death";
  const GroundItem* placed = grounds->searchItem(51);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->_typeId, 3001u);
  EXPECT_NE(placed->_pParent, nullptr) << "in its tile's box";
  // The manager is a singleton, so the placed drop would otherwise still be among the used items
  // in a later test.
  grounds->destroy();
}

// An object back from the pool shows nothing of the last player: no board,
// title, mount, colours or stall name until the server sends the new
// player's.
TEST_F(PlayerNetTest, AReusedPlayerKeepsNothingOfTheLast) {
  RemotePlayer p = near();
  p.stall = true;
  p.title = 12;
  p.riding = true;
  p.display[PDA_Ride] = kMount;
  Player* first = appear(p);
  ASSERT_NE(first, nullptr);
  first->setStallName("Cheap swords");
  first->_nameColors = {{1, 2, 3}, {4, 5, 6}};
  first->initNameColor(3, 1);
  // The board and the title are cleared by the removal itself, as the checks below run before the
  // object is used again.
  ASSERT_TRUE(link.deliver({RemoteRoles::removal({kPlayerId})}));
  EXPECT_FALSE(first->isStallState());
  EXPECT_EQ(first->_titleUi->getTitle(), 0u);
  EXPECT_FALSE(first->m_showTitle);

  RemotePlayer q = near();
  q.id = kPlayerId + 1;
  Player* second = appear(q);
  // Asserted, because with a different object the checks after it would pass without showing
  // anything about the reset.
  ASSERT_EQ(second, first) << "the pooled object";
  EXPECT_EQ(second->GetStallName(), "");
  EXPECT_EQ(look(second).mount, "");
  EXPECT_FALSE(look(second).mountShown);
  EXPECT_EQ(nameColour(second), engine::Color3B(255, 255, 255));
  EXPECT_EQ(second->_titleUi->getTitle(), 0u);
}

}  // namespace
