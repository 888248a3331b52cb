// The game server's HP changes become floating numbers: the real world
// manager's handlers over a connection to the test server on 127.0.0.1,
// the real role manager with the local player and an attacker in view, the
// real map manager's head-bar layer in the scene, and the digit pictures
// from the package builder's page writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/message_id.h"
#include "Effect/CEffectFont.h"
#include "Effect/EffectFontCache.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "Map/MapManager.h"
#include "Proto/WorldMsg.h"
#include "platform/engine/sprites/SpriteBatchNode.h"
#include "platform/engine/sprites/SpriteFrameCache.h"
#include "support/NumberPictures.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;

constexpr uint32_t kLocal = 7001;
constexpr uint32_t kAttacker = 9002;

Bytes hpChange(int32_t change, bool miss) {
  NET_SIS_role_hp_change m{};
  m.id = message_id_crc("NET_SIS_role_hp_change");
  m.size = sizeof m;
  m.dw_role_id = kLocal;
  m.dwSrcRoleID = kAttacker;
  m.nHPChange = change;
  m.bMiss = miss ? 1 : 0;
  return testnet::bytesOf(&m);
}

class CombatNumbers : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    numberpics::write(m_pictures.path());
    files()->addSearchPath(m_pictures.path(), true);
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 1);
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    local = startWorld(kLocal, at);
    setUp(new Player(), kAttacker, at - engine::Vec2(144, 64));
    World::getInstance()->open();
    ASSERT_TRUE(link.sync());
    // The pool's texture is the process's; a fresh director dropped the
    // sheet that lies on it.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "fonts/fontnumbers.plist", pool()->freeLabels().front()->getBatch()->getTexture());
    // The world scene holds the map's layers.
    scene()->addChild(MapManager::getInstance()->getMapNode());
  }
  void TearDown() override {
    World::getInstance()->close(false);
    MapManager::getInstance()->getMapNode()->removeFromParent();
    link.server().stop();
    AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 0);
    RoleTest::TearDown();
  }
  static EffectFontCache* pool() { return EffectFontCache::getInstance(); }
  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  // The one label on screen, or null.
  static CEffectFont* shown() {
    return pool()->usedLabels().size() == 1 ? pool()->usedLabels().front() : nullptr;
  }
  // Frames of 1/30 s while the label is on screen; the seconds it stayed,
  // or -1 after 10 s.
  float secondsOnScreen(const CEffectFont* label) {
    float seconds = 0;
    for (int i = 0; i < 300; ++i) {
      const auto& used = pool()->usedLabels();
      if (std::find(used.begin(), used.end(), label) == used.end()) return seconds;
      frame(1.0f / 30);
      seconds += 1.0f / 30;
    }
    return -1;
  }

  const engine::Vec2 at{2400, 1600};
  TempFolder m_pictures{"numbers"};
  testnet::ServerLink link;
  LocalPlayer* local = nullptr;
};

TEST_F(CombatNumbers, AMissShowsTheMissWordUntilItFades) {
  ASSERT_TRUE(link.deliver({hpChange(0, true)}));
  CEffectFont* label = shown();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getGlyphNames(), (std::vector<std::string>{"fonts/words/words_2.png"}));
  ASSERT_NE(label->getParent(), nullptr) << "in the head-bar layer";
  EXPECT_EQ(label->getParent()->getParent(), MapManager::getInstance()->getMapNode());
  EXPECT_EQ(label->getPosition(), at + engine::Vec2(0, 120));
  EXPECT_EQ(label->roleId, kLocal);
  EXPECT_NEAR(secondsOnScreen(label), 1.5f, 0.04f);
  EXPECT_EQ(label->getParent(), nullptr);
  EXPECT_FALSE(label->isVisible());
}

// The attacker stands left of the role: the number rises to the right.
TEST_F(CombatNumbers, DamageRisesAsAYellowNumberAndReturnsToThePool) {
  ASSERT_TRUE(link.deliver({hpChange(-120, false)}));
  CEffectFont* label = shown();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getGlyphNames(),
            (std::vector<std::string>{"fonts/yellow/-.png", "fonts/yellow/1.png",
                                      "fonts/yellow/2.png", "fonts/yellow/0.png"}));
  const engine::Vec2 start = label->getPosition() - at;
  EXPECT_TRUE(start.x >= 40 && start.x < 50 && start.y >= 50 && start.y < 60)
      << start.x << "," << start.y;
  EXPECT_NEAR(secondsOnScreen(label), 1.0f, 0.04f);
  EXPECT_EQ(label->getPosition() - at, start + engine::Vec2(60, 60));
  EXPECT_EQ(label->getParent(), nullptr);
}

}  // namespace
