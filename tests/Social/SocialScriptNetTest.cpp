// The friends' word to the scripts, in real Lua over a real connection to
// the test server: the function the scripts name hears the list changes
// and the names (in GBK), and the windows listening to the friends' UI
// events get each call with the arguments of its format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/TextEncoding.h"
#include "GameLogic/NameMgr2.h"
#include "Script/CppLua.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "Social/SocialMgr.h"
#include "support/ExpectedBytes.h"
#include "support/LuaTest.h"
#include "support/ManagerFaces.h"
#include "support/ServerLink.h"

namespace {

constexpr uint32_t kMe = 1;

// Knows one map, 21, with 40 rows, and turns a point into a tile of 48 by 32. Another id gives
// nullopt.
class MapFaces : public testfaces::RecordedFaces {
 public:
  std::optional<MapFacts> mapFacts(unsigned id) const override {
    if (id != 21) return std::nullopt;
    return MapFacts{"原野", 40};
  }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override {
    return CCMapPoint(static_cast<int>(p.x / 48), static_cast<int>(p.y / 32));
  }
};

class SocialScriptNetTest : public LuaTest {
 protected:
  void SetUp() override {
    LuaTest::SetUp();
    CppLua::getInstance();  // before the faces: it registers the real script host
    NameMgr2::getInstance()->clear();
    faces.localId = kMe;
    faces.registerAll();
    // Set after registerAll so that the managers' script calls end in real Lua, where the heard
    // table records them.
    setManagerScriptHost(&cppLuaManagerHost());
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    SocialMgr::getInstance()->Init();
    // Only a name is given here. The Lua function is defined by the chunk below, which must run
    // before the first message is delivered.
    SocialMgr::getInstance()->SetLuaCallFunc("Social.OnEvent");
    // Each noted function adds one line to heard: its label, then its arguments joined by spaces,
    // such as "red 8 1". select('#') counts nil arguments too, so none is lost.
    run(R"lua(
      heard = {}
      local function note(name) return function(...)
        local line = name
        for i = 1, select('#', ...) do line = line .. ' ' .. tostring(select(i, ...)) end
        heard[#heard + 1] = line
      end end
      Social = { OnEvent = note('social') }
      OnRed, OnFoe = note('red'), note('foe')
    )lua");
    LuaEventManage* events = LuaEventManage::getInstance();
    events->Register("MainWindow", "UPDATE_RED_POINT_TIP", "OnRed");
    events->Register("FriendWindow", "GET_ENEMY_POSITION", "OnFoe");
  }
  // The managers and the event table are singletons that outlive a test, so what SetUp registered
  // is taken back here, before the Lua state goes.
  void TearDown() override {
    LuaEventManage::getInstance()->Unregister("MainWindow");
    LuaEventManage::getInstance()->Unregister("FriendWindow");
    SocialMgr::getInstance()->Destroy();
    SocialMgr::getInstance()->SetLuaCallFunc("");
    NameMgr2::getInstance()->clear();
    testfaces::RecordedFaces::unregisterAll();
    link.client().close();
    CppLua::destroyInstance();
    LuaTest::TearDown();
  }
  // Reads the lines in call order and empties the table, so each expectation sees just the calls
  // made since the last one. Lua counts from 1.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#heard"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("heard[" + std::to_string(i) + "]"));
    run("heard = {}");
    return out;
  }

  MapFaces faces;
  testnet::ServerLink link;
};

TEST_F(SocialScriptNetTest, TheScriptsHearTheChangesTheNamesAndTheEvents) {
  Expected friends("NET_SIS_send_friend_list");
  friends.u32(1).u32(9001).u32(0).u8(0).u32(1).u32(30).u32(2).u8(1);
  Expected foe("NET_SIS_add_enemy");
  foe.u32(9002).u32(30).u32(1).u32(1).u8(0);
  Expected names("NET_SIS_role_get_some_name");
  names.u32(0).u32(1).u32(9002).utf16(u"敌人", 32);
  Expected request("NET_CIS_make_friend_request");
  request.u32(9003).utf16(u"Bo", 32);
  // The order matters: the foe comes in without a name, and the names message then supplies it.
  // The friend list adds no line of its own.
  ASSERT_TRUE(link.deliver({friends.done(), foe.done(), names.done(), request.done()}));
  EXPECT_EQ(heard(),
            (std::vector<std::string>{"social UpdateFoe",
                                      "social onGetName 9002 " + UTF8ToGBK("敌人"), "red 8 1"}));
  // Passing true takes the one waiting request off the queue, and the event's last argument falls
  // from 1 to 0.
  SocialMgr::getInstance()->GetAskFiendData(true);
  EXPECT_EQ(heard(), (std::vector<std::string>{"red 8 0"}));
  Expected position("NET_SIS_get_enemy_position");
  const float x = 960, z = 928;
  uint32_t xb, zb;
  // The coordinates travel as floats, so their bits are copied unchanged into the integers that
  // u32 writes.
  std::memcpy(&xb, &x, 4);
  std::memcpy(&zb, &z, 4);
  position.u32(xb).u32(zb).u32(9002).u32(21).u32(0);
  ASSERT_TRUE(link.deliver({position.done()}));
  // Column 960 / 48 = 20. The row is counted from the other edge: 928 / 32 = 29, and 40 - 29 = 11.
  EXPECT_EQ(heard(), (std::vector<std::string>{"foe " + UTF8ToGBK("敌人") + " " +
                                               UTF8ToGBK("原野") + " 20 11"}));
}

}  // namespace
