// The world manager: the one place that turns the game server's world
// messages into changes of roles, the map and the screen. It exists once
// per process; the world scene opens it when the player enters the world
// and closes it when the player leaves. While open it holds the handlers of
// the world's 58 message names and the name cache's delegate, runs the map
// change and the per-frame step, and keeps the pop-up window list and the
// notice queue. The 64-bit flag and the server version are set during
// login and role selection and survive close. It also owns the word filter,
// whose keyword lists a loader thread reads once per process.
//
// Every handler reads its message through the one checked view, applies it
// at once on the main thread and returns 0. Where one handler serves a
// message and its twins it tells them apart by the header's id; a message
// of neither id is ignored. Main thread only, but for the keyword reading.
#pragma once

#include <rapidjson/document.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Base/CCMapPoint.h"
#include "Base/s_net_cmd.h"
#include "Map/MapWorld.h"
#include "Role/RoleSources.h"
#include "Texture/CThreadInstance.h"
#include "ZrExtend/WidgetSources.h"

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

class DownloadProgressUI;
class GameToucUI;
class HorizontalMsgBoardUI;
class NPC;
class Role;
struct SkillTypeData;
class VerticalMsgBoardUI;
class ZrLayer;

// It is the roles' world (Role/RoleSources.h), the widgets' window list
// (ZrExtend/WidgetSources.h) and the map manager's world (Map/MapWorld.h);
// its work stage reads the keyword lists.
class World : public RoleWorldSource, public WorldWindows, public MapWorld, public CThreadInstance {
 public:
  using JsonHandler = void (World::*)(const rapidjson::Document&);

  // The keywords filed under one key, in the order they were read.
  struct FlitString {
    std::vector<std::string> vecString;
  };

  struct NpcListenr {
    int iDist = 0;
    bool bEnter = false;
    std::string callFunc;
  };

  static World* getInstance();
  static void SetScene(engine::Scene* scene);
  // The scene the world draws into; every front-end scene and the world
  // scene set it when they start.
  engine::Node* getScene() const override;

  // Life cycle.
  void open();
  void close(bool);
  void InitData();
  void registerMsg();
  void unregisterMsg();
  void DataMgrInit();
  void DataMgrDestory();
  void InitUI();
  void roleInitState();
  void updateRoleData();
  void DestoryUI() { _iOneByOne = 1; }
  int getCompleteOneByOne() const { return _iOneByOne; }
  bool isOpen() const { return m_open; }

  // Set once a server announces the 64-bit layouts; never cleared.
  void set64BitServer(bool on) { _b64BitServer = on; }
  bool get64BitServer() const { return _b64BitServer; }
  void setServerVersion(int version) { _nServerVersion = version; }
  int getServerVersion() const override { return _nServerVersion; }
  void SetAttackCityState(uint32_t activity) { m_uiIsAttackCity = activity; }
  uint32_t GetAttackCityState() const override { return m_uiIsAttackCity; }
  uint32_t getAttackCityState() const { return m_uiIsAttackCity; }

  // What the roles ask of the world.
  bool isGotoNewMap() const override { return _gotoNewMap; }
  bool isAttached() const override { return _attached; }
  void setAttached(bool attached) override { _attached = attached; }
  void deleteLayer(int tag) override;
  int64_t getClientTime() const override;
  void SetNpcDistListener(Role* role) override;
  void DoNpcDistListener(int npcId, bool enter) override;

  // Remote roles.
  unsigned int onGetRemoteCreateLikeRoleState(s_net_cmd* cmd);
  unsigned int onCollideEnd(s_net_cmd* cmd);
  unsigned int onRoleLeaveOffRobot(s_net_cmd* cmd);
  unsigned int onMoveFail(s_net_cmd* cmd);
  unsigned int onTurnHead(s_net_cmd* cmd);
  unsigned int onMonsterTurnHead(s_net_cmd* cmd);
  unsigned int onSynchronizeStand(s_net_cmd* cmd);
  unsigned int onSynchronizeStandEx(s_net_cmd* cmd);
  unsigned int onSynchronizeTeleport(s_net_cmd* cmd);
  unsigned int onSynchronizeWalk(s_net_cmd* cmd);
  unsigned int onSynchronizeRun(s_net_cmd* cmd);
  unsigned int onGetRemoteRoleState(s_net_cmd* cmd);
  unsigned int onGetRemoteRoleStateEx(s_net_cmd* cmd);
  unsigned int onRemoveRemote(s_net_cmd* cmd);
  unsigned int onGetRemoteCreatureState(s_net_cmd* cmd);
  unsigned int onGetRemoteCreatureFirstHurt(s_net_cmd* cmd);
  unsigned int onSpecialMove(s_net_cmd* cmd);
  NPC* searchTestNPC(int typeId, const engine::Vec2& at);
  void clearRemoteList();

  // Attributes, HP, level and experience.
  unsigned int onHPChange(s_net_cmd* cmd);
  unsigned int onMainAttrChange(s_net_cmd* cmd);
  unsigned int onMultiAttrChange(s_net_cmd* cmd);
  unsigned int onOtherAttrChange(s_net_cmd* cmd);
  unsigned int onOtherMutipleAttrChange(s_net_cmd* cmd);
  unsigned int onRoleLevelChanged(s_net_cmd* cmd);
  unsigned int onHitTarget(s_net_cmd* cmd);
  unsigned int onRoleExpChanged(s_net_cmd* cmd);
  unsigned int onGetLocalRoleDayClearData(s_net_cmd* cmd);
  unsigned int onInitActiveInfo(s_net_cmd* cmd);
  unsigned int onGetLeaveExpInfo(s_net_cmd* cmd);
  unsigned int onPickupLeaveExp(s_net_cmd* cmd);
  unsigned int onCreatureName(s_net_cmd* cmd);
  unsigned int onRoleMoveSpeedChange(s_net_cmd* cmd);
  unsigned int onRoleMoveSpeedChangeEx(s_net_cmd* cmd);
  unsigned int onHangeUp(s_net_cmd* cmd);
  unsigned int onNicknameColor(s_net_cmd* cmd);
  unsigned int onNicknameColors(s_net_cmd* cmd);
  unsigned int onAttackCityState(s_net_cmd* cmd);
  void onGetName(unsigned int roleId, const std::string& name);
  void UpDataRoleAttType(int16_t type) override;

  // Death, revive and bodies.
  unsigned int onRoleDead(s_net_cmd* cmd);
  unsigned int onRevive(s_net_cmd* cmd);
  unsigned int onCreatureBobyDeath(s_net_cmd* cmd);
  unsigned int onBobyDisappear(s_net_cmd* cmd);
  void ShowReviveTips(const std::string& text);
  void CloseReviveTips();
  // The revive question's answers: revive in place, or in the home town.
  void slotReviveOk();
  void slotReviveCancel();

  // Map change and triggers.
  unsigned int onGotoNewMap(s_net_cmd* cmd);
  unsigned int onTrigger(s_net_cmd* cmd);
  unsigned int onTriggerAll(s_net_cmd* cmd);
  unsigned int onTriggerRemove(s_net_cmd* cmd);
  unsigned int onTriggerUnLock(s_net_cmd* cmd);
  void gotoNewMapUpdate(float dt);
  void closeMap() override;
  int getGotoNewMapStep() const { return _gotoNewMapStep; }
  uint32_t getNewMapId() const { return _newMapId; }

  // JSON messages.
  unsigned int onJsonMessage(s_net_cmd* cmd);

  // The frame and the window services.
  void update(float dt);
  void UpdateTekeInfo(float dt);
  void AddNewTakeInfo(const std::string& text);
  const std::deque<std::string>& getTakeInfo() const { return m_deqTakeInfo; }
  void AddOtherPopLayer(ZrLayer* layer, int tag, int z) override;
  void DoDeleteLayer(ZrLayer* layer, bool remove) override;
  void CheckAllPopFramesMoveClose();
  void CloseAllNpcLayer(bool flash);
  const std::vector<ZrLayer*>& getPopLayers() const;
  // Empties the pop-up list (every scene start does).
  void clearPopLayers();
  void AddConstLuaLayer(engine::Layer* layer, int tag, int z) override;
  void AddPaoPaoLayer(engine::Layer* layer, int tag);
  ZrLayer* GetChildLayer(int tag) const override;
  void HideUIFrame(ZrLayer* layer, bool flash) override;
  void OpenUIFrame(ZrLayer* layer, bool flash) override;

  // Feature windows.
  void ShowTradUI();
  void ShowSellUI();
  void ShowSellPlayerUI(uint32_t seller);
  // The tip comes in the next frame when the bag holds the item and the
  // player's class may use it.
  void ShowNewEquip(int64_t equipSerial);
  void UpdateNewEquip() { m_bNeedShowNewEquip = true; }
  void CloseNewEquip();
  // The mail window has nothing to close here.
  void CloseEmail() {}
  void ReviveBackCity() {}
  void ShowDownloadProgress(bool show);

  // Notice boards. A bound board is held (one reference) until another
  // board replaces it or the world closes, so a window that frees its board
  // leaves no stale pointer here.
  void BindVerticalZoetrope(VerticalMsgBoardUI* board) override;
  void BindHorizontalZoetrope(HorizontalMsgBoardUI* board);
  void PlayBoardMsg(const std::string& text, int level);
  unsigned int onPaomadengStringVertical(s_net_cmd* cmd);

  // Actions.
  void onManualAttackBtnPressed(int skillId);
  void onAttackBtnPressed();
  void returnToSelectRole();
  unsigned int onReturnSelectRole(s_net_cmd* cmd);
  unsigned int onSoundHelp(s_net_cmd* cmd);

  // NPC distance listeners. An NPC takes its listener's radius when it
  // enters the role manager and when a listener is added for it.
  void AddNpcDistListener(int npcId, int dist, const std::string& func);
  void RemoveNpcDistListener(int npcId);
  void setShowHpTipsValue(uint8_t percent) { m_ShowHpTipsValue = percent; }

  // The fixed overlays that InitUI builds; the world holds one reference on
  // each until it closes.
  GameToucUI* getTouchUI() const { return m_pTouchUI; }
  DownloadProgressUI* getDownloadProgressUI() const { return _DownloadProgressUi; }

  // The word filter (WorldKeyWords.cpp). The first doReadKeyWords queues
  // the reading on a loader thread, later ones do nothing; isReadKeyWords
  // turns true once the lists are whole, found or not.
  void doReadKeyWords();
  bool doThreadWork() override;
  bool isReadKeyWords() const;
  void ReadKeyWords();
  void ReadCustomKeyWord();
  // The text's UTF-8 characters in order: a byte that is no continuation
  // byte with the continuation bytes after it; a continuation byte at the
  // start stands alone. Reads up to the text's NUL and no further.
  static void ChangeToWord(const char* text, std::vector<std::string>& WordVector);
  // Replaces each keyword found by "*"; true when the text changed, and
  // true (the text as given) for any non-empty text while no list is in.
  bool FilterText(std::string& text) const;
  // The keywords filed, custom entries included; 0 until the lists are in.
  size_t getKeyWordCount() const;

  bool _gotoNewMap = false;
  bool _attached = false;
  int m_serveractivityday = 0;  // told by the rewards

  ~World() override = default;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

 private:
  friend struct WorldTestAccess;
  World();

  // Holds the node in the slot, letting go of the one held before.
  template <class T>
  static void hold(T*& slot, T* node) {
    if (node) node->retain();
    if (slot) slot->release();
    slot = node;
  }
  void releaseOverlays();

  template <class Msg>
  void addRemoteRoleState(const Msg* msg, const unsigned char* buffs, uint32_t buffCount);
  template <class Data, class Look, class BuffT>
  bool addRemoteCreatureState(const Data& data, const Look* look, const BuffT* buffs,
                              uint32_t buffCount);
  unsigned int onMove(s_net_cmd* cmd, const char* name, bool walk);
  unsigned int onStand(s_net_cmd* cmd, const char* name);
  Role* placeholder(uint32_t id, const engine::Vec2& at);
  template <class Msg>
  void onHPChangeImpl(const Msg* msg);
  template <class Value>
  void setMainAttr(int type, Value value);
  template <class Msg, class Value>
  void onMultiAttrChangeImpl(s_net_cmd* cmd, const char* name);
  template <class Msg>
  void onOtherMultipleImpl(s_net_cmd* cmd, const char* name);
  void applySpeeds(double walk, double run, float rideWalk, float rideRun);
  void replayBodies();
  void addTrigger(uint32_t mapId, uint32_t id, const float* pos, int64_t model, const float* size);

  void InitJsonFun();
  void onJsonCreatureData(const rapidjson::Document& doc);
  void onJsonRoleWeight(const rapidjson::Document& doc);
  void onJsonSkillTargetList(const rapidjson::Document& doc);
  // The skill's bullet from (srcX, srcY) to the target and its hit there,
  // from the effect table's items of the skill's effect name (x and y are
  // not used).
  void addSkillTargetEffect(const SkillTypeData& skill, Role* source, Role* target, int x, int y,
                            int srcX, int srcY);
  void onJsonForceNextSkill(const rapidjson::Document& doc);
  void onJsonChangeClass(const rapidjson::Document& doc);
  void onJsonChangeSex(const rapidjson::Document& doc);
  void onJsonSdkInfo(const rapidjson::Document& doc);
  void onJsonUpdateAlliaWar(const rapidjson::Document& doc);
  void onJsonRequestAlliaList(const rapidjson::Document& doc);
  void onJsonPayInfo(const rapidjson::Document& doc);
  void onJsonGuildPosName(const rapidjson::Document& doc);
  void onJsonCustomNames(const rapidjson::Document& doc);
  void onJsonExEquipInfo(const rapidjson::Document& doc);

  std::unordered_map<std::string, JsonHandler> _mapJsonCall;
  int _iOneByOne = 1;
  bool m_open = false;
  CCMapPoint m_MyTempPos;
  uint32_t _newMapId = 0xFFFFFFFF;
  int _gotoNewMapStep = 0;
  float m_fOneSecondEvent = 0;
  bool _bDeadName = false;
  uint32_t _killRoleID = 0xFFFFFFFF;
  uint32_t m_uiIsAttackCity = 0;
  std::vector<std::unique_ptr<unsigned char[]>> _remoteRoleStateList;
  std::vector<std::unique_ptr<unsigned char[]>> _remoteCreatureStateList;
  std::vector<NPC*> _roleNPCTest;
  std::map<uint32_t, std::map<int, int>> _mapKuLou;
  std::deque<std::string> m_deqTakeInfo;
  float m_fTakeInfoWaitTime = 1.0f;
  bool m_bNeedShowNewEquip = false;
  bool m_bNeedUpDataRoleAtt = false;
  int16_t m_iUpDataRoleAttType = 0;
  std::vector<std::vector<unsigned char>> _vecNewMapMsg;
  bool m_bIsShowHpTips = false;
  uint8_t m_ShowHpTipsValue = 255;
  std::map<int, NpcListenr> _mapNpcListener;
  GameToucUI* m_pTouchUI = nullptr;
  DownloadProgressUI* _DownloadProgressUi = nullptr;
  VerticalMsgBoardUI* _pVerticalMsgBoard = nullptr;
  HorizontalMsgBoardUI* _pHorizontalMsgBoard = nullptr;
  bool _b64BitServer = false;
  int _nServerVersion = 0;

  // Written by the loader job only, before _bReadKeyWords is stored with
  // release; read only after it is seen true with acquire.
  std::map<std::string, FlitString> m_mapKeyWords;
  std::atomic<bool> _bReadKeyWords{false};
  std::atomic<bool> _bKeyWordsQueued{false};
};
