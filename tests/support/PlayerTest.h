// The fixture of the local player's tests: the role fixture (RoleTest: Lua,
// director, a 100 x 100 table map of 48 x 32 pixel tiles, the world), the
// test server with the player's side recording every move, stand, face,
// skill and quick-key message, the client connected to it, and the local
// player built as the world builds it (state machine, animations, map),
// standing on a tile centre with walk speed 60 and run speed 120.
//
// The player's map face is a GridMap over the same tiles, with the blocked
// tiles and sound units a test sets, and paths found as the search thread
// finds them, a frame or more after they were asked for.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Base/NeighbourCalls.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerStates.h"
#include "Role/PlayerMapSource.h"
#include "support/RoleTest.h"
#include "support/ServerLink.h"
#include "testserver/PlayerMoves.h"

namespace testplayer {

using testserver::Bytes;

class GridMap : public PlayerMapSource {
 public:
  explicit GridMap(const testrole::TableMap& map) : m_map(map) {}

  bool isBlock(int x, int y, bool) const override {
    return x < 0 || y < 0 || x >= 100 || y >= 100 || blocked.contains({x, y});
  }
  CCMapPoint getTitleForMap(const engine::Vec2& point) const override {
    return m_map.getTitleForMap(point);
  }
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override { return centre(tile); }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override {
    return centre(Role::MapForDir(getTitleForMap(point), dir));
  }
  unsigned getSoundUnit(const engine::Vec2& point) const override {
    auto found = sounds.find(getTitleForMap(point));
    return found == sounds.end() ? 0 : found->second;
  }
  void reloadAstarFinder() override { ++reloads; }
  // As the search thread answers: a new pair is pending for `pendingFor`
  // calls, then the cheapest path over free tiles (10 a straight step, 14
  // a diagonal one), or none.
  PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint& start, const CCMapPoint& end) override {
    searches.push_back({start, end});
    if (!(m_pending == std::make_pair(start, end))) {
      m_pending = {start, end};
      m_waited = 0;
    }
    if (m_waited++ < pendingFor) return {};
    m_pending = {{-1, -1}, {-1, -1}};
    return cheapest(start, end);
  }
  void StopMove(int) override { ++stops; }
  void SetAutoFindMap(bool on) override { autoFind = on; }
  unsigned getCurMapId() const override { return mapId; }
  void resetCrossMapping() override { ++crossResets; }
  engine::Vec2 findNoBlockPoint(const engine::Vec2& point) const override { return point; }

  static engine::Vec2 centre(const CCMapPoint& tile) {
    return {static_cast<float>(tile._X * 48 + 24), static_cast<float>(tile._Y * 32 + 16)};
  }

  std::set<std::pair<int, int>> blocked;
  std::map<CCMapPoint, unsigned> sounds;
  int pendingFor = 1;
  std::vector<std::pair<CCMapPoint, CCMapPoint>> searches;
  int reloads = 0;
  int stops = 0;
  int crossResets = 0;
  bool autoFind = true;
  unsigned mapId = 3017;

 private:
  PlayerPathAnswer cheapest(const CCMapPoint& start, const CCMapPoint& end) const {
    std::map<CCMapPoint, int> cost{{start, 0}};
    std::map<CCMapPoint, CCMapPoint> from;
    std::set<std::pair<int, CCMapPoint>> open{{0, start}};
    while (!open.empty()) {
      auto [c, at] = *open.begin();
      open.erase(open.begin());
      if (at == end) break;
      for (int dir = OD_UP; dir < OD_Num; ++dir) {
        const CCMapPoint next = Role::MapForDir(at, dir);
        if (!(next == end) && isBlock(next._X, next._Y, true)) continue;
        const int step = (dir % 2 == 1) ? 14 : 10;
        auto known = cost.find(next);
        if (known != cost.end() && known->second <= c + step) continue;
        if (known != cost.end()) open.erase({known->second, next});
        cost[next] = c + step;
        from[next] = at;
        open.insert({c + step, next});
      }
    }
    if (!cost.contains(end)) return {-1, {}};
    std::vector<CCMapPoint> path{end};
    while (!(path.back() == start)) path.push_back(from[path.back()]);
    return {1, {path.rbegin(), path.rend()}};
  }

  const testrole::TableMap& m_map;
  std::pair<CCMapPoint, CCMapPoint> m_pending{{-1, -1}, {-1, -1}};
  int m_waited = 0;
};

// The bytes of a client message, field by field.
class Message {
 public:
  explicit Message(const char* name) : m_name(name) {}
  Message& u32(uint32_t v) {
    testnet::appendU32(m_body, v);
    return *this;
  }
  Message& i16(int16_t v) {
    m_body.push_back(static_cast<uint8_t>(v));
    m_body.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    return *this;
  }
  Message& f(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  // x, 0, y.
  Message& pos(float x, float y) { return f(x).f(0).f(y); }
  Message& pos(const engine::Vec2& p) { return pos(p.x, p.y); }
  Bytes bytes() const {
    Bytes out;
    testnet::appendU32(out, message_id_crc(m_name));
    testnet::appendU32(out, static_cast<uint32_t>(8 + m_body.size()));
    out.insert(out.end(), m_body.begin(), m_body.end());
    return out;
  }

 private:
  const char* m_name;
  Bytes m_body;
};

inline Bytes walk(const engine::Vec2& from, const engine::Vec2& to) {
  return Message("NET_SIC_mouse_walk").pos(from).pos(to).bytes();
}
inline Bytes run(const engine::Vec2& from, const engine::Vec2& to) {
  return Message("NET_SIC_mouse_run").pos(from).pos(to).bytes();
}
inline Bytes stand(const char* name, const engine::Vec2& at, const engine::Vec2& facing) {
  return Message(name).pos(at).pos(facing).bytes();
}
inline Bytes face(uint32_t id, const engine::Vec2& to) {
  return Message("NET_SIC_change_face").u32(id).pos(to).u32(0).bytes();
}

class PlayerTest : public testrole::RoleTest {
 protected:
  static constexpr uint32_t kId = 7;

  void SetUp() override {
    RoleTest::SetUp();
    link.server().handle(kMarker, [this](testserver::Connection&, const Bytes&) { ++m_markers; });
    ASSERT_TRUE(link.start());
    ASSERT_NE(link.connect(), nullptr);
    setPlayerMap(&grid);
    local = startWorld(kId, GridMap::centre({10, 10}));
    local->initFsm();
    local->loadAnimate(0);
    local->setAttribute(ERA_HP, 100);
    local->setRoleBaseSpeed(60);
    local->setRoleRunBaseSpeed(120);
    frame(0);
    // The states are shared by every local player: the last stand report
    // is taken as made where this one stands.
    LocalPlayerStateStand::getInstance()->_lastPos = local->getPosition();
    LocalPlayerStateStand::getInstance()->_bHeadTurn = false;
    clearNeighbourCalls();
  }
  void TearDown() override {
    link.server().stop();
    setPlayerMap(nullptr);
    RoleTest::TearDown();
  }

  static engine::Vec2 at(int x, int y) { return GridMap::centre({x, y}); }
  CCMapPoint tile() const { return local->getMapTitlePoint(); }
  State<Role>* state() const { return local->getStateMachine()->CurrentState(); }

  // Every message the server has recorded, in order, once everything the
  // client queued before has arrived: a marker message follows the
  // client's sends, and the server handles one connection's messages in
  // order.
  std::vector<Bytes> sent() {
    std::vector<Bytes> out;
    for (const auto& r : recorded()) out.push_back(r.bytes);
    return out;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& r : recorded()) out.push_back(r.name);
    return out;
  }
  std::vector<testserver::Recorded> recorded() {
    const int before = m_markers;
    const s_net_cmd marker{message_id_crc(kMarker), sizeof(s_net_cmd)};
    link.client().send_net_cmd(&marker, NP_NORMAL, false);
    EXPECT_TRUE(testnet::waitFor([&] { return m_markers > before; })) << "the marker came";
    return moves.recorded();
  }
  void forget() {
    recorded();
    moves.clear();
  }

  testnet::ServerLink link;
  testserver::PlayerMoves moves{link.server()};
  GridMap grid{map};
  LocalPlayer* local = nullptr;

 private:
  static constexpr const char* kMarker = "NET_SIC_test_marker";
  std::atomic<int> m_markers{0};
};

}  // namespace testplayer
