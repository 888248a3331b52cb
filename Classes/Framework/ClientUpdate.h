// The per-frame network pump: the one object that keeps the connection to
// the servers alive from the main loop. Scheduled before any scene, it
// runs first in every frame: it ends the process when asked to, advances
// the client clock, dispatches every message received since the last
// frame, sends the heartbeat in the world, and lets the sound manager and
// the package manager close their frame. A new connection gets its first
// message from the connection store it derives from; a lost one shows a
// box (before role selection, or after a kick) or starts the automatic
// reconnection: after 3 s, one attempt when the phone has a network, at
// most 6 attempts, and meanwhile the client clock stands still.
// Main thread only.
#pragma once

#include <cstdint>

#include "Framework/AutoReconnect.h"

enum eSceneType {
  ST_LOGINSCENE = 0,
  ST_CREATEROLESCENE = 1,
  ST_SELECTROLESCENE = 2,
  ST_WORLDSCENE = 3,
  ST_NONESCENE = 4,
};

class ClientUpdate : public AutoReconnect {
 public:
  static ClientUpdate* getInstance();

  // Binds the pump to the network client and schedules it. A second init
  // (a second application object) resets the flags and schedules again,
  // but binds nothing twice.
  void init();
  virtual void update(float dt);

  void connected();
  void disconnected();
  unsigned int onKickSession(s_net_cmd* cmd);
  void onMessageBoxOk();
  void gotoSelectServer();
  void gotoLogin();

  // The client clock in milliseconds since start.
  int64_t getTime() const { return _time; }

  // The stage as the pump sees it, and whether role selection was reached
  // since the last login; the scenes and managers set both.
  eSceneType _currentScene = ST_NONESCENE;
  bool _isJoinGame = false;

 private:
  ClientUpdate() = default;
  void waitToReconnect(float dt);
  void sendHeartbeat();
  void showBox(const char* text, bool twoButtons, void (ClientUpdate::*ok)());

  int64_t _time = 0;
  int64_t _lastSendTime = 0;
  float _reConnectTime = 0;
  bool _needReConnecting = false;
  bool _kickSession = false;
  bool m_bound = false;
};

// The exit request for the whole program: the pump ends the process in its
// next frame. The argument is not used.
void exitGame(bool);
// The low 32 bits of the client clock.
uint32_t getCurSysTime();
