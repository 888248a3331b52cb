#include "Map/MapWorld.h"

#include "Base/MissingSource.h"

namespace {

class NoWorld : public MapWorld {
 public:
  engine::Node* getScene() const override { return nullptr; }
  bool isAttached() const override { return false; }
  void setAttached(bool) override {}
  bool isGotoNewMap() const override { return false; }
  void closeMap() override {}
};

class NoNpcTalk : public MapNpcTalk {
 public:
  // False reads as a refused click, so MapTouchHandle::tapRole skips its extern script too.
  bool DoNPCScript(uint32_t, unsigned long, int) override { return false; }
};

MapWorld* g_world = nullptr;
MapNpcTalk* g_talk = nullptr;

MissingSource g_missingWorld("MapWorld", "no world scene: the map's layers go nowhere");
MissingSource g_missingTalk("MapNpcTalk", "no NPC click is taken");

}  // namespace

void setMapWorld(MapWorld* world) {
  g_world = world;
  g_missingWorld.rearm();
}

void setMapNpcTalk(MapNpcTalk* talk) {
  g_talk = talk;
  g_missingTalk.rearm();
}

MapWorld& mapWorld() {
  static NoWorld none;
  if (g_world) return *g_world;
  g_missingWorld.note();
  return none;
}

MapNpcTalk& mapNpcTalk() {
  static NoNpcTalk none;
  if (g_talk) return *g_talk;
  g_missingTalk.note();
  return none;
}
