// The world manager, as far as the shell, the login and the role selection
// call it so far: the server facts every sender consults (the 64-bit flag
// and the server version), the siege state, and the entry points of the
// messages that role selection hands on. Its opening sets the pump's stage
// to the world; the rest comes with the world manager's own Parts.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"
#include "Map/MapWorld.h"

namespace engine {
class Scene;
}

// The world manager, as far as the shell and the map manager call it so
// far; it is the map manager's world (Map/MapWorld.h).
class World : public MapWorld {
 public:
  static World* getInstance();
  static void SetScene(engine::Scene* scene);

  void open();
  void close(bool);
  void update(float dt);
  void gotoNewMapUpdate(float dt);
  void CloseReviveTips();
  void InitData();
  void roleInitState();

  engine::Node* getScene() const override;
  bool isAttached() const override { return _attached; }
  void setAttached(bool attached) override { _attached = attached; }
  bool isGotoNewMap() const override { return _gotoNewMap; }
  void closeMap() override;

  // Set once a server announces the 64-bit layouts; never cleared.
  void set64BitServer(bool on) { m_b64BitServer = on; }
  bool get64BitServer() const { return m_b64BitServer; }
  void setServerVersion(uint32_t version) { m_serverVersion = version; }
  uint32_t getServerVersion() const { return m_serverVersion; }
  void SetAttackCityState(uint32_t activity) { m_attackCityState = activity; }
  uint32_t getAttackCityState() const { return m_attackCityState; }

  unsigned int onJsonMessage(s_net_cmd* cmd);
  unsigned int onCreatureBobyDeath(s_net_cmd* cmd);
  unsigned int onBobyDisappear(s_net_cmd* cmd);

  bool _attached = false;
  bool _gotoNewMap = false;

 private:
  engine::Scene* m_scene = nullptr;  // not held; the scene stack holds it
  bool m_b64BitServer = false;
  uint32_t m_serverVersion = 0;
  uint32_t m_attackCityState = 0;
};
