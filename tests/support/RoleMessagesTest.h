// The fixture of the role manager's message tests: the role fixture
// (RoleTest), the test server with the role manager's side (RoleMessages)
// answering for the local player, the client connected to it, the world
// started with the local player, another player and a monster in view,
// and Lua functions that record every call the manager makes into the
// scripts ("RoleHead.*", "TeamHead.*", the stored callbacks and the
// listener of "UPDATE_RIDE_STATE"). The texts of the notices come from a
// real text table.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "Role/Monster.h"
#include "Script/LuaEventManage.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/TableFiles.h"
#include "testserver/RoleMessages.h"

namespace testrole {

using testserver::Bytes;
using testserver::RoleMessages;

class RoleMessagesTest : public RoleTest {
 protected:
  static constexpr uint32_t kLocal = 1;
  static constexpr uint32_t kOther = 2;
  static constexpr uint32_t kMonster = 1000000005;

  void SetUp() override {
    RoleTest::SetUp();
    std::filesystem::create_directories(texts.file("DB"));
    ASSERT_TRUE(testdb::buildFromSql(texts.file("DB/String.db"), build_settings::kDataKey, R"sql(
      CREATE TABLE String(ID INTEGER, str TEXT);
      INSERT INTO String VALUES (2187, 'too many changes'), (2196, 'step ** grade *'),
        (2197, 'mount too high'), (2199, 'busy'), (2200, 'not here'), (2210, 'refused');
    )sql"));
    std::vector<std::string> paths = files()->getSearchPaths();
    paths.push_back(texts.path());
    files()->setSearchPaths(paths);
    world.worldScene = scene();
    side.setPlayer(kLocal);
    ASSERT_TRUE(link.start());
    conn = link.connect();
    ASSERT_NE(conn, nullptr);
    local = startWorld(kLocal, {2400, 1600});
    // The answer to the start's mount data request: the first data.
    ASSERT_TRUE(link.pumpUntil([&] { return local->_bRideInit; }));
    other = setUp(roles->newPlayer(), kOther, {2450, 1600});
    monster = setUp(roles->newMonster(), kMonster, {2350, 1600});
    run(R"lua(
      calls = {}
      local function rec(name)
        return function(...)
          local t = {name}
          for _, v in ipairs({...}) do t[#t + 1] = tostring(v) end
          calls[#calls + 1] = table.concat(t, " ")
        end
      end
      RoleHead = {AddMyBuff = rec("AddMyBuff"), RemoveMyBuff = rec("RemoveMyBuff")}
      TeamHead = {TeamNumberAddBuff = rec("TeamNumberAddBuff"),
                  TeamNumberRemoveBuff = rec("TeamNumberRemoveBuff")}
      OnSelBuff = rec("OnSelBuff")
      OnBattleMode = rec("OnBattleMode")
      OnFashion = rec("OnFashion")
      OnRideState = rec("OnRideState")
    )lua");
    LuaEventManage::getInstance()->Register("RideWindow", "UPDATE_RIDE_STATE", "OnRideState");
    clearNeighbourCalls();
  }

  void TearDown() override {
    LuaEventManage::destroyInstance();
    link.server().stop();
    RoleTest::TearDown();
  }

  // The messages, one frame each, dispatched.
  bool deliver(const std::vector<Bytes>& msgs) { return link.deliver(msgs); }

  // The script calls recorded since the last look.
  std::vector<std::string> luaCalls() {
    std::vector<std::string> out;
    const int n = std::stoi(eval("#calls"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("calls[" + std::to_string(i) + "]"));
    run("calls = {}");
    return out;
  }

  // The neighbour calls noted since the last look whose names begin so.
  static std::vector<std::string> noted(const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& call : neighbourCalls())
      for (const std::string& p : prefixes)
        if (call.rfind(p, 0) == 0) {
          out.push_back(call);
          break;
        }
    clearNeighbourCalls();
    return out;
  }

  // The client's messages of these names as the server received them, once
  // everything sent before has arrived.
  std::vector<Bytes> sent(const std::vector<std::string>& names) {
    const uint32_t marker = message_id_crc(testnet::ServerLink::kMarker);
    const auto markers = [&] {
      const auto r = conn->received();
      return std::count_if(r.begin(), r.end(),
                           [&](const Bytes& b) { return testserver::id_of(b) == marker; });
    };
    const auto before = markers();
    const s_net_cmd m{marker, sizeof(s_net_cmd)};
    link.client().send_net_cmd(&m, NP_NORMAL, false);
    EXPECT_TRUE(testnet::waitFor([&] { return markers() > before; }));
    std::vector<Bytes> out;
    for (const Bytes& b : conn->received())
      for (const std::string& name : names)
        if (testserver::id_of(b) == message_id_crc(name.c_str())) out.push_back(b);
    return out;
  }

  // A network pump, then the role manager and the engine.
  void netFrame(float dt) {
    link.client().step();
    frame(dt);
  }

  TempFolder texts;
  testnet::ServerLink link;
  RoleMessages side{link.server()};
  std::shared_ptr<testserver::Connection> conn;
  LocalPlayer* local = nullptr;
  Player* other = nullptr;
  Monster* monster = nullptr;
};

}  // namespace testrole
