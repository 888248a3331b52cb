// The world manager, as far as the shell, the login and the role selection
// call it so far: the server facts every sender consults (the 64-bit flag
// and the server version), the siege state, and the entry points of the
// messages that role selection hands on. Its opening sets the pump's stage
// to the world; the rest comes with the world manager's own Parts.
#pragma once

#include <cstdint>

#include "Base/s_net_cmd.h"

namespace engine {
class Scene;
}

class World {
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

  bool _gotoNewMap = false;

 private:
  bool m_b64BitServer = false;
  uint32_t m_serverVersion = 0;
  uint32_t m_attackCityState = 0;
};
