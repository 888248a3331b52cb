// The fixture of the creature tests over a real connection: the role
// fixture with the creature table that the data builder makes from
// tests/Role/tables/CreatureInfo.csv, the test server on 127.0.0.1, the
// world open with the local player at `at`, and the creatures' appearances
// delivered as the server sends them. The automatic-play switches and the
// sound counters start clear, and the skill rows a test entered are
// forgotten at its end; each frame ends the sound round as the pump does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Act/CActorRole.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "Sound/CSoundMgr.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "testserver/RemoteCreatures.h"

namespace testrole {

class CreatureNetTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    const std::string table = data().file("DB/CreatureInfo.db");
    if (!std::filesystem::exists(table)) {
      std::string csv;
      const std::string source =
          std::string(build_settings::kSourceDir) + "/tests/Role/tables/CreatureInfo.csv";
      ASSERT_TRUE(databuilder::readTextFile(source, csv));
      databuilder::DataBuilder builder;
      ASSERT_TRUE(builder.addCsv("CreatureInfo", csv) &&
                  builder.write(table, build_settings::kDataKey))
          << builder.error();
    }
    clearSwitches();
    Role::gRoleBaseSpeed = 60;
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    startWorld(kLocalId, at);
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
  }
  // The server's readers end before the world goes.
  void TearDown() override {
    if (World::getInstance()->isOpen()) World::getInstance()->close(false);
    link.server().stop();
    Role::gRoleBaseSpeed = 0;
    clearSwitches();
    testskills::forgetBook();
    RoleTest::TearDown();
  }

  static void clearSwitches() {
    for (EAutoGameFnc fn : {EAutoGame_SingleMonster, EAutoGame_ShowBlood})
      AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(fn, 0);
  }

  // What every role back in its pool shows: inactive and empty, without
  // actors, off the map with its root node held by itself alone.
  static void expectPooled(Role* role) {
    EXPECT_FALSE(role->getRoleActive());
    EXPECT_TRUE(role->getRoleData().empty());
    EXPECT_TRUE(role->getRoleActions().empty());
    for (CActorRole* actor : role->_pActorBody) EXPECT_EQ(actor, nullptr);
    EXPECT_EQ(role->getNode()->getParent(), nullptr);
    EXPECT_EQ(role->getNode()->getReferenceCount(), 1u);
    EXPECT_EQ(role->getHeadBloodUi()->getParent(), nullptr);
  }

  // A creature of the type standing on the local player.
  testserver::RemoteCreature creature(
      uint32_t id, uint32_t type,
      testserver::RemoteCreature::Kind kind = testserver::RemoteCreature::Monster) const {
    testserver::RemoteCreature c;
    c.id = id;
    c.typeId = type;
    c.kind = kind;
    c.x = at.x;
    c.z = at.y;
    return c;
  }

  // Delivers the messages and answers the role of the id as its kind.
  template <class R>
  R* appear(const testserver::Bytes& message, uint32_t id) {
    EXPECT_TRUE(link.deliver({message}));
    return dynamic_cast<R*>(roles->findRoleOny(id));
  }

  void frame(float dt) {
    RoleTest::frame(dt);
    CSoundMgr::getHinstance()->endRound();
  }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) frame(dt);
  }

  static constexpr uint32_t kLocalId = 1;
  const engine::Vec2 at{2400, 1600};
  testnet::ServerLink link;
};

}  // namespace testrole
