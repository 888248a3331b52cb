#include "Framework/World.h"

#include "Base/NeighbourCalls.h"

World* World::getInstance() {
  static World instance;
  return &instance;
}

void World::SetScene(engine::Scene*) { noteNeighbourCall("World::SetScene"); }

void World::open() { noteNeighbourCall("World::open"); }

void World::close(bool) { noteNeighbourCall("World::close"); }

void World::update(float) { noteNeighbourCall("World::update"); }

void World::gotoNewMapUpdate(float) { noteNeighbourCall("World::gotoNewMapUpdate"); }

void World::CloseReviveTips() { noteNeighbourCall("World::CloseReviveTips"); }

void World::InitData() { noteNeighbourCall("World::InitData"); }

void World::roleInitState() { noteNeighbourCall("World::roleInitState"); }
