#include "Map/MapWorld.h"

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
  bool DoNPCScript(uint32_t, unsigned long, int) override { return false; }
};

MapWorld* g_world = nullptr;
MapNpcTalk* g_talk = nullptr;

}  // namespace

void setMapWorld(MapWorld* world) { g_world = world; }

void setMapNpcTalk(MapNpcTalk* talk) { g_talk = talk; }

MapWorld& mapWorld() {
  static NoWorld none;
  return g_world ? *g_world : none;
}

MapNpcTalk& mapNpcTalk() {
  static NoNpcTalk none;
  return g_talk ? *g_talk : none;
}
