// A new world in the place of the process's one, for the tests and fuzz
// targets whose every case must meet the world the first one met, keyword
// lists (read once per process) included. The old world must be closed and
// no loader job may hold it.
#pragma once

#include <new>

#include "Framework/World.h"

struct WorldTestAccess {
  static World* renew() {
    World* world = World::getInstance();
    world->~World();
    return new (world) World;
  }
};
