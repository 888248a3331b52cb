// What the map manager needs of the world and of the quest manager, which
// stand above it, as two narrow interfaces they implement and the
// application registers at start-up. Until one is registered there is no
// world scene (the map's layers go nowhere), the world is never attached
// to a map nor changing maps, and no NPC click is taken. Main thread only.
#pragma once

#include <cstdint>

namespace engine {
class Node;
}

class MapWorld {
 public:
  virtual ~MapWorld() = default;
  // The world scene; null while there is none.
  virtual engine::Node* getScene() const = 0;
  // The world is attached to a map: an opening sets it, a close clears it.
  virtual bool isAttached() const = 0;
  virtual void setAttached(bool attached) = 0;
  // The world is in the middle of a map change.
  virtual bool isGotoNewMap() const = 0;
  // The world's own step when a map closes.
  virtual void closeMap() = 0;
};

class MapNpcTalk {
 public:
  virtual ~MapNpcTalk() = default;
  // An NPC tapped on the map; false when the quest manager refuses the
  // click because the last one lies no more than waitMs back.
  virtual bool DoNPCScript(uint32_t npcTypeId, unsigned long npcRoleId, int waitMs) = 0;
};

// Registration; null unregisters. The object must outlive its use.
void setMapWorld(MapWorld* world);
void setMapNpcTalk(MapNpcTalk* talk);
// Never none: without a registration, a stand-in as described above answers.
MapWorld& mapWorld();
MapNpcTalk& mapNpcTalk();
