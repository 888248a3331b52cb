#include "Framework/World.h"

#include <string>

#include "Base/NeighbourCalls.h"
#include "Framework/ClientUpdate.h"
#include "Proto/SelectRoleMsg.h"
#include "Socket/net_view.h"
#include "platform/engine/nodes/Scene.h"

World* World::getInstance() {
  static World instance;
  return &instance;
}

void World::SetScene(engine::Scene* scene) {
  noteNeighbourCall("World::SetScene");
  getInstance()->m_scene = scene;
}

engine::Node* World::getScene() const { return m_scene; }

void World::open() {
  noteNeighbourCall("World::open");
  ClientUpdate::getInstance()->_currentScene = ST_WORLDSCENE;
}

void World::close(bool) { noteNeighbourCall("World::close"); }

void World::update(float) { noteNeighbourCall("World::update"); }

void World::gotoNewMapUpdate(float) { noteNeighbourCall("World::gotoNewMapUpdate"); }

void World::CloseReviveTips() { noteNeighbourCall("World::CloseReviveTips"); }

void World::InitData() { noteNeighbourCall("World::InitData"); }

void World::roleInitState() { noteNeighbourCall("World::roleInitState"); }

void World::closeMap() { noteNeighbourCall("World::closeMap"); }

unsigned int World::onJsonMessage(s_net_cmd*) {
  noteNeighbourCall("World::onJsonMessage");
  return 0;
}

unsigned int World::onCreatureBobyDeath(s_net_cmd* cmd) {
  if (const auto* body = net_view<NET_SIS_Creature_Boby>(cmd, "NET_SIS_Creature_Boby"))
    noteNeighbourCall("World::onCreatureBobyDeath " + std::to_string(body->dwID));
  return 0;
}

unsigned int World::onBobyDisappear(s_net_cmd* cmd) {
  if (const auto* body =
          net_view<NET_SIS_Creature_Boby_Disappear>(cmd, "NET_SIS_Creature_Boby_Disappear"))
    noteNeighbourCall("World::onBobyDisappear " + std::to_string(body->dwID));
  return 0;
}
