// The client clock is summed in double precision and truncated to whole
// milliseconds each frame: a float sum would round frames to 2 ms steps
// and worse once the clock passes 2^24 ms (4.7 hours).
#include "Framework/ClientUpdate.h"

#include <atomic>
#include <cstdio>

#include "Base/ClientClock.h"
#include "Framework/SelectRoleMgr.h"
#include "Framework/ShellBoxes.h"
#include "Framework/World.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameLogic/SvrConfigMsg.h"
#include "GameLogic/ZrAnimationCache.h"
#include "GameUI/MessageBoxUi.h"
#include "Role/QuickKeyMgr.h"
#include "Role/RoleManager.h"
#include "Socket/c_tcp_client.h"
#include "Sound/CSoundMgr.h"
#include "Texture/CZPKDataMgr.h"
#include "Utils/Uitls.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/JavaSide.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/director/Scheduler.h"

namespace {

// Drives the connection once a frame and decides what follows when it opens or drops. A frame
// takes one of three paths: the wait before a reconnection, the end of the process, or the normal
// step that advances the clock, dispatches messages and sends the heartbeat. The signals connected
// and disconnected feed back into it: the first sends the message `_type` calls for, the second
// shows a box or sets `_needReConnecting`, which switches the following frames to the wait.
// `_isJoinGame` and `_currentScene` are set from outside too and must match the stage, as they
// choose between box and reconnection and turn the heartbeat on.
constexpr float kReconnectWait = 3.0f;
constexpr uint16_t kMostAttempts = 6;
constexpr int64_t kHeartbeatGap = 10001;

// Set by exitGame and gotoSelectServer, read and cleared by update. Being atomic, it can be set
// from another thread without a data race.
std::atomic<bool> g_bExitGame{false};

c_tcp_client& client() { return c_tcp_client::getSingleton(); }

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// What the channel SDK's events do: end the game, or go back to login.
class SdkEvents final : public SdkEventTarget {
 public:
  // The leading `::` picks the free function; the bare name would find this member, which takes no
  // argument.
  void exitGame() override { ::exitGame(true); }
  void backToLogin() override { SelectRoleMgr::getInstance()->onBackToLogin(); }
};
SdkEvents g_sdkEvents;

// The pump's clock as the folders below it read it.
class PumpClock final : public ClientClockSource {
 public:
  int64_t clientMillis() const override { return ClientUpdate::getInstance()->getTime(); }
};
PumpClock g_pumpClock;

// The network type of "type|level|"; 0 when it does not parse.
int networkType() {
  // Starts at 0, so a text that does not parse counts as no network in waitToReconnect. "1|3|"
  // gives 1.
  int type = 0;
  int level = 3;
  std::sscanf(android_getSignalStrength().c_str(), "%d|%d|", &type, &level);
  return type;
}

}  // namespace

void exitGame(bool) {
  g_bExitGame = true;
  ZrAnimationCache::getInstance()->SetThreadEnd();
}

uint32_t getCurSysTime() { return static_cast<uint32_t>(ClientUpdate::getInstance()->getTime()); }

ClientUpdate* ClientUpdate::getInstance() {
  // Lives as long as the process.
  static ClientUpdate* instance = [] {
    // The clock source is installed together with the pump, so readers of the client clock have it
    // from the first use of this object on.
    setClientClockSource(&g_pumpClock);
    return new ClientUpdate;
  }();
  return instance;
}

void ClientUpdate::init() {
  _isJoinGame = false;
  _kickSession = false;
  // With ST_NONE a new connection gets no first message; a login has to set the type before it
  // connects.
  _type = ST_NONE;
  // The signals and handlers survive a second init, so binding them again would run each of them
  // twice per event.
  if (!m_bound) {
    m_bound = true;
    client()._sig_connected.connect(this, &ClientUpdate::connected);
    client()._sig_disconnected.connect(this, &ClientUpdate::disconnected);
    client().register_net_cmd("NET_SIS_kick_Session", this, &ClientUpdate::onKickSession);
    SvrConfigMsg::getInstance()->init();
    QuickKeyMgr::getInstance()->init();
    setSdkEventTarget(&g_sdkEvents);
  }
  scheduler()->scheduleUpdate(this, 0, false);
}

void ClientUpdate::update(float dt) {
  if (_needReConnecting) {
    waitToReconnect(dt);
    return;
  }
  if (g_bExitGame) {
    scheduler()->unscheduleUpdate(this);
    g_bExitGame = false;
    client().shutdown();
    android::processExit(0);
    return;
  }
  _time = static_cast<int64_t>(static_cast<double>(_time) + static_cast<double>(dt) * 1000.0);
  // Comes before step, so the replay's handlers are gone when the next messages are dispatched,
  // and a later role state does not restore the player once more.
  if (isReConnectSuccess()) Unregister();
  client().step();
  // Runs in the world only. `_lastSendTime` starts at 0, so the first world frame sends at once if
  // the clock is already past the gap; after that a beat follows once 10001 ms have gone by.
  if (_currentScene == ST_WORLDSCENE && _time - _lastSendTime >= kHeartbeatGap) sendHeartbeat();
  CSoundMgr::getHinstance()->endRound();
  CZPKDataMgr::hInstance()->update(dt);
}

void ClientUpdate::waitToReconnect(float dt) {
  _reConnectTime += dt;
  if (_reConnectTime >= kReconnectWait) {
    _reConnectTime = 0;
    // Cleared before the attempt, so the normal frames resume and can take the new connection
    // through its messages.
    _needReConnecting = false;
    const int type = networkType();
    LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer();
    if (_reConnectNum < kMostAttempts && type != 0 && player) ReConnect(player->_id);
  }
  // The network is still stepped during the wait, though the clock and the heartbeat rest.
  client().step();
}

void ClientUpdate::sendHeartbeat() {
  _lastSendTime = _time;
  const s_net_cmd heartbeat{message_id_crc("NET_SIC_get_delay"), sizeof(s_net_cmd)};
  client().send_net_cmd(&heartbeat, NP_INSIGNIFICANT, true);
}

void ClientUpdate::connected() {
  if (_type == ST_GAME)
    sendLoginGame();
  else if (_type == ST_LOGIN)
    sendLogin();
}

void ClientUpdate::disconnected() {
  // Before role selection there is no role to replay, so the user gets a box whose OK connects to
  // the login server again.
  if (!_isJoinGame) {
    Uitls::shareHinstance()->UMengLogout();
    showBox("连接服务器失败", false, nullptr);
    return;
  }
  // Tested before the reconnection, so a kicked session does not log itself back in.
  if (_kickSession) {
    showBox(StringMgr::getInstance()->getString(102004).c_str(), true, &ClientUpdate::gotoLogin);
    return;
  }
  World::getInstance()->CloseReviveTips();
  _needReConnecting = true;
  // The count falls back to 0 only when a replay completes. After 6 failed attempts the waiting
  // stops and the box asks; OK makes a 7th attempt, and another drop leads straight back to the
  // box.
  if (_reConnectNum >= kMostAttempts) {
    _needReConnecting = false;
    showBox(StringMgr::getInstance()->getString(13082).c_str(), true,
            &ClientUpdate::onMessageBoxOk);
  }
  if (SkillManager::getInstance()->getHangUp()) SkillManager::getInstance()->setHangUp(false, 0);
  // A step now reaches no server: the player stands until the replay puts
  // it where the server kept it.
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) player->stopRoleAct();
}

// The one-button box retries the login server; the two-button boxes run
// `ok` or leave the game.
void ClientUpdate::showBox(const char* text, bool twoButtons, void (ClientUpdate::*ok)()) {
  MessageBoxUi* box = addBox(twoButtons ? MessageBoxUi::createWithTwoBtn("", text, "确定", "退出")
                                        : MessageBoxUi::createWithOneBtn("", text, "确定"));
  if (!box) return;
  if (ok)
    box->signalOkBtnPressed.connect(this, ok);
  else
    box->signalOkBtnPressed.connect(static_cast<AutoReconnect*>(this),
                                    &AutoReconnect::ConnectServer);
  box->signalCancelBtnPressed.connect(this, &ClientUpdate::gotoSelectServer);
}

unsigned int ClientUpdate::onKickSession(s_net_cmd*) {
  // Only notes the kick; the box appears when the connection drops and disconnected reads the
  // flag.
  _kickSession = true;
  return 0;
}

void ClientUpdate::onMessageBoxOk() {
  if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer()) ReConnect(player->_id);
}

// Ends the game through the same two steps as exitGame. With `_isJoinGame` cleared, a drop before
// the exit no longer starts a reconnection.
void ClientUpdate::gotoSelectServer() {
  _isJoinGame = false;
  g_bExitGame = true;
  ZrAnimationCache::getInstance()->SetThreadEnd();
}

void ClientUpdate::gotoLogin() {
  // Leaving the world stage here also stops the heartbeat.
  _currentScene = ST_LOGINSCENE;
  SelectRoleMgr::getInstance()->onBackToLogin();
}
