// One joystick step of the local player, beside sending the same messages
// prebuilt, in one run.
//
// Real path: a drag held on the classic joystick; the joystick's frame
// hands the wish to the player, and the player's frame plans the step,
// enters the run state and queues its move message and its face message
// with the connected client (c_tcp_client::send_net_cmd). Baseline:
// send_net_cmd of those two messages, built once beforehand. Between
// iterations the player is put back on its tile, off the clock. Items are
// steps; "step_over_send" is the real path's time over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Base/message_id.h"
#include "Beside.h"
#include "Proto/LocalPlayerMsg.h"
#include "Role/JoyBase.h"
#include "Role/LocalPlayer.h"
#include "Role/LocalPlayerStates.h"
#include "Role/PlayerMapSource.h"
#include "Role/RoleManager.h"
#include "Role/RoleSources.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/Engine.h"
#include "platform/engine/events/TouchInput.h"
#include "support/TestDirector.h"
#include "testserver/TestServer.h"

namespace {

constexpr float kTileW = 48;
constexpr float kTileH = 32;

CCMapPoint tileOf(const engine::Vec2& p) {
  return {static_cast<int>(p.x / kTileW), static_cast<int>(p.y / kTileH)};
}
engine::Vec2 centreOf(const CCMapPoint& t) {
  return {static_cast<float>(t._X) * kTileW + kTileW / 2,
          static_cast<float>(t._Y) * kTileH + kTileH / 2};
}

// An open map of 48 x 32 pixel tiles, for both faces the roles read.
class OpenMap : public RoleMapSource, public PlayerMapSource {
 public:
  explicit OpenMap(engine::Node* scene) : m_layer(engine::Node::create()) {
    scene->addChild(m_layer, 1);
  }
  engine::Size getTileSize() const override { return {kTileW, kTileH}; }
  CCMapPoint getTitleForMap(const engine::Vec2& p) const override { return tileOf(p); }
  float getZOrderAtPoint(const engine::Vec2& p) const override { return 3200 - p.y; }
  bool isAlpha(const engine::Vec2&) const override { return false; }
  void addWorldChild(engine::Node* node, int depth, int tag) override {
    m_layer->addChild(node, depth, tag);
  }
  void addBloodChild(engine::Node* node, int depth, int tag) override {
    m_layer->addChild(node, depth, tag);
  }
  bool isBlock(int, int, bool) const override { return false; }
  engine::Vec2 getMapForTitle(const CCMapPoint& tile) const override { return centreOf(tile); }
  engine::Vec2 getPostionForDir(const engine::Vec2& point, int dir) const override {
    return centreOf(Role::MapForDir(tileOf(point), dir));
  }
  unsigned getSoundUnit(const engine::Vec2&) const override { return 0; }
  void reloadAstarFinder() override {}
  PlayerPathAnswer ThreadSearchTilePath(const CCMapPoint&, const CCMapPoint&) override {
    return {-1, {}};
  }
  void StopMove(int) override {}
  void SetAutoFindMap(bool) override {}
  unsigned getCurMapId() const override { return 1; }
  void resetCrossMapping() override {}
  engine::Vec2 findNoBlockPoint(const engine::Vec2& p) const override { return p; }

 private:
  engine::Node* m_layer;
};

void BM_JoystickStepBesideSend(benchmark::State& state) {
  testserver::TestServer server;
  c_tcp_client& client = c_tcp_client::getSingleton();
  if (!server.start() || !client.initialize(15.0f, false, true)) {
    state.SkipWithError("no server or client");
    return;
  }
  client.connect("127.0.0.1", server.port());
  auto conn = server.wait_connection(0);
  while (conn && !client.is_connected()) client.step();
  if (!conn) {
    state.SkipWithError("no connection");
    return;
  }

  engine::Scene* scene = startTestDirector();
  engine::Director* d = engine::Director::getInstance();
  auto map = std::make_unique<OpenMap>(scene);
  setRoleMap(map.get());
  setPlayerMap(map.get());
  RoleManager::destroyInstance();
  RoleManager* roles = RoleManager::getInstance();
  roles->init();
  LocalPlayer* local = roles->getLocalPlayer();
  local->_id = 1;
  local->addToMap();
  const engine::Vec2 home = centreOf({50, 50});
  local->setPosition(home);
  local->initFsm();
  local->loadAnimate(0);
  local->setRoleBaseSpeed(60);
  local->setRoleRunBaseSpeed(120);
  local->update(0);
  LocalPlayerStateStand::getInstance()->_lastPos = home;

  Joystick* joy = Joystick::create();
  scene->addChild(joy, 5);
  d->getTouchInput()->touchBegan(1, {100, 100});
  d->getTouchInput()->touchMoved(1, {130, 100});

  NET_SIC_mouse_move walk = net_cmd_of<NET_SIC_mouse_move>("NET_SIC_mouse_walk");
  walk.srcPos[0] = home.x;
  walk.srcPos[2] = home.y;
  walk.dstPos[0] = home.x + kTileW;
  walk.dstPos[2] = home.y;
  NET_SIC_change_face face = net_cmd_of<NET_SIC_change_face>("NET_SIC_change_face");
  face.faceTo[0] = kTileW;

  using clock = std::chrono::steady_clock;
  std::chrono::duration<double> stepTotal{0};
  std::chrono::duration<double> sendTotal{0};
  for (auto _ : state) {
    const auto start = clock::now();
    joy->update(1.0f / 60);
    local->update(0);
    const auto middle = clock::now();
    client.send_net_cmd(&walk, NP_NORMAL, false);
    client.send_net_cmd(&face, NP_NORMAL, false);
    const auto end = clock::now();
    if (!local->isMoving()) {
      state.SkipWithError("no step started");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    stepTotal += middle - start;
    sendTotal += end - middle;
    local->moveFail(home);
  }
  bench::reportBeside(state, "step_over_send", stepTotal.count(), sendTotal.count());
  state.SetItemsProcessed(state.iterations());

  d->getTouchInput()->touchEnded(1, {130, 100});
  joy->removeFromParent();
  d->reset();
  RoleManager::destroyInstance();
  setPlayerMap(nullptr);
  setRoleMap(nullptr);
  client.close();
  server.stop();
}
BENCHMARK(BM_JoystickStepBesideSend)->UseManualTime();

}  // namespace
