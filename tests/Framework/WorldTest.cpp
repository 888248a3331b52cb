// The world manager over a real connection: its opening binds the world's
// 58 message names and asks for the rest of the role state, its closing
// unbinds them; the handlers build, move and remove other roles, keep
// attributes in step, run deaths and revives, the map change and the JSON
// documents, in both layouts where twins exist, and call each neighbour
// through its own class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Base/message_id.h"
#include "Effect/CEffectFont.h"
#include "Effect/CEffectManager.h"
#include "Effect/CEffectSkillBuffer.h"
#include "Effect/EffectFontCache.h"
#include "Framework/World.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/TeamMgr.h"
#include "GameUI/GameToucUI.h"
#include "GameUI/PlayerTitleUi.h"
#include "GameUI/RoleHeadBloodUi.h"
#include "GameUI/ToolTip.h"
#include "Map/MapManager.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayerStates.h"
#include "Role/Monster.h"
#include "Script/LuaEventManage.h"
#include "Script/ManagerFaces.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "Utils/UiMgr.h"
#include "Utils/Uitls.h"
#include "ZrExtend/MagicItem.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "support/ExpectedBytes.h"
#include "support/GroundItems.h"
#include "support/ItemCatalogue.h"
#include "support/ManagerEffects.h"
#include "support/NotingScriptHost.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "support/SkillBook.h"
#include "support/SoundEffects.h"
#include "support/TreasureTable.h"
#include "support/WorldNames.h"

// What the world's tests read of the map manager: the server triggers
// waiting for their nodes, on the current map and on the next.
struct MapManagerTestAccess {
  // Both functions return the manager's live map and not a copy, so a reference taken once also
  // shows later additions and deletions.
  static const MapManager::TriggerWaitMap& waiting(MapManager* m) { return m->_mapTriggerWait; }
  static const MapManager::TriggerWaitMap& waitingNew(MapManager* m) {
    return m->_mapTriggerWaitNewMap;
  }
};

namespace {

using testserver::Bytes;

// The local player's role id; the tests give the other roles higher ids, and creatures ids above
// 1000000000.
constexpr uint32_t kLocal = 1;

using world_test::kNames;

// Header-only messages pass the checked view of these three: they say so
// in other ways.
bool acceptsHeaderOnly(const std::string& name) {
  return name == "NET_SIS_remove_remote" || name == "NET_SIS_trigger_unlock" ||
         name == "NET_SIS_json_base_msg";
}

template <class T>
Bytes wire(const char* name, T msg, const Bytes& tail = {}) {
  // The message is taken by value, so the caller's struct stays untouched and can be used again.
  // The size counts the header, the body and the tail together.
  msg.id = message_id_crc(name);
  msg.size = static_cast<uint32_t>(sizeof msg + tail.size());
  Bytes out = testnet::bytesOf(&msg);
  out.resize(sizeof msg);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

// A message whose struct ends in a one-entry tail, with `entries` of them.
template <class T, class E>
Bytes wireTail(const char* name, T msg, const std::vector<E>& entries, size_t head) {
  // head is the offset of the first entry. Where the struct already contains one entry, that is
  // less than the struct's size, and the real entries take its place: three ids behind a head of 8
  // make 8 + 3 x 4 = 20 bytes. head must not exceed the size of the struct, which is copied up to
  // there.
  Bytes out(head + entries.size() * sizeof(E));
  std::memcpy(out.data(), &msg, head);
  if (!entries.empty()) std::memcpy(out.data() + head, entries.data(), entries.size() * sizeof(E));
  const uint32_t id = message_id_crc(name);
  const auto size = static_cast<uint32_t>(out.size());
  // Written after the struct was copied in, since that copy would overwrite both fields with the
  // caller's zeros.
  std::memcpy(out.data(), &id, 4);
  std::memcpy(out.data() + 4, &size, 4);
  return out;
}

// The map is flat: its second coordinate travels in z, and the height y is 0.
void setPos(float (&p)[3], float x, float z) {
  p[0] = x;
  p[1] = 0;
  p[2] = z;
}

// Walk and run share this layout, so the name alone decides which handler gets the message.
Bytes walk(const char* name, uint32_t id, engine::Vec2 src, engine::Vec2 dst, float time,
           float speed) {
  NET_SIS_synchronize_walk m{};
  m.dw_role_id = id;
  setPos(m.srcPos, src.x, src.y);
  setPos(m.dstPos, dst.x, dst.y);
  m.curTime = time;
  m.fXZSpeed = speed;
  return wire(name, m);
}

// Whether the calls hold the expected ones in this order, others between.
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
  // The search goes on behind the last match, so a call expected twice must have been made twice.
  // A, C is found in A, B, C; C, A is not.
  auto at = calls.begin();
  for (const std::string& e : expected) {
    at = std::find(at, calls.end(), e);
    if (at == calls.end()) return false;
    ++at;
  }
  return true;
}

// Each test starts with a world opened on a live connection to a test server. Messages go out from
// the server and reach the handlers through the client's own dispatch, and what the world sends is
// read back on the server's side.
class WorldTest : public testrole::RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    // A factor in the conversion of wire speeds: 20000 becomes 20000 x 100 / 10000 = 200. It is
    // static, so TearDown puts it back to 0.
    Role::gRoleBaseSpeed = 100;
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    local = startWorld(kLocal, at);
    // Stands in for the script's revive question: each opening adds the killer's name it was given
    // to Asks, which asks() reads.
    run("Asks = {} RelifeAskBox = {OpenAsk = function(s) Asks[#Asks + 1] = s end}");
    // What building the player and connecting recorded is dropped, so that the sequence starts
    // with open().
    clearNeighbourCalls();
    effects.clear();
    // The money labels' reset shows the inventory's part of the opening.
    setManagerScriptHost(&m_noting);
    world()->open();
    // The noting host serves for the opening; after it, script calls go to the Lua host again.
    setManagerScriptHost(&cppLuaManagerHost());
    ASSERT_TRUE(link.sync());
  }
  void TearDown() override {
    // Several tests close the world themselves. The world also outlives the test, so a map change
    // left half done is reset by hand.
    if (world()->isOpen()) world()->close(false);
    world()->_gotoNewMap = false;
    link.server().stop();
    Role::gRoleBaseSpeed = 0;
    RoleTest::TearDown();
  }

  static World* world() { return World::getInstance(); }
  // All messages go out as one block, in the given order, so they also reach the handlers in that
  // order and a later one can build on an earlier one.
  bool deliver(const std::vector<Bytes>& messages) {
    return link.deliver({testserver::concat(messages)});
  }
  // The client's messages of one name as the server received them, once
  // everything sent before has arrived.
  std::vector<Bytes> received(const char* name) {
    // A marker is sent last; once the server has one more of it than before, everything sent
    // earlier on the ordered connection has arrived. Markers are counted because earlier calls
    // leave theirs in the log. The log is not emptied here, so the result reaches back to the
    // start of the connection and includes what the opening sent.
    const uint32_t marker = message_id_crc(testnet::ServerLink::kMarker);
    const s_net_cmd m{marker, sizeof(s_net_cmd)};
    const auto markers = [&] {
      const auto r = link.conn().received();
      return std::count_if(r.begin(), r.end(),
                           [&](const Bytes& b) { return testserver::id_of(b) == marker; });
    };
    const auto before = markers();
    link.client().send_net_cmd(&m, NP_NORMAL, false);
    testnet::waitFor([&] { return markers() > before; });
    std::vector<Bytes> out;
    for (const Bytes& b : link.conn().received())
      if (testserver::id_of(b) == message_id_crc(name)) out.push_back(b);
    return out;
  }
  static size_t countOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
  }
  std::vector<std::string> asks() {
    // Reads the table through Lua expressions returned as text; Lua indexes start at 1. An entry
    // is empty where the question was opened without a name.
    std::vector<std::string> out;
    const int n = std::stoi(eval("#Asks"));
    for (int i = 1; i <= n; ++i) out.push_back(eval("Asks[" + std::to_string(i) + "]"));
    return out;
  }

  // The opening's notes; of the script host's, only the money labels' reset.
  // The notes and effects, with the inventory's script calls only as the
  // money labels' reset.
  static std::vector<std::string> openingCalls(const std::vector<std::string>& sequence) {
    // rfind with position 0 tests for a prefix: calls of the script host are left out, apart from
    // the label reset, and the rest keep their order.
    std::vector<std::string> out;
    for (const std::string& call : sequence)
      if (call.rfind("ManagerScriptHost::", 0) != 0 || call == "ManagerScriptHost::initBingLabel")
        out.push_back(call);
    return out;
  }

  const engine::Vec2 at{2400, 1600};
  testnet::ServerLink link;
  LocalPlayer* local = nullptr;
  // The managers are observed by what their start and end bring about, such as handlers being
  // bound, and not just by calls they report. The recorder is built with the fixture and cleared
  // in SetUp right before the opening.
  testeffects::ManagerEffects effects{[] {
    // Effects that turn true between two binding changes are entered in
    // the order listed.
    std::vector<testeffects::Effect> all = testeffects::consignBindings();
    all.push_back(testeffects::settingsLoaded(kLocal));
    all.push_back(testeffects::settingsReset("AutoGameSetMgr::Destroy"));
    for (auto* part : {testeffects::skillBindings,      testeffects::guildBindings,
                       testeffects::socialBindings,     testeffects::teamBindings,
                       testeffects::inventoryBindings,  testeffects::tradeBindings,
                       testeffects::groundItemBindings, testeffects::titleBindings,
                       testeffects::mallBindings,       testeffects::inspectBindings,
                       testeffects::autoActionBindings, testeffects::stallBindings,
                       testeffects::forgingBindings,    testeffects::shopBindings,
                       testeffects::mailBindings,       testeffects::questBindings,
                       testeffects::instanceBindings,   testeffects::growthBindings,
                       testeffects::chatBindings,       testeffects::hearSayBindings,
                       testeffects::secretBindings})
      for (testeffects::Effect& e : part()) all.push_back(std::move(e));
    return all;
  }()};
  NotingScriptHost m_noting;
};

// --- Life cycle ---

TEST_F(WorldTest, OpenBindsEveryNameAndCloseUnbindsThem) {
  // A message of the header alone is too short for a checked handler, which answers with one log
  // line holding the message's name. The number of these lines is therefore the number of handlers
  // bound to the name, and no valid body has to be made up for any of them.
  std::vector<Bytes> shorts;
  for (const char* name : kNames) shorts.push_back(testserver::message(name));
  {
    android::LogCapture log;
    ASSERT_TRUE(deliver(shorts));
    for (const char* name : kNames) {
      if (acceptsHeaderOnly(name)) continue;
      // A death reaches the world and the automatic action; a level and a
      // single value the world and the team; a map change the world and
      // the instances.
      const std::string_view n = name;
      const size_t handlers = n == "NET_SIS_role_dead" || n == "NET_SIS_change_role_level" ||
                                      n == "NET_SIS_single_remote_att_change" ||
                                      n == "NET_SIS_goto_new_map"
                                  ? 2
                                  : 1;
      EXPECT_EQ(log.count(std::string(name) + ": "), handlers) << name << " is bound";
    }
    // Two of the three exceptions are seen by other lines: the unlock logs its own, and a JSON
    // message without text is a parse error.
    EXPECT_TRUE(log.contains("onTriggerUnLock"));
    EXPECT_TRUE(log.contains("json error"));
  }
  world()->close(false);
  // A new capture, so that lines from the first delivery are not counted; the same messages must
  // now produce none.
  android::LogCapture log;
  ASSERT_TRUE(deliver(shorts));
  for (const char* name : kNames)
    EXPECT_EQ(log.count(std::string(name) + ": "), 0u) << name << " is unbound";
  EXPECT_FALSE(log.contains("onTriggerUnLock"));
  EXPECT_FALSE(log.contains("json error"));
}

TEST_F(WorldTest, OpenStartsTheManagersInOrderAndAsksForTheRoleState) {
  const std::vector<std::string> init = {
      // (the rewards' init shows on the wire, first of all)
      "AutoGameSetMgr::Init", "SkillManager::init", "GuildMgr::init", "SocialMgr::Init",
      "MasterPrenticeMgr::Init", "TeamMgr::Init", "PackageManager::init", "GroundItemManager::init",
      "ChatMgr::Init", "HearSayMgr::Init", "ExchangeBusinessMgr::Init", "RemoteRoleStateMgr::init",
      "AutoActionMgr::Init", "StallMgr::Init", "ExchangeMgr::Init", "ShopMgr::init",
      "EmailMgr::Init", "TaskManager::Init", "InstanceMgr::Init", "SecretMgr::Init",
      "ConsignManager::Init",
      // (the goods names' Init does nothing)
      "TitleMgr::Init", "MallMgr::Init", "ExternMgr::Init",
      // (the castle data request shows on the wire; the rewards'
      // server-activity notice does nothing)
      "ManagerScriptHost::initBingLabel"};
  // The whole sequence is compared, so a manager that is added, dropped or moved in the opening
  // must be changed in the list above too.
  EXPECT_EQ(openingCalls(effects.sequence()), init);
  EXPECT_GE(EffectFontCache::getInstance()->freeLabels().size(), size_t{EffectFontCache::kLabels})
      << "the floating labels";

  world()->close(false);
  // A notice showing while the window changed is centred anew as the world opens.
  engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
  const engine::Size frame = view->getFrameSize();
  ToolTip::getInstance()->push("centred", 2);
  // The window is changed after the notice was placed; half of 1280 x 720 is the (640, 360)
  // expected once the world has opened again.
  view->setFrameSize(1280, 720);
  world()->open();
  EXPECT_EQ(ToolTip::getInstance()->getNode()->getPosition(), engine::Vec2(640, 360));
  ToolTip::getInstance()->hide();
  view->setFrameSize(frame.width, frame.height);
  const auto requests = received("NET_SIC_get_role_init_state");
  // The types in the order they are sent. SetUp's opening and the one above each send the nine, so
  // i % 9 checks the second round against the same list.
  const uint32_t types[] = {5, 6, 4, 10, 13, 9, 2, 7, 1};
  ASSERT_EQ(requests.size(), 18u) << "nine requests on each visit";
  for (size_t i = 0; i < requests.size(); ++i) {
    const Bytes& m = requests[i];
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(testnet::u32At(m, 4), 12u);
    EXPECT_EQ(testnet::u32At(m, 8), types[i % 9]) << i;
  }
  const auto done = received("NET_SIC_load_complete");
  ASSERT_EQ(done.size(), 2u) << "a load report on each visit";
  EXPECT_EQ(done[0], (testserver::message("NET_SIC_load_complete")));
  const auto castle = received("NET_SIC_get_Castle_data");
  ASSERT_EQ(castle.size(), 2u) << "the castle data asked on each visit";
  EXPECT_EQ(castle[0], (testserver::message("NET_SIC_get_Castle_data")));
  // From here the order across message names matters, so the complete log is searched. With
  // reverse iterators a smaller distance from rbegin() means a later message.
  const auto order = link.conn().received();
  const auto last = std::find_if(order.rbegin(), order.rend(), [](const Bytes& b) {
    return testserver::id_of(b) == message_id_crc("NET_SIC_get_role_init_state");
  });
  const auto report = std::find_if(order.rbegin(), order.rend(), [](const Bytes& b) {
    return testserver::id_of(b) == message_id_crc("NET_SIC_load_complete");
  });
  EXPECT_LT(report - order.rbegin(), last - order.rbegin()) << "the report comes last";
  // The rewards' init asks for the lists on each visit, before the role state.
  const auto rewards = received("NET_SIC_get_reward_data");
  ASSERT_EQ(rewards.size(), 2u) << "a list request on each visit";
  EXPECT_EQ(rewards[0], (testserver::message("NET_SIC_get_reward_data")));
  // Searches forwards for the first message of a name. Both results point into the same vector, so
  // comparing the iterators compares the order of arrival.
  const auto firstOf = [&](const char* name) {
    return std::find_if(order.begin(), order.end(), [&](const Bytes& b) {
      return testserver::id_of(b) == message_id_crc(name);
    });
  };
  EXPECT_LT(firstOf("NET_SIC_get_reward_data"), firstOf("NET_SIC_get_role_init_state"));
}

// The rewards' handlers are bound once for the process: a close leaves
// them, and a second opening binds no second copy.
TEST_F(WorldTest, TheRewardHandlersStayBoundAfterAClose) {
  const size_t bound = link.client().handler_count("NET_SIS_get_server_acitvity");
  ASSERT_EQ(bound, 2u) << "the day's handler and the values' handler";
  world()->close(false);
  EXPECT_EQ(link.client().handler_count("NET_SIS_get_server_acitvity"), bound);
  Bytes body(32, 0);  // day 6, the seven values 0
  body[0] = 6;
  // Delivered while the world is closed, so the day read below has to come from a handler that
  // outlived the close.
  ASSERT_TRUE(deliver({testserver::message(message_id_crc("NET_SIS_get_server_acitvity"), body)}));
  EXPECT_EQ(world()->m_serveractivityday, 6) << "handled outside the world";
  world()->open();
  // Binding again on the second opening would raise the count, and each further copy would handle
  // the same message once more.
  EXPECT_EQ(link.client().handler_count("NET_SIS_get_server_acitvity"), bound);
  EXPECT_EQ(link.client().handler_count("NET_SIS_new_role_gift"), 1u);
}

TEST_F(WorldTest, CloseTearsDownInOrderAndASecondVisitHandlesEachMessageOnce) {
  // Set before the close, so that the check behind it can tell a kept flag from a cleared one.
  world()->set64BitServer(true);
  clearNeighbourCalls();
  AutoGameSetMgr::getInstance()->m_iPlayerMode = 0;
  // The close is read on the bindings; the effects are listed in the order
  // of the close.
  testeffects::ManagerEffects closing{[] {
    std::vector<testeffects::Effect> all;
    for (auto* part : {testeffects::inventoryBindings,  testeffects::skillBindings,
                       testeffects::mallBindings,       testeffects::inspectBindings,
                       testeffects::socialBindings,     testeffects::teamBindings,
                       testeffects::autoActionBindings, testeffects::tradeBindings,
                       testeffects::groundItemBindings, testeffects::guildBindings,
                       testeffects::stallBindings,      testeffects::forgingBindings,
                       testeffects::shopBindings,       testeffects::mailBindings,
                       testeffects::questBindings,      testeffects::instanceBindings,
                       testeffects::consignBindings,    testeffects::chatBindings,
                       testeffects::hearSayBindings,    testeffects::secretBindings})
      for (testeffects::Effect& e : part()) all.push_back(std::move(e));
    all.push_back(testeffects::settingsReset("AutoGameSetMgr::Destroy"));
    for (auto* part : {testeffects::titleBindings, testeffects::growthBindings})
      for (testeffects::Effect& e : part()) all.push_back(std::move(e));
    return all;
  }()};
  world()->close(false);
  // The animation registry's clearAll, between the two, does nothing.
  const std::vector<std::string> destroy = {
      "PackageManager::destroy",    "SkillManager::destroy",
      "MallMgr::Destroy",           "RemoteRoleStateMgr::Destroy",
      "SocialMgr::Destroy",         "TeamMgr::Destroy",
      "AutoActionMgr::Destroy",     "ChatMgr::Destroy",
      "HearSayMgr::Destroy",        "ExchangeBusinessMgr::Destroy",
      "GroundItemManager::destroy", "GuildMgr::destroy",
      "StallMgr::Destroy",          "ExchangeMgr::Destroy",
      "ShopMgr::destroy",           "EmailMgr::Destroy",
      "TaskManager::Destroy",       "InstanceMgr::Destroy",
      "SecretMgr::Destroy",         "ConsignManager::Destroy",
      "AutoGameSetMgr::Destroy",    "TitleMgr::Destroy",
      "ExternMgr::Destroy"};
  // The master's close comes right after the friends'.
  std::vector<std::string> closed = destroy;
  closed.insert(std::find(closed.begin(), closed.end(), "SocialMgr::Destroy") + 1,
                "MasterPrenticeMgr::Destroy");
  auto calls = closing.sequence();
  EXPECT_EQ(calls, closed) << "the goods names stay; the map's close follows";
  EXPECT_EQ(world()->getCompleteOneByOne(), 1);
  EXPECT_TRUE(world()->get64BitServer()) << "the flag survives the close";

  // A second visit on the same connection. A handler left over from the first would answer the
  // next message too, and two claims would be sent.
  local = startWorld(kLocal, at);
  world()->open();
  EXPECT_TRUE(world()->get64BitServer());
  NET_SIS_leave_exp_clueon clue{};
  clue.nExp = 50;
  clue.dw_logout_time = 0x12345;
  ASSERT_TRUE(deliver({wire("NET_SIS_leave_exp_clueon", clue)}));
  const auto sent = received("NET_SIC_pickup_leave_exp");
  ASSERT_EQ(sent.size(), 1u) << "one claim: the handler is bound once";
  // The claim is the 8-byte header, a 1 at offset 8 and the time at offsets 10 and 11, low byte
  // first: 0x12345 keeps its low 16 bits, 0x2345, sent as 45 23.
  ASSERT_EQ(sent[0].size(), 12u);
  EXPECT_EQ(sent[0][8], 1);
  EXPECT_EQ(sent[0][10], 0x45) << "the logout time cut to 16 bits";
  EXPECT_EQ(sent[0][11], 0x23);
  EXPECT_EQ(local->_LeaveExp, 50);
  EXPECT_EQ(local->_LeaveTime, 0x12345) << "kept whole";
  // The server's answer is what clears the claim; sending the request left both values in place.
  NET_SIS_pickup_leave_exp taken{};
  ASSERT_TRUE(deliver({wire("NET_SIS_pickup_leave_exp", taken)}));
  EXPECT_EQ(local->_LeaveExp, 0) << "claimed";
  EXPECT_EQ(local->_LeaveTime, 0);
  world()->set64BitServer(false);
}

// --- Remote roles ---

TEST_F(WorldTest, UnknownMovesLeavePlaceholdersAndOneBatchedRequest) {
  const engine::Vec2 a = at + engine::Vec2(-96, 0);
  const engine::Vec2 b = at + engine::Vec2(96, 0);
  // The three ids are unknown, so each move makes a placeholder. The run at speed 96 for 0.5
  // seconds has covered 48 of the 192 units from a, while the walks are set straight to their
  // destination.
  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 20, a, b, 0.5f, 96),
                       walk("NET_SIS_synchronize_run", 21, a, b, 0.5f, 96),
                       walk("NET_SIS_synchronize_walk", 22, a, a, 0.5f, 96)}));
  ASSERT_NE(roles->findProxy(20), nullptr);
  EXPECT_EQ(roles->findProxy(20)->getPosition(), b) << "a walk puts it at its end";
  EXPECT_EQ(roles->findProxy(21)->getPosition(), a + engine::Vec2(48, 0))
      << "a run leaves it part-way";
  EXPECT_EQ(roles->findProxy(22)->getPosition(), a) << "a walk onto its own start";
  // The request is looked for after a frame, not after each message, which is how one request can
  // cover all three ids.
  frame(0.1f);
  const auto sent = received("NET_SIC_get_remote_role_state");
  ASSERT_EQ(sent.size(), 1u) << "one request for the three";
  std::vector<uint32_t> ids;
  // The three ids fill the last 12 bytes of the request. They are sorted because their order in it
  // is not part of the rule.
  for (size_t off = sent[0].size() - 12; off < sent[0].size(); off += 4)
    ids.push_back(testnet::u32At(sent[0], off));
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<uint32_t>{20, 21, 22}));
}

TEST_F(WorldTest, WireFloatsBecomeIntegersSafely) {
  struct Case {
    float speed;
    int64_t expected;
  };
  // Converting a NaN or a float outside the integer's range is undefined in C++, so the results
  // are fixed here: NaN gives 0, a value too large or too small gives the nearest limit, and 96.9
  // loses its fraction.
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
                        {1e30f, std::numeric_limits<int32_t>::max()},
                        {-1e30f, std::numeric_limits<int32_t>::min()},
                        {96.9f, 96}};
  uint32_t id = 30;
  for (const Case& c : cases) {
    ++id;
    // Two moves for each id: the first makes the placeholder, the second reaches a role already
    // known and carries the speed under test.
    ASSERT_TRUE(deliver(
        {walk("NET_SIS_synchronize_walk", id, at, at + engine::Vec2(48, 0), 0.25f, 96),
         walk("NET_SIS_synchronize_walk", id, at, at + engine::Vec2(96, 0), 0.25f, c.speed)}));
    Role* role = roles->findProxy(id);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->getAttribute(ERA_Speed), c.expected) << c.speed;
    EXPECT_TRUE(std::isfinite(role->getPosition().x));
  }
  // An unknown id with no usable speed: a walk's placeholder goes to the destination and needs
  // none.
  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 40, at, at + engine::Vec2(96, 0), 0.5f,
                            std::numeric_limits<float>::quiet_NaN())}));
  ASSERT_NE(roles->findProxy(40), nullptr);
  EXPECT_EQ(roles->findProxy(40)->getPosition(), at + engine::Vec2(96, 0));
}

RemoteRoleStateView playerState(uint32_t id, engine::Vec2 p, int32_t buffs) {
  RemoteRoleStateView m{};
  m.RoleData.dwID = id;
  m.RoleData.nLevel = 12;
  setPos(m.RoleData.fPos, p.x, p.y);
  setPos(m.RoleData.fFaceTo, 0, 1);
  // Two flags in one word: bit 34 comes out as a ride state of 1, while 0x400 keeps its bit value
  // and comes out as a stall state of 1024.
  m.RoleData.n64RoleState = (int64_t{1} << 34) | 0x400;
  m.RoleData.nAtt[ERA_Speed_XZ] = 20000;
  m.RoleData.nAtt[ERA_HP] = 77;
  m.RoleData.eClassType = 2;
  // The announced number, chosen apart from the entries that really follow, so that a test can
  // make the two disagree.
  m.RoleData.nBuffNum = buffs;
  m.RoleData.dwRedZuiFlag = 1;
  return m;
}

TEST_F(WorldTest, AStateReplacesThePlaceholderWithBoundedBuffs) {
  struct Case {
    const char* label;
    int32_t announced;
    std::vector<uint32_t> expected;
  };
  // Two entries follow in each case. The number used is the announced one held between 0 and what
  // the message has room for: -5 gives none, 9 gives 2 and 1 gives 1.
  const Case cases[] = {{"as announced", 2, {900, 901}},
                        {"negative", -5, {}},
                        {"more than it holds", 9, {900, 901}},
                        {"fewer", 1, {900}}};
  uint32_t id = 50;
  for (const Case& c : cases) {
    ++id;
    const engine::Vec2 p = at + engine::Vec2(48, 32);
    ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", id, at, at, 0, 96)}));
    ASSERT_NE(roles->findProxy(id), nullptr);
    const std::vector<tagBuffMsgInfo> buffs = {{900, 1, 2, 0}, {901, 1, 2, 0}};
    // Here the entries start behind the complete struct, so head is its full size.
    ASSERT_TRUE(deliver({wireTail("NET_SIS_get_remote_role_state", playerState(id, p, c.announced),
                                  buffs, sizeof(NET_SIS_get_remote_role_state))}));
    Role* role = roles->findRoleOny(id);
    ASSERT_NE(role, nullptr) << c.label;
    EXPECT_TRUE(role->IsPlayer());
    EXPECT_EQ(roles->findProxy(id), nullptr) << "the placeholder went";
    EXPECT_EQ(role->getPosition(), p);
    EXPECT_EQ(role->getAttribute(ERA_HP), 77);
    EXPECT_EQ(role->getAttribute(ERA_Speed), 200) << "20000 x 100 / 10000";
    EXPECT_EQ(role->getAttribute(ERA_RideState), 1);
    EXPECT_EQ(role->getAttribute(ERA_Stall), 1024);
    EXPECT_EQ(role->_level, 12);
    std::vector<uint32_t> listed;
    if (const std::vector<BufferData>* list = TeamMgr::getInstance()->GetBuffData(id))
      for (const BufferData& b : *list) listed.push_back(static_cast<uint32_t>(b.iBuffID));
    EXPECT_EQ(listed, c.expected) << c.label;
  }
}

TEST_F(WorldTest, PractisingStatesInBothLayoutsAndTheLocalIdIgnored) {
  NET_SIS_get_remote_role_state_pricitce plain{};
  plain.RoleData.dwID = 60;
  setPos(plain.RoleData.fPos, 2500.7f, 1700.2f);
  // The two flags must arrive in separate attributes, each with its bit value kept. The position
  // 2500.7 set above loses its fraction on the way to its attribute.
  plain.RoleData.n64RoleState = 0x80000 | 0x8000000;
  NET_SIS_get_remote_role_state_pricitce_ex wide{};
  wide.RoleData.dwID = 61;
  setPos(wide.RoleData.fPos, 2450, 1650);
  // Needs more than 32 bits, so a handler that read or stored it in 32 would lose the upper part
  // and leave 9.
  wide.RoleData.nAtt[ERA_HP] = (int64_t{1} << 40) + 9;
  wide.RoleData.nAtt[ERA_Speed_XZ] = 30000;
  // The same state under the local id must be dropped: replacing the local player would leave
  // local pointing at another role than the one in the list.
  NET_SIS_get_remote_role_state_pricitce_ex self = wide;
  self.RoleData.dwID = kLocal;
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_role_state_pricitce", plain),
                       wire("NET_SIS_get_remote_role_state_pricitce_ex", wide),
                       wire("NET_SIS_get_remote_role_state_pricitce_ex", self)}));
  Role* a = roles->findRoleOny(60);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getAttribute(ERA_Kongfu), 0x80000);
  EXPECT_EQ(a->getAttribute(ERA_Collect), 0x8000000);
  EXPECT_EQ(a->getAttribute(ERA_POSX), 2500);
  Role* b = roles->findRoleOny(61);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getAttribute(ERA_HP), (int64_t{1} << 40) + 9) << "a remote role keeps 64 bits";
  EXPECT_EQ(b->getAttribute(ERA_Speed), 300);
  EXPECT_EQ(roles->findRoleOny(kLocal), local) << "the local player is not replaced";
}

TEST_F(WorldTest, CreaturesByKindAndAnUpdateOfAKnownOne) {
  // Kind 1 makes a monster and kind 3 an NPC; kind 2 is checked for existence alone, and 7 is a
  // value the handler does not know.
  auto creature = [&](uint32_t id, int kind, int level) {
    NET_SIS_get_remote_creature_state m{};
    m.RoleData.dwID = id;
    m.RoleData.dw_data_id = 1234;
    m.RoleData.nLevel = level;
    m.RoleData.eCreType = kind;
    setPos(m.RoleData.fPos, at.x + 48, at.y);
    m.RoleData.nBuffNum = 0;
    return wire("NET_SIS_get_remote_creature_state", m);
  };
  ASSERT_TRUE(deliver({creature(1000000101, 1, 3), creature(1000000102, 2, 3),
                       creature(1000000103, 3, 3), creature(1000000104, 7, 3)}));
  ASSERT_NE(roles->findRoleOny(1000000101), nullptr);
  EXPECT_TRUE(roles->findRoleOny(1000000101)->IsMonster());
  ASSERT_NE(roles->findRoleOny(1000000102), nullptr);
  ASSERT_NE(roles->findRoleOny(1000000103), nullptr);
  EXPECT_TRUE(roles->findRoleOny(1000000103)->isNPC());
  EXPECT_EQ(roles->findRoleOny(1000000104), nullptr) << "an unknown kind makes nothing";
  Role* monster = roles->findRoleOny(1000000101);
  // The same id again, with level 9 instead of 3: the role object must stay the same one, since a
  // pointer taken earlier, as here, has to remain valid.
  ASSERT_TRUE(deliver({creature(1000000101, 1, 9)}));
  EXPECT_EQ(roles->findRoleOny(1000000101), monster) << "updated in place";
  EXPECT_EQ(monster->_level, 9);
}

TEST_F(WorldTest, RemovalsByTheMessageSize) {
  for (uint32_t id = 70; id < 74; ++id)
    ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", id, at, at, 0, 96)}));
  NET_SIS_remove_remote head{};
  const std::vector<uint32_t> ids = {70, 71, 72};
  // The number of ids follows from the size of the message: (20 - 8) / 4 = 3. Role 73, not listed,
  // shows that nothing more is removed.
  ASSERT_TRUE(deliver({wireTail("NET_SIS_remove_remote", head, ids, 8)}));
  for (uint32_t id : ids) EXPECT_EQ(roles->findRole(id, false, true), nullptr) << id;
  EXPECT_NE(roles->findProxy(73), nullptr);
}

TEST_F(WorldTest, ARefusedStepPutsThePlayerBackOnlyWithTheBlockTest) {
  MapManager* maps = MapManager::getInstance();
  NET_SIS_move_failed refused{};
  setPos(refused.curPos, 2448.5f, 1648);
  local->initFsm();
  // false comes first, because the round with the block test moves the player and the other
  // expects him still at his starting point. Each round begins sitting, so that a change to
  // standing can be seen.
  for (const bool blockTest : {false, true}) {
    maps->setTestBlock(blockTest);
    local->getStateMachine()->SetCurrentState(LocalPlayerStateSit::getInstance());
    ASSERT_TRUE(deliver({wire("NET_SIS_move_failed", refused)}));
    EXPECT_EQ(local->getPosition(), blockTest ? engine::Vec2(2448.5f, 1648) : at) << blockTest;
    EXPECT_EQ(local->getStateMachine()->isInState(LocalPlayerStateStand::getInstance()), blockTest);
  }
}

TEST_F(WorldTest, TheEndOfACollisionFreesTheChargeLock) {
  local->_bRampageLock = true;
  // 77 is neither the local player nor a role in view; the lock opens all the same.
  NET_SIS_Collide_End end{};
  end.roleID = 77;
  ASSERT_TRUE(deliver({wire("NET_SIS_Collide_End", end)}));
  EXPECT_FALSE(local->_bRampageLock) << "whoever the message names";
}

// --- Attributes ---

TEST_F(WorldTest, LocalAttributesInBothLayouts) {
  NET_SIS_single_role_att_change_ex hp{};
  hp.eType = ERA_HP;
  hp.nValue = (int64_t{1} << 32) + 5;
  NET_SIS_single_role_att_change mount{};
  // The same value of 10 ends differently by message: a single change divides by 1000 and gives 1,
  // a change among several divides by 10000 and gives 0 after integer division. The two divisors
  // are not interchangeable.
  mount.eType = ERA_Speed_Mount;
  mount.nValue = 10;
  ASSERT_TRUE(deliver({wire("NET_SIS_single_role_att_change_ex", hp),
                       wire("NET_SIS_single_role_att_change", mount)}));
  EXPECT_EQ(local->getAttribute(ERA_HP), 5) << "the local player keeps 32 bits";
  EXPECT_EQ(local->getAttribute(ERA_RideSpeed), 1) << "10 x 100 / 1000";

  NET_SIS_mutiple_role_att_change multi{};
  multi.n_num = 1000;  // more than it holds: the two that follow
  const std::vector<tagRoleAttValue> values = {{ERA_Speed_Mount, 10}, {ERA_MP, 33}};
  ASSERT_TRUE(deliver({wireTail("NET_SIS_mutiple_role_att_change", multi, values, 14)}));
  EXPECT_EQ(local->getAttribute(ERA_RideSpeed), 0) << "10 x 100 / 10000";
  EXPECT_EQ(local->getAttribute(ERA_MP), 33);
}

TEST_F(WorldTest, KnowledgeRisingPostsALineAndFallingNone) {
  // The values run 10, 10, 7, 10: the same value and a fall post nothing. The last rise is
  // measured from 7, the value just stored, so reaching the old 10 again does post a line.
  local->setAttribute(ERA_Knowledge, 10);
  NET_SIS_single_role_att_change k{};
  k.eType = ERA_Knowledge;
  k.nValue = 10;
  ChatMgr* chat = ChatMgr::getInstance();
  const size_t before = chat->m_shownTotal;
  ASSERT_TRUE(deliver({wire("NET_SIS_single_role_att_change", k)}));
  k.nValue = 7;
  ASSERT_TRUE(deliver({wire("NET_SIS_single_role_att_change", k)}));
  EXPECT_EQ(chat->m_shownTotal, before);
  k.nValue = 10;
  ASSERT_TRUE(deliver({wire("NET_SIS_single_role_att_change", k)}));
  ASSERT_EQ(chat->m_shownTotal, before + 1);
  EXPECT_EQ(chat->m_shown.back().send_channel, ESCC_System);
  EXPECT_EQ(chat->m_shown.back().chat_text, "");
  EXPECT_EQ(local->getAttribute(ERA_Knowledge), 10);
}

TEST_F(WorldTest, ChangesCollectedFromTheExtremesOfAnIntKeepTheirSum) {
  // Found by fuzz_world: the change and its running sum overflowed an int.
  const int64_t first = local->getAttribute(ERA_MaxHP);
  // Changes collected earlier would be added to the sum, so the collection starts empty.
  local->ChangeArributeData.clear();
  NET_SIS_single_role_att_change hp{};
  hp.eType = ERA_MaxHP;
  std::vector<Bytes> swings;
  // Each swing from the highest int to the lowest is a change of -(2^32 - 1), too large for 32
  // bits. The swings back and forth cancel in the sum, which leaves the last value minus the
  // first.
  for (int i = 0; i < 3; ++i) {
    hp.nValue = std::numeric_limits<int32_t>::max();
    swings.push_back(wire("NET_SIS_single_role_att_change", hp));
    hp.nValue = std::numeric_limits<int32_t>::min();
    swings.push_back(wire("NET_SIS_single_role_att_change", hp));
  }
  ASSERT_TRUE(deliver(swings));
  EXPECT_EQ(local->getAttribute(ERA_MaxHP), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(local->ChangeArributeData[ERA_MaxHP], std::numeric_limits<int32_t>::min() - first);
}

TEST_F(WorldTest, SpeedsGoToTheLocalPlayerWhateverTheId) {
  NET_SIS_move_speed_change m{};
  m.dw_role_id = 999;
  // A value just under a whole number becomes that number, where plain truncation would give 119.
  // NaN becomes 0 and 1e30 the largest int, as an unguarded conversion would be undefined.
  m.m_walk_speed = 119.9995f;
  m.m_run_speed = std::numeric_limits<float>::quiet_NaN();
  m.m_ride_walk_speed = 1e30f;
  m.m_ride_run_speed = 5;
  ASSERT_TRUE(deliver({wire("NET_SIS_move_speed_change", m)}));
  EXPECT_EQ(local->_nRoleBaseSpeed, 120);
  EXPECT_EQ(local->_nRoleRunBaseSpeed, 0);
  EXPECT_EQ(local->_nRoleRiderSpeed, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(local->_nRoleRiderRunSpeed, 5);
  NET_SIS_move_speed_change_ex e{};
  // Neither 999 nor 0 is the local id, and both messages still change the local player.
  e.dw_role_id = 0;
  e.m_walk_speed = 7.9995;
  e.m_run_speed = 8;
  ASSERT_TRUE(deliver({wire("NET_SIS_move_speed_change_ex", e)}));
  EXPECT_EQ(local->_nRoleBaseSpeed, 8);
  EXPECT_EQ(local->_nRoleRunBaseSpeed, 8);
}

// --- Death and revive ---

TEST_F(WorldTest, DeathWaitsForTheKillersNameAndReviveFailsWithAReason) {
  NET_SIS_role_dead dead{};
  dead.dw_role_id = kLocal;
  // The killer is not in view, so his name is not at hand; the question opens at once with an
  // empty name and again when the name for this id arrives.
  dead.dwSrcRoleID = 4242;
  dead.bHitFly = -1;
  ASSERT_TRUE(deliver({wire("NET_SIS_role_dead", dead)}));
  EXPECT_EQ(local->getAttribute(ERA_DEAD), 1);
  EXPECT_EQ(asks(), std::vector<std::string>{""}) << "the question opens without the name";
  NameMgr2::getInstance()->_sigGetName.emit(4243, std::string("other"));
  EXPECT_EQ(asks().size(), 1u) << "another id's name reopens nothing";
  NameMgr2::getInstance()->_sigGetName.emit(4242, std::string("killer"));
  EXPECT_EQ(asks(), (std::vector<std::string>{"", "killer"}));

  // This id says that there is no killer: the question opens a third time, and no name is waited
  // for, not even one reported under the same number.
  dead.dwSrcRoleID = 0xFFFFFFFF;
  ASSERT_TRUE(deliver({wire("NET_SIS_role_dead", dead)}));
  EXPECT_EQ(asks().size(), 3u);
  NameMgr2::getInstance()->_sigGetName.emit(0xFFFFFFFF, std::string("none"));
  EXPECT_EQ(asks().size(), 3u) << "nothing waits";

  NET_SIS_role_revive revive{};
  revive.dw_role_id = kLocal;
  // Three failure codes, each of which opens the question again, so the count goes from 3 to 6
  // while the player stays dead. Code 0 is success.
  for (uint32_t code : {56u, 59u, 57u}) {
    revive.dw_error_code = code;
    ASSERT_TRUE(deliver({wire("NET_SIS_role_revive", revive)}));
  }
  EXPECT_EQ(asks().size(), 6u) << "each failure asks again";
  EXPECT_EQ(local->getAttribute(ERA_DEAD), 1);
  revive.dw_error_code = 0;
  ASSERT_TRUE(deliver({wire("NET_SIS_role_revive", revive)}));
  EXPECT_EQ(local->getAttribute(ERA_DEAD), 0);
}

TEST_F(WorldTest, TheReviveAnswersAskInPlaceOrInTheHomeTown) {
  // The two slots differ in the type they send: 6 for the first, in place, and 0 for the second,
  // in the home town.
  world()->slotReviveOk();
  world()->slotReviveCancel();
  // eType, then the item id (64 bits) and the safe code, all zero but the type.
  const auto sent = received("NET_SIC_role_revive");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Expected("NET_SIC_role_revive").u32(6).u32(0).u32(0).u32(0).done());
  EXPECT_EQ(sent[1], Expected("NET_SIC_role_revive").u32(0).u32(0).u32(0).u32(0).done());
}

TEST_F(WorldTest, AResetWhileDeadAsksTheReviveQuestionAgain) {
  local->setAttribute(ERA_DEAD, 1);
  // The reset reads the dead attribute and opens the question with an empty name, as no killer is
  // known here; for a living player it opens nothing.
  world()->InitData();
  EXPECT_EQ(asks(), std::vector<std::string>{""});
  local->setAttribute(ERA_DEAD, 0);
  world()->InitData();
  EXPECT_EQ(asks().size(), 1u);
}

TEST_F(WorldTest, CorpsesAppearAndCrumble) {
  NET_SIS_Creature_Boby body{};
  body.dwID = 1000000200;
  body.dwTypeID = 5;
  body.dwCount = 1;
  setPos(body.vtPos, at.x + 96, at.y);
  // Both bodies go out in one delivery and differ in id and count alone, so the count of 0 is what
  // keeps the second from appearing.
  NET_SIS_Creature_Boby none = body;
  none.dwID = 1000000201;
  none.dwCount = 0;
  ASSERT_TRUE(deliver({wire("NET_SIS_Creature_Boby", body), wire("NET_SIS_Creature_Boby", none)}));
  Role* corpse = roles->findRoleOny(body.dwID);
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->getPosition(), at + engine::Vec2(96, 0));
  EXPECT_EQ(roles->findRoleOny(none.dwID), nullptr) << "no corpse without a count";
  NET_SIS_Creature_Boby_Disappear gone{};
  gone.dwID = body.dwID;
  ASSERT_TRUE(deliver({wire("NET_SIS_Creature_Boby_Disappear", gone)}));
  EXPECT_EQ(roles->findRoleOny(body.dwID), nullptr);
}

// --- Map change ---

NET_SIS_goto_new_map gotoMap(uint32_t map, engine::Vec2 p) {
  NET_SIS_goto_new_map m{};
  m.dwMapID = map;
  setPos(m.nPos, p.x, p.y);
  setPos(m.nDir, 0, 1);
  return m;
}

TEST_F(WorldTest, AMapChangeTakesFourFramesAndReplaysHeldCorpses) {
  // Another id than the current one is what makes this a change of map; with the same id the
  // player is just moved.
  const uint32_t other = MapManager::getInstance()->getCurMapId() + 7;
  // The walk comes first in the block, so role 80 exists when the change clears the old map's
  // roles.
  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 80, at, at, 0, 96),
                       wire("NET_SIS_goto_new_map", gotoMap(other, at))}));
  EXPECT_TRUE(world()->_gotoNewMap);
  EXPECT_EQ(world()->getNewMapId(), other);
  EXPECT_EQ(roles->findProxy(80), nullptr) << "the old map's roles went";
  EXPECT_EQ(local->getAttribute(ERA_POSX), 2400);

  NET_SIS_Creature_Boby body{};
  body.dwID = 1000000300;
  body.dwTypeID = 5;
  body.dwCount = 1;
  setPos(body.vtPos, at.x, at.y);
  // A corpse sent during the change belongs to a map that is not ready and is kept for later. It
  // also outlasts the second change below, as it is shown at the end.
  ASSERT_TRUE(deliver({wire("NET_SIS_Creature_Boby", body)}));
  EXPECT_EQ(roles->findRoleOny(body.dwID), nullptr) << "held back";

  world()->gotoNewMapUpdate(0.016f);
  EXPECT_EQ(world()->getGotoNewMapStep(), 9);
  // Starting again from 0 means that the frames are counted anew: one was already spent, and four
  // more are needed.
  ASSERT_TRUE(deliver({wire("NET_SIS_goto_new_map", gotoMap(other + 1, at))}));
  EXPECT_EQ(world()->getGotoNewMapStep(), 0) << "a second change starts again";
  // The step each frame ends on. The flag is still set before each of the four and clear after the
  // last.
  const int expected[] = {9, 10, 11, 12};
  for (int step : expected) {
    EXPECT_TRUE(world()->_gotoNewMap);
    world()->gotoNewMapUpdate(0.016f);
    EXPECT_EQ(world()->getGotoNewMapStep(), step);
  }
  EXPECT_FALSE(world()->_gotoNewMap);
  EXPECT_NE(roles->findRoleOny(body.dwID), nullptr) << "the corpse shown once the map is ready";
  world()->gotoNewMapUpdate(0.016f);
  EXPECT_EQ(world()->getGotoNewMapStep(), 12) << "idle";
}

TEST_F(WorldTest, TriggersForTheCurrentMapAnotherMapAndDuringAChange) {
  MapManager* maps = MapManager::getInstance();
  const uint32_t current = maps->getCurMapId();
  auto trigger = [](uint32_t map, uint32_t id) {
    NET_SIS_SendAdd_Trigger t{};
    t.dw_att_id = id;
    t.dw_map_id = map;
    setPos(t.boxPos, 96, 64);
    setPos(t.boxSize, 48, 32);
    t.modelID = 3;
    return wire("NET_SIS_SendAdd_Trigger", t);
  };
  NET_SIS_SendAll_Trigger all{};
  all.dw_map_id = current;
  all.nSize = 5;  // two follow
  const std::vector<OneTrigger> list = {{11, {1, 0, 2}, 0, {3, 0, 4}},
                                        {12, {5, 0, 6}, 0, {7, 0, 8}}};
  // Stored are trigger 1 and the list's 11 and 12; trigger 2 names another map. The list announces
  // five but holds two, and two are read.
  ASSERT_TRUE(deliver({trigger(current, 1), trigger(current + 1, 2),
                       wireTail("NET_SIS_SendAll_Trigger", all, list, 16)}));
  const auto& waiting = MapManagerTestAccess::waiting(maps);
  ASSERT_EQ(waiting.size(), 3u) << "another map's trigger is dropped";
  // Position and size are taken from x and z of the box: {5, 0, 6} becomes (5, 6).
  EXPECT_EQ(waiting.at(1).pos, engine::Vec2(96, 64));
  EXPECT_EQ(waiting.at(1).size.width, 48);
  EXPECT_EQ(waiting.at(1).size.height, 32);
  EXPECT_EQ(waiting.at(1).texture, 3);
  EXPECT_EQ(waiting.at(12).pos, engine::Vec2(5, 6));

  ASSERT_TRUE(deliver({wire("NET_SIS_goto_new_map", gotoMap(current + 1, at))}));
  // The change is under way but no frame has run, so the next map is the one compared: its trigger
  // 3 is stored, and 4, for a third map, is dropped.
  ASSERT_TRUE(deliver({trigger(current + 1, 3), trigger(current + 2, 4)}));
  const auto& next = MapManagerTestAccess::waitingNew(maps);
  ASSERT_EQ(next.size(), 1u) << "during a change, the new map's list takes them";
  EXPECT_EQ(next.count(3), 1u);
  NET_SIS_SendDel_Trigger del{};
  del.dw_att_id = 3;
  del.dw_map_id = current + 1;
  ASSERT_TRUE(deliver({wire("NET_SIS_SendDel_Trigger", del)}));
  EXPECT_TRUE(next.empty());
}

// A map the map table does not know keeps the current one, which the
// change opens again; one line names the refused id.
TEST_F(WorldTest, AChangeToAMapWithoutARowIsRefusedByItsId) {
  const uint32_t current = MapManager::getInstance()->getCurMapId();
  // None of the three has a row in the test's map table, the id right after the current one and
  // the largest possible id included.
  for (uint32_t id : {999999u, current + 1, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    android::LogCapture log;
    ASSERT_TRUE(deliver({wire("NET_SIS_goto_new_map", gotoMap(id, at))}));
    world()->gotoNewMapUpdate(0.016f);
    EXPECT_EQ(log.count("changeMap: map " + std::to_string(id) + " refused"), 1u);
    EXPECT_EQ(MapManager::getInstance()->getCurMapId(), current);
  }
}

TEST_F(WorldTest, AMoveWithinTheMapIsNoChange) {
  clearNeighbourCalls();
  const uint32_t current = MapManager::getInstance()->getCurMapId();
  // The current id with a place 48 units further on: the player is moved and tells the server that
  // he stands, and the steps of a change are left out.
  ASSERT_TRUE(deliver({wire("NET_SIS_goto_new_map", gotoMap(current, at + engine::Vec2(48, 0)))}));
  EXPECT_FALSE(world()->_gotoNewMap);
  EXPECT_EQ(received("NET_SIC_stop_walk").size(), 1u) << "the player tells it stands";
  EXPECT_EQ(countOf(neighbourCalls(), "MapManager::LeaveOldMap"), 0u);
}

// The change's steps call the player, the window registry, the sound and
// the ground items; a window left open is logged by the registry.
TEST_F(WorldTest, AMapChangeCallsItsNeighboursStepByStep) {
  Role::gSoundNewMapSound = 41;
  // A window is left open on purpose so that the first frame finds one to report; it is taken out
  // of the registry again after that frame.
  UiMgr::getInstance()->addOpendUi(WCT_FRIENDUI);
  local->_CurTitle = {8, 0, 1};
  clearNeighbourCalls();
  ASSERT_TRUE(deliver(
      {wire("NET_SIS_goto_new_map", gotoMap(MapManager::getInstance()->getCurMapId() + 7, at))}));
  EXPECT_TRUE(local->_bSwitchMapLock) << "the player waits for the new map";
  EXPECT_FALSE(local->isSetTitle(8));
  android::LogCapture log;
  // First frame: the open windows are dealt with, the worn title returns and the ground items are
  // taken down.
  world()->gotoNewMapUpdate(0.016f);
  UiMgr::getInstance()->removeOpendUi(WCT_FRIENDUI);
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const android::LogLine& l) {
                            return l.text.find("function:closeAllOpendUi") != std::string::npos;
                          }),
            1)
      << "the open window is reported";
  EXPECT_TRUE(local->isSetTitle(8)) << "the worn title shows again";
  EXPECT_FALSE(GroundItemManager::getInstance()->bound()) << "destroyed by the first step";
  clearNeighbourCalls();
  // This recorder hides the fixture's member of the same name and is set up for the new map's
  // sound. It starts after the first frame, so the sound it notes belongs to the second.
  TestSoundEffects effects{41};
  world()->gotoNewMapUpdate(0.016f);
  EXPECT_EQ(effects.played(), std::vector<int>{41}) << "the new map's sound, in the step before";
  EXPECT_TRUE(GroundItemManager::getInstance()->bound()) << "the ground items start again";
  // A buff effect played once: the local player's buff update drops it.
  CEffectSkillBuffer* once = CEffectSkillBuffer::create(4242);
  once->retain();
  once->SetEffectOnce(true);
  local->_mapBufferEffectID[4242] = once;
  world()->gotoNewMapUpdate(0.016f);
  EXPECT_TRUE(local->_mapBufferEffectID.empty()) << "the local player updated its buffs";
  Role::gSoundNewMapSound = 0;

  // An item of a type taken up where the player lands: the refill from his
  // tile queues it.
  testground::GroundTiles tiles(
      [](const engine::Vec2& p) { return MapManager::getInstance()->getTitleForMap(p); },
      CCMapPoint(1000, 1000));
  testitems::offerForPickUp(900);
  testground::place(93, 900, at);
  GroundItemManager::getInstance()->updateLand(CCMapPoint(-1, -1));
  const uint32_t current = MapManager::getInstance()->getCurMapId();
  // The map is the current one, so this takes the path without frames: the item has to be queued
  // when the delivery returns.
  ASSERT_TRUE(deliver({wire("NET_SIS_goto_new_map", gotoMap(current, at))}));
  EXPECT_EQ(GroundItemManager::getInstance()->landPickQueue(), std::deque<int64_t>{93})
      << "a move within the map refreshes the items around the player's tile";
  testitems::forgetPickUpTypes();
}

TEST_F(WorldTest, TheOpenedMapPutsThePlayerInItsStandState) {
  local->initFsm();
  StateMachine<Role>* fsm = local->getStateMachine();
  // Sitting is the state to be left. The previous state checked at the end proves a regular
  // transition, not a current state overwritten.
  fsm->SetCurrentState(LocalPlayerStateSit::getInstance());
  ASSERT_TRUE(deliver(
      {wire("NET_SIS_goto_new_map", gotoMap(MapManager::getInstance()->getCurMapId() + 7, at))}));
  EXPECT_TRUE(fsm->isInState(LocalPlayerStateSit::getInstance())) << "not before the map opens";
  world()->gotoNewMapUpdate(0.016f);
  EXPECT_TRUE(fsm->isInState(LocalPlayerStateStand::getInstance()));
  EXPECT_EQ(fsm->PreviousState(), LocalPlayerStateSit::getInstance());
}

TEST_F(WorldTest, ATriggerUnlockFreesTheTeleportLock) {
  local->_bTransLock = true;
  // The message is sent without a body; its arrival is the whole order, which is why the header
  // alone is enough.
  ASSERT_TRUE(deliver({testserver::message("NET_SIS_trigger_unlock")}));
  EXPECT_FALSE(local->_bTransLock);
  EXPECT_FALSE(local->isLockLocalPlayer());
}

// --- JSON ---

Bytes jsonMessage(const std::string& text) {
  // The text follows the 8-byte header without a closing NUL, so its end is known from the size
  // field alone.
  Bytes out(8);
  out.insert(out.end(), text.begin(), text.end());
  const uint32_t id = message_id_crc("NET_SIS_json_base_msg");
  const auto size = static_cast<uint32_t>(out.size());
  std::memcpy(out.data(), &id, 4);
  std::memcpy(out.data() + 4, &size, 4);
  return out;
}

void json(const std::string& text) {
  // Calls the handler directly and not over the connection, so the effect can be checked in the
  // next line. The buffer is a local and is gone after the call.
  Bytes m = jsonMessage(text);
  World::getInstance()->onJsonMessage(reinterpret_cast<s_net_cmd*>(m.data()));
}

TEST_F(WorldTest, JsonDocumentsDeepOrMarkedOrNested) {
  android::LogCapture log;
  // 100,000 open arrays could exhaust the stack of a parser that recurses for each level. The
  // complete document parses without an error; the one without closing brackets adds the single
  // error line.
  json(std::string(100000, '[') + std::string(100000, ']'));
  json(std::string(100000, '['));
  EXPECT_EQ(log.count("json error"), 1u) << "deep nesting parses; a cut one is an error";
  // The three bytes in front are the UTF-8 byte order mark, which has to be skipped before the
  // first brace.
  json("\xEF\xBB\xBF{\"MsgName\":\"SdkInfo\",\"ID\":\"bom\"}");
  EXPECT_EQ(Uitls::shareHinstance()->getOpenid(), "bom");
  json(R"({"MsgName":"SdkInfo","ID":7})");
  EXPECT_EQ(Uitls::shareHinstance()->getOpenid(), "bom") << "a number is no open id";
  // Info is a string that holds a JSON document of its own, so it is parsed a second time, and the
  // amount in it is again a string.
  json(R"({"MsgName":"PayInfoT","Info":"{\"Amount\":\"0\"}"})");
  EXPECT_TRUE(log.contains("UMeng recharge error[0]"));
  json(R"({"MsgName":"PayInfoT","Info":"{\"Amount\":\"99999999999999\"}"})");
  EXPECT_TRUE(log.contains("UMeng recharge error[0]")) << "out of range reads as missing";
  Uitls::shareHinstance()->setopenid("");
}

TEST_F(WorldTest, JsonMagicItemIsTheLastKnownOne) {
  std::filesystem::create_directories(data().file("DB"));
  ASSERT_TRUE(testdb::buildTreasureTable(data().file("DB/FaBao.db"), build_settings::kDataKey,
                                         {{5, "500100001001"}, {9, "500100002001"}}));
  ExternMgr::getInstance()->initDB();  // as the update stage reads it
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_role_state", playerState(90, at, 0))}));
  auto* player = static_cast<Player*>(roles->findRoleOny(90));
  ASSERT_NE(player, nullptr);
  // Rows exist for 5 and 9, not for 12: the list is read to its end, and the last id with a row,
  // 9, is the one shown.
  json(R"({"MsgName":"ExEquipInfo","ID":90,"ExEquips":[5,9,12]})");
  ASSERT_NE(player->_pMagicItem, nullptr);
  ASSERT_NE(player->_pMagicItem->getFaBaoData(), nullptr);
  EXPECT_EQ(player->_pMagicItem->getFaBaoData()->typeID, 9);
  EXPECT_EQ(player->_pMagicItem->getTag(), 90);
  // Without the list the item object stays on the player and is just hidden.
  json(R"({"MsgName":"ExEquipInfo","ID":90})");
  EXPECT_FALSE(player->_pMagicItem->isVisible()) << "none known: hidden";
}

// Without the skill's effect rows in the table a skill target list plays
// nothing; the effects it plays on the roles in view have their own tests
// (tests/integration).
TEST_F(WorldTest, JsonSkillTargetsWithoutEffectRowsPlayNothing) {
  SkillTypeData fire = testskills::row(300);
  fire.strEffectName = "fire";
  testskills::addSkillType(fire);
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_role_state", playerState(90, at, 0))}));
  // Skill 301 is not in the book, and the message leaves out the target list and the source
  // position.
  json(R"({"MsgName":"SkillTargetList","SkillID":301,"SrcID":90,"TarID":90})");
  // Skill 300 is known, but its effect name has no rows, and targets 91 and 92 are not in view.
  json(
      R"({"MsgName":"SkillTargetList","SkillID":300,"SrcID":90,"TarID":90,"IDList":[90,91,92],"SrcPos":[48,0,32]})");
  EXPECT_EQ(CEffectManager::getInsatance()->registeredCount(), 0u);
  testskills::forgetBook();
}

// --- Frame and notices ---

TEST_F(WorldTest, NoticesKeepTheNewestTenAndLeaveOnePerSecond) {
  // Eleven notices, 100 to 110, for ten places: the oldest, 100, is pushed out and 101 comes to
  // the front.
  for (int i = 0; i < 11; ++i) world()->AddNewTakeInfo(std::to_string(100 + i));
  ASSERT_EQ(world()->getTakeInfo().size(), 10u);
  EXPECT_EQ(world()->getTakeInfo().front(), "101");
  world()->update(0.02f);
  EXPECT_EQ(world()->getTakeInfo().size(), 9u) << "shown at once, then the oldest goes";
  // The second is counted from the first notice: 0.5 is too short, 0.5 + 0.6 = 1.1 is past it, so
  // the count goes 9, 9, 8.
  world()->update(0.5f);
  EXPECT_EQ(world()->getTakeInfo().size(), 9u);
  world()->update(0.6f);
  EXPECT_EQ(world()->getTakeInfo().size(), 8u);
}

TEST_F(WorldTest, TheLowHpTipFiresOncePerCrossing) {
  LuaEventManage::getInstance()->Register("Hud", "UPDATE_HP_TIPS", "HpTip");
  run("Tips = {} function HpTip(below, percent) Tips[#Tips + 1] = tostring(below) .. ' ' .. "
      "percent end");
  world()->setShowHpTipsValue(30);
  struct Step {
    int hp;
    int tips;
    const char* last;
  };
  // Against a threshold of 30: 29 goes below and is reported, 29 again is no crossing, and 30
  // itself already counts as no longer below.
  const Step steps[] = {{29, 1, "true 29"}, {29, 1, "true 29"}, {30, 2, "false 30"}};
  local->setAttribute(ERA_MaxHP, 100);
  local->setAttribute(ERA_HP, 31);
  world()->update(0.016f);  // above the threshold, whatever came before
  run("Tips = {}");
  for (const Step& st : steps) {
    local->setAttribute(ERA_HP, st.hp);
    world()->update(0.016f);
    EXPECT_EQ(eval("#Tips"), std::to_string(st.tips)) << st.hp;
    if (st.tips == 0) continue;
    EXPECT_EQ(eval("Tips[#Tips]"), st.last);
  }
  // A percentage of a maximum of 0 would mean dividing by zero; taken as full, the player stays
  // above the threshold and no third tip comes.
  local->setAttribute(ERA_MaxHP, 0);
  world()->update(0.016f);
  EXPECT_EQ(eval("#Tips"), "2") << "no maximum counts as full";
  LuaEventManage::destroyInstance();
}

TEST_F(WorldTest, LevelsAndHitsOfRolesThatCannotShowThem) {
  // One placeholder and one monster: both are known roles, but a level change is applied to
  // players alone.
  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 95, at, at, 0, 96)}));
  NET_SIS_get_remote_creature_state m{};
  m.RoleData.dwID = 1000000500;
  m.RoleData.eCreType = 1;
  m.RoleData.nLevel = 2;
  setPos(m.RoleData.fPos, at.x + 48, at.y);
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_creature_state", m)}));
  for (uint32_t id : {95u, 1000000500u}) {
    NET_SIS_change_role_level level{};
    level.dw_role_id = id;
    level.nLevel = 50;
    ASSERT_TRUE(deliver({wire("NET_SIS_change_role_level", level)}));
    EXPECT_NE(roles->findRole(id, false, true)->_level, 50) << id << " is no player";
  }
  NET_SIS_role_hp_change hp{};
  hp.dw_role_id = 96;  // unknown
  hp.nHPChange = -5;
  clearNeighbourCalls();
  ASSERT_TRUE(deliver({wire("NET_SIS_role_hp_change", hp)}));
  EXPECT_TRUE(neighbourCalls().empty()) << "nothing shows for a role not in view";
  hp.dw_role_id = kLocal;
  hp.dwSrcRoleID = 1000000500;
  hp.bMiss = 1;
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 1);
  // The hit-point texts show only under a name.
  std::vector<RoleHeadBloodUi*> bars;
  for (uint32_t id : {kLocal, 1000000500u}) {
    Role* role = roles->findRole(id, false, true);
    role->setName("named");
    bars.push_back(role->getHeadBloodUi());
    ASSERT_FALSE(bars.back()->getHpLabel()->isVisible());
  }
  ASSERT_TRUE(deliver({wire("NET_SIS_role_hp_change", hp)}));
  for (RoleHeadBloodUi* bar : bars)
    EXPECT_TRUE(bar->getHpLabel()->isVisible())
        << "a miss on the local player shows both head bars";
  const auto& shown = EffectFontCache::getInstance()->usedLabels();
  ASSERT_FALSE(shown.empty()) << "the miss word";
  // The newest label is at the end of the list; it belongs to the role that was hit, not to the
  // source of the hit, and starts 120 above its position.
  EXPECT_EQ(shown.back()->roleId, kLocal);
  EXPECT_EQ(shown.back()->getPosition(),
            roles->findRoleOny(kLocal)->getPosition() + engine::Vec2(0, 120));
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 0);
}

TEST_F(WorldTest, JsonNameColoursByVersionAndAlliesWithoutRequests) {
  LuaEventManage::getInstance()->Register("Guild", "UPDATE_RED_POINT_TIP", "RedPoint");
  run("Red = 0 function RedPoint(kind, on) Red = Red + 1 end");
  json(R"({"MsgName":"RequestAlliaList","list":[]})");
  EXPECT_EQ(eval("Red"), "0") << "an empty list raises no event";
  json(R"({"MsgName":"RequestAlliaList","list":[{"requestID":4,"dur":5,"GuildName":"g"}]})");
  EXPECT_EQ(eval("Red"), "1");
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_role_state", playerState(91, at, 0))}));
  // 255 is 0x0000FF: the lowest byte is the blue part.
  const std::string colour = R"({"MsgName":"CreatureData","ID":91,"NameColor":255})";
  Role* named = roles->findRoleOny(91);
  ASSERT_NE(named, nullptr);
  const engine::Color3B before = named->getNameColor();
  // Makes sure that the name is not blue already, as the effect of the version could not be seen
  // otherwise.
  ASSERT_NE(before, engine::Color3B(0, 0, 255));
  world()->setServerVersion(53640);
  json(colour);
  EXPECT_EQ(named->getNameColor(), before) << "not before version 53641";
  world()->setServerVersion(53641);
  json(colour);
  EXPECT_EQ(named->getNameColor(), engine::Color3B(0, 0, 255)) << "on the head bar";
  world()->setServerVersion(0);
  LuaEventManage::destroyInstance();
}

// --- The neighbours the handlers call ---

// The handlers reach each neighbour through its own class; a neighbour
// not built yet records what it was asked.
TEST_F(WorldTest, HandlersCallTheirNeighboursThemselves) {
  ASSERT_TRUE(deliver(
      {wire("NET_SIS_get_remote_role_state", playerState(91, at + engine::Vec2(48, 0), 0))}));
  NET_SIS_get_remote_creature_state summoned{};
  summoned.RoleData.dwID = 1000000500;
  summoned.RoleData.eCreType = 1;
  setPos(summoned.RoleData.fPos, at.x + 96, at.y);
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_creature_state", summoned)}));

  NET_SIS_role_hp_change crit{};
  crit.dw_role_id = 91;
  crit.dwSrcRoleID = kLocal;
  crit.bCrit = 1;
  crit.dwMisc = 1031401;
  crit.nHPChange = -5;
  NET_SIS_change_role_level level{};
  level.dw_role_id = 91;
  level.nLevel = 13;
  NET_SIS_Nickname_Color colour{};
  colour.ulRoleId = 91;
  colour.ulRed = 0x101;  // a byte of it
  colour.ulGreen = 2;
  colour.ulBlue = 3;
  colour.ulAlpha = 200;
  NET_SIS_Nickname_Colors_New colours{};
  colours.ulRoleId = 91;
  colours.nCount = 12;  // more than the ten it holds
  NET_SIS_set_tempt_creature_name owner{};
  owner.dw_creature_id = 1000000500;
  owner.dw_TargetID = 91;
  NET_SIS_role_dead dead{};
  dead.dw_role_id = 91;
  dead.dwSrcRoleID = 0xFFFFFFFF;
  // Packs a send for later: the bytes are captured by value, because the wire() result passed in
  // is a temporary that is gone when the loop runs the case.
  auto message = [&](const Bytes& bytes) {
    return [this, bytes] { ASSERT_TRUE(deliver({bytes})); };
  };
  Role* shown = roles->findRoleOny(91);
  ASSERT_NE(shown, nullptr);
  shown->setName("named");
  RoleHeadBloodUi* bar = shown->getHeadBloodUi();
  auto nameColours = [this](uint32_t id) {
    return static_cast<Player*>(roles->findRoleOny(id))->_nameColors;
  };
  // expected names neighbour calls that must occur in this order, sounds is the complete list of
  // sounds played, and shows checks the state left behind; the last two default to no sound and to
  // true.
  struct Case {
    const char* label;
    std::function<void()> send;
    std::vector<std::string> expected;
    std::vector<int> sounds = {};
    std::function<bool()> shows = [] { return true; };
  };
  // The cases run in the listed order on the same roles, so one may rest on another: the case
  // without labels removes the label that the case before it made.
  const Case cases[] = {
      {"a critical hit by the local player",
       [&] {
         ASSERT_TRUE(deliver({wire("NET_SIS_role_hp_change", crit)}));
         // Its number rises from 91, right of the local player, in the
         // critical style: (60, 100) and a draw of 0 to 9 on each axis.
         const auto& shown = EffectFontCache::getInstance()->usedLabels();
         ASSERT_FALSE(shown.empty());
         const engine::Vec2 offset =
             shown.back()->getPosition() - roles->findRoleOny(91)->getPosition();
         EXPECT_TRUE(offset.x >= 60 && offset.x < 70 && offset.y >= 100 && offset.y < 110)
             << offset.x << "," << offset.y;
       },
       {},
       {},
       [bar] { return bar->getHpLabel()->isVisible(); }},
      {"a level", message(wire("NET_SIS_change_role_level", level)), {}, {9}},
      {"a name colour",
       [&] {
         message(wire("NET_SIS_Nickname_Color", colour))();
         EXPECT_EQ(nameColours(91), (std::vector<engine::Color3B>{{1, 2, 3}}));
       },
       {},
       {},
       [bar] { return bar->getNameLabel()->getOpacity() == 200; }},
      {"name colours",
       [&] {
         message(wire("NET_SIS_Nickname_Colors_New", colours))();
         EXPECT_EQ(nameColours(91).size(), 10u);
       },
       {}},
      {"a summoned creature's owner", message(wire("NET_SIS_set_tempt_creature_name", owner)), {}},
      {"a death while fighting automatically",
       [&] {
         // The dying role is first made the target of the automatic fight; its death has to clear
         // both the target id and the point, which goes to (-1, -1).
         local->_AimSearchInfo.ulID = 91;
         local->_ptSearchAim = shown->getPosition();
         message(wire("NET_SIS_role_dead", dead))();
       },
       {},
       {},
       [this] { return !local->IsSearchAim(91) && local->_ptSearchAim == engine::Vec2(-1, -1); }},
      {"the next skill",
       [] { json(R"({"MsgName":"ForceNextSkill","TarID":7,"SkillID":8})"); },
       {},
       {},
       [this] { return local->_dwNextSkillTarget == 7 && local->_dwNextSkillID == 8; }},
      {"alliance requests",
       [] {
         json(R"({"MsgName":"RequestAlliaList","list":[{"requestID":4,"dur":5,"GuildName":"g"}]})");
       },
       {},
       {},
       [] {
         const GuildMgr* guilds = GuildMgr::getInstance();
         const GuildMgr::AlliaListInfo* first = guilds->getAlliaListInfo(0);
         return guilds->getAlliaListCount() == 1 && first && first->id == 4 &&
                first->duration == 5 && first->name == "g";
       }},
      {"a guild position",
       [] { json(R"({"MsgName":"GuildPosName","ID":91,"Name":"Chief"})"); },
       {},
       {},
       [bar] { return bar->getGuildPosName() == "Chief"; }},
      {"labels",
       [] { json(R"({"MsgName":"CustomNames","ID":91,"Names":[{"key":1,"Str":"a"}]})"); },
       {},
       {},
       [bar] { return bar->getLabel(1) && bar->getLabel(1)->getString() == "a"; }},
      {"no labels",
       [] { json(R"({"MsgName":"CustomNames","ID":91,"Names":[]})"); },
       {},
       {},
       [bar] { return bar->getLabel(1) == nullptr; }},
  };
  // Both settings live in managers that outlast the test, so they are switched on for the cases
  // and off again afterwards.
  SkillManager::getInstance()->setHangUp(true, 0);
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 1);
  TestSoundEffects effects{9};
  for (const Case& c : cases) {
    clearNeighbourCalls();
    CSoundMgr::getHinstance()->endRound();
    c.send();
    EXPECT_TRUE(inOrder(neighbourCalls(), c.expected)) << c.label;
    EXPECT_EQ(effects.played(), c.sounds) << c.label;
    EXPECT_TRUE(c.shows()) << c.label;
  }
  SkillManager::getInstance()->setHangUp(false, 0);
  AutoGameSetMgr::getInstance()->SetAutoGameFunEvent(EAutoGame_Hurt, 0);
  // The level set by the second case is still 13 after all that followed, the role's death
  // included.
  EXPECT_EQ(roles->findRoleOny(91)->_level, 13);
}

TEST_F(WorldTest, StatesHandTheirMountTitleTeamAndBuffsOn) {
  // A placeholder comes first, so the state has to replace it by a player and hand its values on
  // to that new object.
  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 92, at, at, 0, 96)}));
  RemoteRoleStateView state = playerState(92, at, 0);
  state.RoleData.dwMountRideTypeID = 5;
  state.RoleData.bySolidateLevel = 2;
  state.RoleData.u16CurActTitleID = 3;
  state.RoleData.dwTeamID = 77;
  state.RoleData.byLeader = 1;
  clearNeighbourCalls();
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_role_state", state)}));
  auto* player = dynamic_cast<Player*>(roles->findRoleOny(92));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->_rideId, 5u);
  EXPECT_EQ(player->_rideLv, 2u);
  EXPECT_EQ(player->getCurTitle(0), 3u);
  ASSERT_NE(player->_titleUi, nullptr);
  EXPECT_EQ(player->_titleUi->getTitle(), 3u);
  EXPECT_EQ(player->_teamID, 77u);
  EXPECT_TRUE(player->_bLeader);

  ASSERT_TRUE(deliver({walk("NET_SIS_synchronize_walk", 1000000600, at, at, 0, 96)}));
  NET_SIS_get_remote_creature_state skeleton{};
  skeleton.RoleData.dwID = 1000000600;
  skeleton.RoleData.eCreType = 1;
  skeleton.RoleData.dw_data_id = 2103019;
  skeleton.RoleData.bNewCreate = 1;
  skeleton.RoleData.bDynamic = 1;
  setPos(skeleton.RoleData.fPos, at.x + 48, at.y);
  Role* placeholder = roles->findRole(1000000600, false, true);
  ASSERT_NE(placeholder, nullptr);
  // A buff that reached the placeholder before its state did. The same pointer is expected on the
  // monster, so the entry is passed over and not made anew.
  CEffectSkillBuffer* buff = CEffectSkillBuffer::create(4242);
  buff->retain();
  placeholder->_mapBufferEffectID[4242] = buff;
  clearNeighbourCalls();
  ASSERT_TRUE(deliver({wire("NET_SIS_get_remote_creature_state", skeleton)}));
  auto* monster = dynamic_cast<Monster*>(roles->findRoleOny(1000000600));
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->_mapBufferEffectID[4242], buff) << "the placeholder's buffs pass on";
  EXPECT_TRUE(monster->_realDelete);
}

TEST_F(WorldTest, TheLocalPlayerKeepsItsDailyCountersAndActivity) {
  NET_SIS_role_day_claer counters{};
  // Counter i holds i + 1, so a shifted index would show: 13 reads 14, and the last one, 39, reads
  // 40.
  for (int i = 0; i < kDayClearCounters; ++i) counters.byDayClear[i] = static_cast<uint8_t>(i + 1);
  NET_SIS_get_active_info active{};
  active.n32_active_num = 6;
  active.n32_active_data[19] = 7;
  active.b_active_receive[4] = 1;
  ASSERT_TRUE(
      deliver({wire("NET_SIS_role_day_claer", counters), wire("NET_SIS_get_active_info", active)}));
  EXPECT_EQ(local->getRoleDayClearInfo(0), 1);
  EXPECT_EQ(local->getRoleDayClearInfo(13), 14);
  EXPECT_EQ(local->getRoleDayClearInfo(39), 40);
  EXPECT_EQ(local->getRoleDayClearInfo(40), 0) << "past the counters";
  EXPECT_EQ(local->getActiveData().m_n32_active_num, 6);
  EXPECT_EQ(local->getActiveData().m_n32_active_data[19], 7);
  EXPECT_EQ(local->getActiveData().m_b_active_receive[4], 1);
}

TEST_F(WorldTest, TheLocalNameChangesNothingOnTheTouchHud) {
  GameToucUI* hud = world()->getTouchUI();
  ASSERT_NE(hud, nullptr) << "made when the world opened";
  const size_t children = hud->getChildren().size();
  // The name's arrival is played by a direct call. It has to reach the player while the HUD stays
  // without a new child.
  world()->onGetName(kLocal, "Lin");
  EXPECT_EQ(hud->getChildren().size(), children)
      << "the HUD's mock-up, and its name, are never built";
  EXPECT_EQ(local->getNameUtf8(), "Lin");
}

}  // namespace
