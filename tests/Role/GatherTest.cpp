// Gatherable objects set up as the world sets them up, their look read from
// creature rows of the data builder's table: the body actor and its stand,
// a record without an animation, a second load, death kept, the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Act/CActorRole.h"
#include "Role/Gather.h"
#include "databuilder/DataBuilder.h"
#include "support/RoleTest.h"

namespace {

// The two types differ in whether their creature row names an animation, and that decides if a
// load gives a body actor. Rows edited in the csv must keep this difference.
constexpr uint32_t kVein = 3000;      // animation "1203"
constexpr uint32_t kBareVein = 3001;  // no animation

class GatherTest : public testrole::RoleTest {
 protected:
  // The table is built from the csv when the data folder has no CreatureInfo.db; a file already
  // there is used as it is. A failed ASSERT leaves this function at once, with the builder's error
  // as the message.
  void SetUp() override {
    RoleTest::SetUp();
    const std::string path = data().file("DB/CreatureInfo.db");
    if (std::filesystem::exists(path)) return;
    std::string csv;
    ASSERT_TRUE(databuilder::readTextFile(
        std::string(build_settings::kSourceDir) + "/tests/Role/tables/CreatureInfo.csv", csv));
    databuilder::DataBuilder builder;
    ASSERT_TRUE(builder.addCsv("CreatureInfo", csv) &&
                builder.write(path, build_settings::kDataKey))
        << builder.error();
  }

  // As the world makes one it was told of, up to the load of its look.
  Gather* made(uint32_t type) {
    // The order is the one the tests rely on: type and id are set before the object goes on the
    // map, and loadAnimate is left to the test because its result is what is checked. The id is
    // 700 plus the type, so kVein gives 3700.
    Gather* gather = roles->newGather();
    gather->setRoleActive(true);
    gather->_typeID = type;
    gather->initBloodUi();
    gather->_id = 700 + type;
    gather->initFsm();
    gather->addToMap();
    gather->setPosition({480, 320});
    return gather;
  }
  // Null until a load has made an actor, and still null after loading a row without an animation.
  static const CActorRole* body(const Gather* gather) { return gather->_pActorBody[Role::RO_Body]; }
  // The ASSERT on a null actor ends this helper, not the calling test, which runs on with its next
  // line.
  static void expectStand(const Gather* gather, int dir) {
    const CActorRole* actor = body(gather);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->_nActorID, CActorRole::actorId(CActorRole::ER_Stand, dir, false));
    EXPECT_EQ(actor->_nFrameMax, 4);
    EXPECT_EQ(actor->_nRepeat, -1) << "loops";
    EXPECT_FLOAT_EQ(actor->_fTimeEnd, 1.0f);
  }
};

TEST_F(GatherTest, ItsLookComesFromItsCreatureRecordOnce) {
  Gather* gather = made(kVein);
  ASSERT_TRUE(gather->loadAnimate(kVein));
  ASSERT_NE(dynamic_cast<const CActorNPC*>(body(gather)), nullptr);
  EXPECT_EQ(body(gather)->_key, "1203");
  EXPECT_EQ(gather->_bodyAnimFile, "1203");
  // The actor hangs under the body's sprite node, so its order of 1 counts inside that node, while
  // the node's 6 counts among the node's own siblings.
  EXPECT_EQ(body(gather)->getParent(), gather->_pSpriteBody[Role::RO_Body]);
  EXPECT_EQ(body(gather)->getLocalZOrder(), 1);
  EXPECT_EQ(gather->_pSpriteBody[Role::RO_Body]->getLocalZOrder(), 6);
  EXPECT_TRUE(gather->isCreateTextrue());
  expectStand(gather, gather->getRoleDir());
  EXPECT_EQ(gather->getNameUtf8(), "Copper Vein");
  EXPECT_EQ(gather->getNameColor(), engine::Color3B::WHITE);
  EXPECT_EQ(gather->getKeyNameUTF8(), "ore");
  EXPECT_EQ(gather->_level, 7);
  EXPECT_EQ(gather->_eRoleAct, RA_STAND);

  // A second load reads no record: it only plays the stand again.
  gather->_typeID = kBareVein;
  // Both the field and the argument name the bare type, so reading its record again would show up
  // as a changed name. The new direction makes the expected stand depend on the current facing.
  gather->setDirection({1, 0});
  // Stopped first, so that the running flag checked below can come from nothing but the second
  // load.
  const_cast<CActorRole*>(body(gather))->stop(false);
  EXPECT_TRUE(gather->loadAnimate(kBareVein));
  EXPECT_EQ(body(gather)->_key, "1203");
  EXPECT_EQ(gather->getNameUtf8(), "Copper Vein");
  expectStand(gather, gather->getRoleDir());
  EXPECT_TRUE(body(gather)->_bRunning);

  // The object returns to the pool and is not freed, which is why its fields can still be read
  // afterwards.
  gather->RemoveFromCache();
  EXPECT_TRUE(gather->_bodyAnimFile.empty());
  EXPECT_FALSE(gather->_isAniLoaded);
  EXPECT_FALSE(gather->isCreateTextrue());
  EXPECT_EQ(gather->getStateMachine(), nullptr);
  EXPECT_EQ(roles->newGather(), gather) << "back in the pool";
  // The check above took the object out of the pool again, so it has to go back a second time.
  gather->RemoveFromCache();
}

TEST_F(GatherTest, ARecordWithoutAnimationShowsNothing) {
  Gather* gather = made(kBareVein);
  // False means no animation, not that nothing was read: the key name and the level below are
  // already filled from the row.
  EXPECT_FALSE(gather->loadAnimate(kBareVein));
  EXPECT_EQ(body(gather), nullptr) << "no body actor";
  EXPECT_TRUE(gather->_bodyAnimFile.empty());
  EXPECT_FALSE(gather->isCreateTextrue());
  EXPECT_EQ(gather->getNameUtf8(), "") << "the name is not set";
  EXPECT_EQ(gather->getKeyNameUTF8(), "bare");
  EXPECT_EQ(gather->_level, 3);
  gather->RemoveFromCache();
}

TEST_F(GatherTest, ADeadGatherKeepsDeathWhenItStands) {
  Gather* gather = made(kVein);
  ASSERT_TRUE(gather->loadAnimate(kVein));
  // Death is set before the stand is played. The stand animation then runs on the body while the
  // role's act stays RA_DEATH, so the picture and the act differ here on purpose.
  gather->setRoleAct(RA_DEATH);
  const_cast<CActorRole*>(body(gather))->stop(false);
  gather->playStandAni();
  EXPECT_EQ(gather->_eRoleAct, RA_DEATH);
  expectStand(gather, gather->getRoleDir());
  EXPECT_EQ(gather->playDeadAni(), 1);
  EXPECT_EQ(gather->getHeadPos(), engine::Vec2());
  gather->RemoveFromCache();
}

}  // namespace
