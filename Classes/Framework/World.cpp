// The world manager's life cycle: its construction, the open and close
// orders of the feature managers, the reset after a reconnection, the
// table of bound messages and the initial-state requests. The handlers
// live in the World*.cpp files beside this one, by subject.
#include "Framework/World.h"

#include <cstring>
#include <string>

#include "Base/TextEncoding.h"
#include "Base/message_id.h"
#include "Effect/EffectFontManager.h"
#include "Email/EmailMgr.h"
#include "Framework/ClientUpdate.h"
#include "Framework/WorldSend.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/AutoGameSetMgr.h"
#include "GameLogic/ConsignManager.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/ExchangeMgr.h"
#include "GameLogic/ExternMgr.h"
#include "GameLogic/GoodsNameManager.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/InstanceMgr.h"
#include "GameLogic/MallMgr.h"
#include "GameLogic/ManagerSources.h"
#include "GameLogic/NameMgr2.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/RemoteRoleStateMgr.h"
#include "GameLogic/RewardMgr.h"
#include "GameLogic/ShopMgr.h"
#include "GameLogic/SkillAnimManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StallMgr.h"
#include "GameLogic/TeamMgr.h"
#include "GameLogic/TitleMgr.h"
#include "GameUI/DownloadProgressUI.h"
#include "GameUI/GameToucUI.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/ToolTip.h"
#include "GameUI/WorldZorder.h"
#include "Map/MapManager.h"
#include "Proto/SelectRoleMsg.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/WebPay.h"
#include "Social/ChatMgr.h"
#include "Social/GuildMgr.h"
#include "Social/HearSayMgr.h"
#include "Social/MasterPrenticeMgr.h"
#include "Social/SecretMgr.h"
#include "Social/SocialMgr.h"
#include "Socket/c_tcp_client.h"
#include "Sound/CSoundMgr.h"
#include "Task/TaskManager.h"
#include "Utils/ServerTime.h"
#include "Utils/Uitls.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/engine/Engine.h"

namespace {

// The bare pointer from SetScene, with no reference taken, so it is valid only while that scene
// lives. It is null until the first SetScene; the question boxes and InitUI test it before they
// add anything.
engine::Scene* g_scene = nullptr;

using Handler = unsigned int (World::*)(s_net_cmd*);

// One message name and the member that handles it. A handler may stand in several rows, as
// onHPChange does for the plain and the "_ex" name, so the name is what tells the rows apart.
struct Binding {
  const char* name;
  Handler handler;
};

// The bound messages in registration order: within a row of twins, the
// base name first. register and unregister walk the same table.
const Binding kBindings[] = {
    {"NET_SIS_get_remote_creature_like_role_state", &World::onGetRemoteCreateLikeRoleState},
    {"NET_SIS_get_remote_creature_like_role_state_ex", &World::onGetRemoteCreateLikeRoleState},
    {"NET_SIS_Collide_End", &World::onCollideEnd},
    {"NET_SIS_get_remote_role_leave_pricitce", &World::onRoleLeaveOffRobot},
    {"NET_SIS_move_failed", &World::onMoveFail},
    {"NET_SIC_change_face", &World::onTurnHead},
    {"NET_SIC_monster_change_face", &World::onMonsterTurnHead},
    {"NET_SIS_synchronize_stand", &World::onSynchronizeStand},
    {"NET_SIS_synchronize_stand_pricitce", &World::onSynchronizeStandEx},
    {"NET_SIS_synchronize_teleport", &World::onSynchronizeTeleport},
    {"NET_SIS_synchronize_walk", &World::onSynchronizeWalk},
    {"NET_SIS_synchronize_run", &World::onSynchronizeRun},
    {"NET_SIS_get_remote_role_state", &World::onGetRemoteRoleState},
    {"NET_SIS_get_remote_role_state_pricitce", &World::onGetRemoteRoleStateEx},
    {"NET_SIS_get_remote_role_state_pricitce_ex", &World::onGetRemoteRoleStateEx},
    {"NET_SIS_remove_remote", &World::onRemoveRemote},
    {"NET_SIS_trigger_unlock", &World::onTriggerUnLock},
    {"NET_SIS_role_hp_change", &World::onHPChange},
    {"NET_SIS_role_hp_change_ex", &World::onHPChange},
    {"NET_SIS_role_dead", &World::onRoleDead},
    {"NET_SIS_role_revive", &World::onRevive},
    {"NET_SIS_single_role_att_change", &World::onMainAttrChange},
    {"NET_SIS_single_role_att_change_ex", &World::onMainAttrChange},
    {"NET_SIS_mutiple_role_att_change", &World::onMultiAttrChange},
    {"NET_SIS_mutiple_role_att_change_ex", &World::onMultiAttrChange},
    {"NET_SIS_single_remote_att_change", &World::onOtherAttrChange},
    {"NET_SIS_single_remote_att_change_ex", &World::onOtherAttrChange},
    {"NET_SIS_mutiple_remote_att_change", &World::onOtherMutipleAttrChange},
    {"NET_SIS_mutiple_remote_att_change_ex", &World::onOtherMutipleAttrChange},
    {"NET_SIS_get_remote_creature_state", &World::onGetRemoteCreatureState},
    {"NET_SIS_get_remote_creature_state_ex", &World::onGetRemoteCreatureState},
    {"NET_SIS_remote_creature_first_hurt", &World::onGetRemoteCreatureFirstHurt},
    {"NET_SIS_change_role_level", &World::onRoleLevelChanged},
    {"NET_SIS_special_move", &World::onSpecialMove},
    {"NET_SIS_hit_target", &World::onHitTarget},
    {"NET_SIS_change_role_exp", &World::onRoleExpChanged},
    {"NET_SIS_change_role_exp_ex", &World::onRoleExpChanged},
    {"NET_SIS_goto_new_map", &World::onGotoNewMap},
    {"NET_SIS_role_day_claer", &World::onGetLocalRoleDayClearData},
    {"NET_SIS_return_role_select", &World::onReturnSelectRole},
    {"NET_SIS_get_active_info", &World::onInitActiveInfo},
    {"NET_SIS_leave_exp_clueon", &World::onGetLeaveExpInfo},
    {"NET_SIS_pickup_leave_exp", &World::onPickupLeaveExp},
    {"NET_SIS_set_tempt_creature_name", &World::onCreatureName},
    {"NET_SIS_move_speed_change", &World::onRoleMoveSpeedChange},
    {"NET_SIS_move_speed_change_ex", &World::onRoleMoveSpeedChangeEx},
    {"NET_SIS_Creature_Boby", &World::onCreatureBobyDeath},
    {"NET_SIS_Creature_Boby_Disappear", &World::onBobyDisappear},
    {"NET_SIS_HangUp", &World::onHangeUp},
    {"NET_SIS_Nickname_Color", &World::onNicknameColor},
    {"NET_SIS_Nickname_Colors_New", &World::onNicknameColors},
    {"NET_SIS_Attack_City_Activity", &World::onAttackCityState},
    {"NET_SIS_paomadeng_string_vertical", &World::onPaomadengStringVertical},
    {"NET_SIS_sound_help", &World::onSoundHelp},
    {"NET_SIS_SendAdd_Trigger", &World::onTrigger},
    {"NET_SIS_SendAll_Trigger", &World::onTriggerAll},
    {"NET_SIS_SendDel_Trigger", &World::onTriggerRemove},
    {"NET_SIS_json_base_msg", &World::onJsonMessage},
};
// Stops the build when a row is added or dropped without changing the number here, so a message
// cannot fall out of the table unnoticed.
static_assert(std::size(kBindings) == 58);

// The init-state types asked for on entry, each with its priority.
struct InitRequest {
  uint32_t type;
  e_network_priority priority;
};
// roleInitState walks this from top to bottom, so the done tasks are asked for first and the
// skills last. The priority is passed along with each request and does not change the order of the
// calls.
const InitRequest kInitRequests[] = {
    {5, NP_NORMAL},          // done tasks
    {6, NP_NORMAL},          // undone tasks
    {4, NP_INSIGNIFICANT},   // friends and enemies
    {10, NP_INSIGNIFICANT},  // master and apprentices
    {13, NP_INSIGNIFICANT},  // other
    {9, NP_CRITICAL},        // guild
    {2, NP_NORMAL},          // items
    {7, NP_NORMAL},          // money
    {1, NP_INSIGNIFICANT},   // skills
};

// The touch HUD and the download strip, on top of the world scene.
constexpr int kOverlayTag = 99999;

// InitUI executes these in the order given and calls LoadAllLua only after the last one, so a new
// script belongs behind those it depends on.
const char* const kStartScripts[] = {
    "Script/LoadLua.lua",    "Script/SetHpChange.lua",    "Script/ItemTip.lua",
    "Script/LoadMainUI.lua", "Script/ItemNodeEffect.lua",
};

// The result can be null; the callers here test it before they use the player.
LocalPlayer* localPlayer() { return RoleManager::getInstance()->getLocalPlayer(); }

// The managers' questions on the world scene.
constexpr int kWorldQuestionTag = 109;

// The world as the managers reach it: its server flag, the new-equipment
// window, the sound effects, the manual attack and its map change.
class WorldManagerFace : public ManagerWorld {
 public:
  bool get64BitServer() const override { return World::getInstance()->get64BitServer(); }
  void UpdateNewEquip() override { World::getInstance()->UpdateNewEquip(); }
  void playSoundEffect(int soundId) override {
    CSoundMgr::getHinstance()->playSoundEffect(soundId);
  }
  void onManualAttackBtnPressed(int skillId) override {
    World::getInstance()->onManualAttackBtnPressed(skillId);
  }
  bool isGotoNewMap() const override { return World::getInstance()->isGotoNewMap(); }
  void ShowSellUI() override { World::getInstance()->ShowSellUI(); }
  void ShowSellPlayerUI(unsigned sellerId) override {
    World::getInstance()->ShowSellPlayerUI(sellerId);
  }
  void CloseNewEquip() override { World::getInstance()->CloseNewEquip(); }
  void ShowNewEquip(int64_t serial) override { World::getInstance()->ShowNewEquip(serial); }
  // World::CloseEmail has an empty body, so this call changes nothing.
  void CloseEmail() override { World::getInstance()->CloseEmail(); }
  void setServerActivityDay(int day) override { World::getInstance()->m_serveractivityday = day; }
  void DoDeleteLayer(engine::Node* window, bool remove) override {
    // Managers hand over a plain node. A null pointer or a node that is no ZrLayer makes the cast
    // yield null and the call is skipped, so the world's window list only ever gets layers from
    // here.
    if (auto* layer = dynamic_cast<ZrLayer*>(window))
      World::getInstance()->DoDeleteLayer(layer, remove);
  }
  // Also an empty function in World; the revive question's own answers go through slotReviveOk and
  // slotReviveCancel instead.
  void ReviveBackCity() override { World::getInstance()->ReviveBackCity(); }
  tagDWORDTime currentServerTime() const override {
    return ServerTime::getInstance()->cal_current_server_dword_time();
  }
  void askTwoButton(const std::string& title, const std::string& text, const std::string& ok,
                    const std::string& cancel, std::function<void()> onOk) override {
    engine::Node* scene = World::getInstance()->getScene();
    // Without a scene the question is dropped: no box appears, onOk never runs and the manager
    // gets no sign of it.
    if (!scene) return;
    MessageBoxUi* box =
        MessageBoxUi::createWithTwoBtn(title.c_str(), text.c_str(), ok.c_str(), cancel.c_str());
    if (!box) return;
    // The answer is in place before the box joins the scene, so the first press already finds it.
    // Cancel has no callback in this variant; a manager that must hear of it uses askQuestion.
    box->doEvenButtonOK(std::move(onOk));
    scene->addChild(box, WZ_MESSAGEBOX, kWorldQuestionTag);
  }
  void AddNewTakeInfo(const std::string& text) override {
    World::getInstance()->AddNewTakeInfo(text);
  }
  void FilterText(std::string& text) const override { World::getInstance()->FilterText(text); }
  // Leaves through the third-party SDK's event, not through a stage switch made here.
  void logoutToLogin() override { Uitls::shareHinstance()->doEventThirdSDK(0); }
  void PlayBoardMsg(const std::string& text, int channel) override {
    World::getInstance()->PlayBoardMsg(text, channel);
  }
  engine::Node* worldScene() const override { return World::getInstance()->getScene(); }
  void returnToSelectRole() override { World::getInstance()->returnToSelectRole(); }
  void askQuestion(const std::string& title, const std::string& text, const std::string& ok,
                   const std::string& cancel, std::function<void()> onOk,
                   std::function<void()> onCancel) override {
    engine::Node* scene = World::getInstance()->getScene();
    if (!scene) return;
    MessageBoxUi* box =
        MessageBoxUi::createWithTwoBtn(title.c_str(), text.c_str(), ok.c_str(), cancel.c_str());
    if (!box) return;
    box->doEvenButtonOK(std::move(onOk));
    // The box's cancel signal is connected to an object and one of its members, so the plain
    // function is wrapped in a node. As a child of the box the node needs no owner of its own, and
    // without a cancel answer none is built.
    if (onCancel) box->addChild(CancelAnswer::create(box, std::move(onCancel)));
    scene->addChild(box, WZ_MESSAGEBOX, kWorldQuestionTag);
  }

 private:
  // The Cancel answer of one box: a child of the box, so it lives as long.
  class CancelAnswer : public engine::Node {
   public:
    static CancelAnswer* create(MessageBoxUi* box, std::function<void()> answer) {
      auto* node = new CancelAnswer();
      node->m_answer = std::move(answer);
      box->signalCancelBtnPressed.connect(node, &CancelAnswer::run);
      // Hands the creation reference to the autorelease pool. From then on the parent's reference
      // keeps the node alive, so the caller has to add it to the box right away, as askQuestion
      // does.
      node->autorelease();
      return node;
    }

   private:
    void run() {
      // Calling an empty std::function throws, hence the test.
      if (m_answer) m_answer();
    }
    std::function<void()> m_answer;
  };
};

}  // namespace

World* World::getInstance() {
  // Built on the first call and kept until the process ends; leaving the world only calls close,
  // so members that close does not reset keep their values for the next entry.
  static World instance;
  return &instance;
}

World::World() {
  InitJsonFun();
  // The face holds no state and looks the world up at each call. It must not be used before this
  // constructor returns: getInstance would then re-enter the initialisation of its own static,
  // which is undefined. Being complete before the world is, it is also destroyed after it.
  static WorldManagerFace managers;
  setManagerWorld(&managers);
}

void World::SetScene(engine::Scene* scene) {
  g_scene = scene;
  // The pop-up list holds bare pointers to windows of the scene before, so it is emptied together
  // with the change of scene.
  getInstance()->clearPopLayers();
}

engine::Node* World::getScene() const { return g_scene; }

// The roles and the windows ask the world through their sources from here on.
void World::open() {
  // Both sources come first because the managers, windows and scripts started below may already
  // ask the world something.
  setRoleWorld(this);
  setWorldWindows(this);
  m_deqTakeInfo.clear();
  ClientUpdate::getInstance()->_currentScene = ST_WORLDSCENE;
  RewardMgr::getInstance()->init();
  // Started here and not in DataMgrInit, yet ended in DataMgrDestory with the rest.
  AutoGameSetMgr::getInstance()->Init();
  // The handlers must be bound before roleInitState sends its requests, or the answers would find
  // no one to take them. The managers and the windows are set up in between, so an answer also
  // finds the state it changes.
  registerMsg();
  DataMgrInit();
  InitUI();
  roleInitState();
  if (LocalPlayer* player = localPlayer()) {
    std::string name;
    // On a hit in the name cache the player's name, the script windows and the platform's role
    // data are brought up to date at once. On a miss all three are skipped here, and a name that
    // arrives later comes in through onGetName, which registerMsg has connected.
    if (NameMgr2::getInstance()->queryName(player->_id, name)) {
      player->setName(name.c_str());
      CppLua::getInstance()->UpdateUIName();
      updateRoleData();
    }
  }
  ToolTip::getInstance()->UpdateCenter();
  PackageManager::getInstance()->UpdatePlayerCapital();
  // Set last, so isOpen still answers false to code that runs during the steps above, the start
  // scripts included.
  m_open = true;
}

// Takes the world down in an order that matters: the handlers are unbound before the managers go,
// so no message can reach a manager already destroyed, and the map is closed after the roles on it
// have been freed. The argument is not used. The 64-bit flag and the server version are left
// alone.
void World::close(bool) {
  // Map change messages still waiting belong to this stay and must not be replayed at the next
  // entry.
  _vecNewMapMsg.clear();
  NameMgr2::getInstance()->clear();
  unregisterMsg();
  DataMgrDestory();
  releaseOverlays();
  _attached = false;
  MapManager::getInstance()->closeMap(true);
  _iOneByOne = 1;
  m_open = false;
}

// Runs between registerMsg and InitUI, so the managers are ready before the first script executes.
// A manager added here normally needs its counterpart in DataMgrDestory and, if its data goes
// stale when the connection drops, a line in InitData.
void World::DataMgrInit() {
  SkillManager::getInstance()->init();
  GuildMgr::getInstance()->init();
  SocialMgr::getInstance()->Init();
  MasterPrenticeMgr::getInstance()->Init();
  TeamMgr::getInstance()->Init();
  PackageManager::getInstance()->init();
  GroundItemManager::getInstance()->init();
  EffectFontManager::getInstance()->initLabelCache();
  ChatMgr::getInstance()->Init();
  HearSayMgr::getInstance()->Init();
  ExchangeBusinessMgr::getInstance()->Init();
  RemoteRoleStateMgr::getInstance()->init();
  AutoActionMgr::getInstance()->Init();
  StallMgr::getInstance()->Init();
  ExchangeMgr::getInstance()->Init();
  ShopMgr::getInstance()->init();
  EmailMgr::getInstance()->Init();
  // Nothing else starts the quests and instances.
  TaskManager::GetInstance()->initDB();
  TaskManager::GetInstance()->Init();
  InstanceMgr::getInstance()->Init();
  SecretMgr::getInstance()->Init();
  ConsignManager::getInstance()->Init();
  GoodsNameManager::getInstance()->Init();
  TitleMgr::getInstance()->Init();
  MallMgr::getInstance()->Init();
  ExternMgr::getInstance()->Init();
}

// Not the reverse of DataMgrInit; the goods names stay.
void World::DataMgrDestory() {
  PackageManager::getInstance()->destroy();
  SkillAnimManager::getInstance()->clearAll();
  SkillManager::getInstance()->destroy();
  // Frees the roles in the middle of the list, so the managers destroyed below this line must not
  // count on a role pointer they have kept.
  RoleManager::getInstance()->freeAll();
  MallMgr::getInstance()->Destroy();
  RemoteRoleStateMgr::getInstance()->Destroy();
  SocialMgr::getInstance()->Destroy();
  MasterPrenticeMgr::getInstance()->Destroy();
  TeamMgr::getInstance()->Destroy();
  AutoActionMgr::getInstance()->Destroy();
  ChatMgr::getInstance()->Destroy();
  HearSayMgr::getInstance()->Destroy();
  ExchangeBusinessMgr::getInstance()->Destroy();
  GroundItemManager::getInstance()->destroy();
  GuildMgr::getInstance()->destroy();
  StallMgr::getInstance()->Destroy();
  ExchangeMgr::getInstance()->Destroy();
  ShopMgr::getInstance()->destroy();
  EmailMgr::getInstance()->Destroy();
  TaskManager::GetInstance()->Destroy();
  InstanceMgr::getInstance()->Destroy();
  SecretMgr::getInstance()->Destroy();
  ConsignManager::getInstance()->Destroy();
  // The counterpart of the Init call in open.
  AutoGameSetMgr::getInstance()->Destroy();
  TitleMgr::getInstance()->Destroy();
  ExternMgr::getInstance()->Destroy();
}

// After a reconnection, with the world still open. A drop while dead
// closed the revive question and the restore does not reopen it, so a
// dead player gets it back here.
void World::InitData() {
  // The managers are reset in place: nothing is destroyed, the message bindings stay and the
  // windows are not rebuilt. Managers not listed, such as chat, quests and instances, keep what
  // they hold.
  SkillManager::getInstance()->initData();
  GuildMgr::getInstance()->initData();
  SocialMgr::getInstance()->InitData();
  TeamMgr::getInstance()->InitData();
  PackageManager::getInstance()->initData();
  ExchangeBusinessMgr::getInstance()->Reset();
  StallMgr::getInstance()->Reset();
  EmailMgr::getInstance()->Reset();
  SecretMgr::getInstance()->Reset();
  ConsignManager::getInstance()->Reset();
  GoodsNameManager::getInstance()->Reset();
  AutoGameSetMgr::getInstance()->Reset();
  ExternMgr::getInstance()->initData();
  // Unlike its neighbours the mall has no separate reset call here; it goes through the same Init
  // as on entry.
  MallMgr::getInstance()->Init();
  LocalPlayer* player = localPlayer();
  // The box is looked up by its name first, so a dead player whose question is still open does not
  // get a second one. The text is empty because no death message is at hand to name a killer.
  if (player && player->getAttribute(ERA_DEAD) == 1 &&
      !CppLua::getInstance()->GetUsedLayer("RelifeAskBox"))
    ShowReviveTips("");
}

void World::registerMsg() {
  c_tcp_client& client = c_tcp_client::getSingleton();
  // The client gets the name, this object and the handler. unregisterMsg passes the same three for
  // each row, so a binding made outside the table would not be taken back by it.
  for (const Binding& b : kBindings) client.register_net_cmd(b.name, this, b.handler);
  // The name cache reports by a signal and not by a network message, so it is connected apart from
  // the table and needs its own disconnect.
  NameMgr2::getInstance()->_sigGetName.connect(this, &World::onGetName);
}

void World::unregisterMsg() {
  c_tcp_client& client = c_tcp_client::getSingleton();
  for (const Binding& b : kBindings) client.unregister_net_cmd(b.name, this, b.handler);
  NameMgr2::getInstance()->_sigGetName.disconnect(this, &World::onGetName);
}

void World::InitUI() {
  m_fOneSecondEvent = 0;
  m_deqTakeInfo.clear();
  m_fTakeInfoWaitTime = -1.0f;
  // The world takes its own reference, so the pointer stays valid even if the scene lets go of its
  // child first. On a later entry hold retains the new overlay before it releases any old one.
  hold(m_pTouchUI, GameToucUI::create());
  hold(_DownloadProgressUi, DownloadProgressUI::create());
  // Without a scene the overlays are still built and held, only not shown.
  if (g_scene) {
    // Both overlays carry the same tag, so a search by tag cannot tell them apart; use getTouchUI
    // and getDownloadProgressUI.
    if (m_pTouchUI) g_scene->addChild(m_pTouchUI, WZ_GAMEBAR, kOverlayTag);
    if (_DownloadProgressUi) g_scene->addChild(_DownloadProgressUi, WZ_GAMEBAR, kOverlayTag);
  }
  LuaControl* lua = LuaControl::GetInstance();
  for (const char* script : kStartScripts) lua->ToExeFile(script);
  // Called by name, so the scripts above must have been executed by now.
  lua->CallFunc("LoadAllLua", "");
}

// A null node makes hold release the old one and clear the slot, so calling this twice does no
// harm. The type is spelled out because it cannot be deduced from nullptr. The two notice boards
// were bound by windows, not built by InitUI, but their references end here too.
void World::releaseOverlays() {
  hold<GameToucUI>(m_pTouchUI, nullptr);
  hold<DownloadProgressUI>(_DownloadProgressUi, nullptr);
  hold<VerticalMsgBoardUI>(_pVerticalMsgBoard, nullptr);
  hold<HorizontalMsgBoardUI>(_pHorizontalMsgBoard, nullptr);
}

void World::roleInitState() {
  // One request object serves the whole loop; only its eType changes from one send to the next.
  auto request = net_cmd_of<NET_SIC_get_role_init_state>("NET_SIC_get_role_init_state");
  for (const InitRequest& r : kInitRequests) {
    request.eType = r.type;
    sendToServer(request, r.priority);
  }
  GuildMgr::getInstance()->sendCastleDataRequest();
  // Issued after the nine typed requests and the castle request, so the load is reported complete
  // only once the state has been asked for.
  sendToServer(net_cmd_of<NET_SIC_load_complete>("NET_SIC_load_complete"), NP_NORMAL);
  RewardMgr::getInstance()->sendServerActivityNotice();
  if (LocalPlayer* player = localPlayer()) player->sendInitTitle();
}

// Reports the role to the platform's SDK: id, name, server, level and one attribute, all as text.
// Nothing is sent without a local player. open calls it after setting the cached name, so that the
// report carries that name.
void World::updateRoleData() {
  LocalPlayer* player = localPlayer();
  if (!player) return;
  const WebPay* pay = WebPay::GetInstance();
  // The server name is kept in GBK and is converted to match the UTF-8 role name. The cast on the
  // attribute drops any fraction: a value of 1234.7 goes out as "1234", where std::to_string on
  // the double would give "1234.700000".
  Uitls::shareHinstance()->uploadGameData(
      std::to_string(player->_id), player->getKeyNameUTF8(), std::to_string(pay->GetServerID()),
      GBKToUTF8(pay->getServerName()), std::to_string(player->_level),
      std::to_string(static_cast<long long>(player->getAttribute(ERA_ExAttackMax))));
  player->sendPlayerToQuick();
}
