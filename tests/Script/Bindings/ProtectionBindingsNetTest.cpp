// Potion protection set from Lua over a real connection: slot 0 armed by
// the automatic-play globals fires its potion on the local player's frame
// once the HP is below the slot's threshold, and the test server receives
// the use request.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Base/AutoGameCfg.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "Script/Bindings/Registrations.h"
#include "Script/LuaControl.h"
#include "platform/engine/FileUtils.h"
#include "support/ItemUseNetFixture.h"
#include "support/TempFolder.h"

namespace {

using testserver::Bytes;
using testuse::kPotion;
using testuse::useRequest;

// Steps potion protection by hand: Lua calls change the settings singleton, frameAt sets the clock
// and runs one updateProtect, and the requests sent are compared. HP and MP come from
// faces.attributes under these four numbers, so a test lowers a value there to hurt the player.
// The singleton is given a plain pointer to the fixture's cfg, which TearDown takes back before
// cfg is destroyed.
constexpr int kMaxHp = 8;
constexpr int kHp = 9;
constexpr int kMaxMp = 10;
constexpr int kMp = 11;

AutoGameSetMgr* settings() { return AutoGameSetMgr::getInstance(); }

class ProtectionBindingsNetTest : public testuse::ItemUseNetTest {
 protected:
  void SetUp() override {
    ItemUseNetTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_oldWritable = files->getWritablePath();
    // The writable path is shared by the whole process; it points to a temporary folder before the
    // configuration object is made, and TearDown puts the old one back.
    files->setWritablePath(store.path());
    cfg = std::make_unique<AutoGameCfg>();
    settings()->setCfg(cfg.get());
    settings()->m_mapFunEvent.clear();
    settings()->Reset();
    place(items()->_pocket, 0, 500, kPotion, 20);
    faces.attributes = {{kHp, 100}, {kMaxHp, 100}, {kMp, 100}, {kMaxMp, 100}};
    // Dropped before the registration, so the globals go into a fresh Lua state.
    LuaControl::DestroyInstance();
    RegisterLuaAutoGame();
  }
  void TearDown() override {
    LuaControl::DestroyInstance();
    settings()->m_mapFunEvent.clear();
    settings()->Reset();
    settings()->setCfg(nullptr);
    engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    ItemUseNetTest::TearDown();
  }
  static void lua(const std::string& code) {
    lua_State* L = LuaControl::GetInstance()->GetLuaState();
    ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
  }
  void frameAt(int64_t now) {
    clock.now = now;
    settings()->updateProtect(0.016f);
  }

  TempFolder store;
  std::unique_ptr<AutoGameCfg> cfg;
  std::string m_oldWritable;
};

TEST_F(ProtectionBindingsNetTest, SlotZeroSetFromLuaFiresThePotionBelowItsThreshold) {
  lua("UI_AutoSetBaoHuValueType(1) UI_AutoSetBaoHuItem(0, " + std::to_string(kPotion) +
      ") UI_AutoSetBaoHuValue(0, 50) UI_AutoSetBaoHuStart(0, 1)");
  frameAt(10000);
  EXPECT_TRUE(sent().empty()) << "full HP";
  // With a maximum of 100, 49 is below 50 both as points and as a percentage. The request carries
  // 500, the serial placed in the pocket by SetUp.
  faces.attributes[kHp] = 49;
  frameAt(11000);
  EXPECT_EQ(sent(), std::vector<Bytes>{useRequest(500)});
  lua("UI_AutoSetBaoHuStart(0, 0)");
  // HP is still 49, so only the switch holds the potion back.
  frameAt(20000);
  EXPECT_TRUE(sent().empty()) << "switched off";
}

}  // namespace
