// The world's per-frame step and its window services: the HUD values, the
// script timers, the bottom-left notice queue, the notice boards, the
// deferred refreshes, the low-HP tip, the pop-up window list with its
// closing rules, the fixed and feature windows, the attack buttons, the NPC
// distance listeners and the return to role selection.
//
// A window on the pop-up list is held (one reference) while listed, so a
// window that a script closed and freed elsewhere is never touched through
// a stale pointer; it leaves the list through DoDeleteLayer or the NPC
// closing rules.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "Base/utf_text.h"
#include "Framework/ClientUpdate.h"
#include "Framework/StageSwitch.h"
#include "Framework/World.h"
#include "Framework/WorldRoles.h"
#include "Framework/WorldSend.h"
#include "GameLogic/AutoActionMgr.h"
#include "GameLogic/ExchangeBusinessMgr.h"
#include "GameLogic/GroundItemManager.h"
#include "GameLogic/ItemRules.h"
#include "GameLogic/PackageManager.h"
#include "GameUI/DownloadProgressUI.h"
#include "GameUI/ToolTip.h"
#include "Proto/WorldMsg.h"
#include "Role/ERoleAttribute.h"
#include "Role/NPC.h"
#include "Script/CppLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaEventManage.h"
#include "Socket/net_view.h"
#include "Sound/CSoundMgr.h"
#include "Utils/UiMgr.h"
#include "ZrExtend/HorizontalMsgBoardUI.h"
#include "ZrExtend/VerticalMsgBoardUI.h"
#include "ZrExtend/ZrLayer.h"
#include "platform/android/Log.h"
#include "platform/engine/Engine.h"

using namespace world;

namespace {

// AddNewTakeInfo keeps the queue at this many lines: an eleventh notice pushes out the oldest.
constexpr size_t kTakeInfoKept = 10;
// Added to the caller's z on the scene, so a window asked for at z 2 sits at 25. The running-scene
// fallback in AddOtherPopLayer does not add it.
constexpr int kPopUpDepth = 23;
// Used as it is, with no offset from the caller; a pop-up window would need a z of 9981 to reach
// the same depth.
constexpr int kPaoPaoDepth = 10004;

// One list for the whole process, not one per World, built on first use. Each entry stands for one
// reference that must be given back when the entry goes.
std::vector<ZrLayer*>& popLayers() {
  static std::vector<ZrLayer*> layers;
  return layers;
}

// The pointer is copied out first because erase invalidates the iterator, and the release comes
// last because it may destroy the window. Callers must work out their position in the list again
// afterwards.
void dropPopLayer(std::vector<ZrLayer*>::iterator it) {
  ZrLayer* layer = *it;
  popLayers().erase(it);
  layer->release();
}

}  // namespace

// This is the live list, not a copy: closing a window while walking it changes the list under the
// caller.
const std::vector<ZrLayer*>& World::getPopLayers() const { return popLayers(); }

// The list is emptied by the swap before the first release, so a destructor that reaches the list
// finds it empty instead of half walked. The windows are neither closed nor taken off the scene
// here; only the list's references go.
void World::clearPopLayers() {
  std::vector<ZrLayer*> held;
  held.swap(popLayers());
  for (ZrLayer* layer : held) layer->release();
}

// The low-HP percent; a maximum of 0 or less counts as full. Multiplied
// before dividing, so that 29 of 100 is 29, not 28.999...
static int hpPercent(int64_t hp, int64_t maxHp) {
  // This also keeps the division below from dividing by zero.
  if (maxHp <= 0) return 100;
  return toInt(static_cast<double>(hp) * 100.0 / static_cast<double>(maxHp));
}

// Runs in a fixed order: HUD values, script timers, notices, then the requests other methods left
// as flags, and last the low-HP tip. Script timers run before the flags are read, so a request
// raised by a timer is served in the same frame.
void World::update(float dt) {
  ToolTip::getInstance()->UpdateWait(dt);
  LocalPlayer* player = localPlayer();
  // Without a local player only the tooltip wait has advanced. The timers stand still and raised
  // flags stay raised until a frame that has a player.
  if (!player) {
    android::log_write(android::LogPriority::Error, "World", "assert: update");
    return;
  }
  const CCMapPoint tile = player->getMapTitlePoint();
  // The NPC windows are checked only when the player reaches another tile, not on each frame.
  if (!(tile == m_MyTempPos)) {
    m_MyTempPos = tile;
    CheckAllPopFramesMoveClose();
  }
  CppLua* lua = CppLua::getInstance();
  lua->UpdateUIMyHp(player->getAttribute(ERA_HP), player->getAttribute(ERA_MaxHP));
  lua->UpdateUIMyMp(player->getAttribute(ERA_MP), player->getAttribute(ERA_MaxMP));
  lua->UpdateUIMyExp(player->_curLevelExp, player->_curMaxExp);
  lua->UpdateMyPower(static_cast<int>(player->getAttribute(ERA_ExAttackMax)));
  clearRemoteList();
  // The download strip updates on its own schedule: a second update here
  // would count its half second twice as fast.
  if (_pVerticalMsgBoard) _pVerticalMsgBoard->UpdateShow(dt);
  lua->DoTimeEvent(dt);
  m_fOneSecondEvent += dt;
  // The sum is reset, not reduced by one second, so the excess is dropped: with frames of 0.4 s it
  // fires at 1.2 s and next at 2.4 s.
  if (m_fOneSecondEvent > 1.0f) {
    GroundItemManager::getInstance()->ShowDorpInfo();
    m_fOneSecondEvent = 0;
  }
  UpdateTekeInfo(dt);
  LuaControl* script = LuaControl::GetInstance();
  if (m_bNeedShowNewEquip) {
    // Lowered before the script runs, so that a new request made by the script stays for the next
    // frame. Several items gained in one frame lead to a single refresh.
    m_bNeedShowNewEquip = false;
    if (lua->GetUsedLayer("NewEquipTipUI")) {
      script->ToExeFile("Script/NewEquipTipUI.lua");
      script->CallFunc("NewEquipTipUIOpen", "");
      lua->OpenShowLayer("NewEquipTipUI");
    } else {
      script->CallFunc("NewEquipTip.UpdateNewEquip", "");
    }
  }
  if (m_bNeedUpDataRoleAtt) {
    m_bNeedUpDataRoleAtt = false;
    script->CallFunc("Package.UpDataRoleAtt", "%i", static_cast<int>(m_iUpDataRoleAttType));
    // Cleared after the call, so the recorded changes are still there while the script handles
    // them.
    player->ChangeArributeData.clear();
  }
  PackageManager::getInstance()->DoBagChangeEvent();
  const int percent = hpPercent(player->getAttribute(ERA_HP), player->getAttribute(ERA_MaxHP));
  // Both sides are compared as unsigned. With a threshold of 30, a percent of 29 is below and 30
  // is not; a percent of -5 from negative HP wraps to 4294967291 and does not count as below.
  const bool below = static_cast<uint32_t>(m_ShowHpTipsValue) > static_cast<uint32_t>(percent);
  // The event goes out only when the player crosses the threshold, in either direction. The
  // percent it carries is the one at the crossing, and further changes on the same side send
  // nothing.
  if (below != m_bIsShowHpTips) {
    m_bIsShowHpTips = below;
    const auto shown = static_cast<uint8_t>(percent);
    LuaEventManage::getInstance()->Dispatch(
        "UPDATE_HP_TIPS", [below, shown](const std::string& fn) {
          LuaControl::GetInstance()->CallFunc(fn, "%b%i", below, static_cast<int>(shown));
        });
  }
}

// A negative wait means idle. Otherwise each round sends all queued lines, drops the oldest and
// waits a second: with A and B queued the handlers get "A</n>B</n>", then "B</n>", then an empty
// text that clears the display.
void World::UpdateTekeInfo(float dt) {
  if (m_fTakeInfoWaitTime < 0) return;
  m_fTakeInfoWaitTime -= dt;
  if (m_fTakeInfoWaitTime > 0) return;
  std::string shown;
  for (const std::string& line : m_deqTakeInfo) shown += line + "</n>";
  // The text is captured by reference, so the handlers have to run before Dispatch returns.
  LuaEventManage::getInstance()->Dispatch("UPDATE_LEFT_TIPS", [&shown](const std::string& fn) {
    LuaControl::GetInstance()->CallFunc(fn, "%s", shown.c_str());
  });
  // The round with an empty queue leaves the wait at or below zero instead of starting a new
  // second; once it is negative, the method idles until AddNewTakeInfo sets it again.
  if (m_deqTakeInfo.empty()) return;
  m_fTakeInfoWaitTime = 1.0f;
  m_deqTakeInfo.pop_front();
}

void World::AddNewTakeInfo(const std::string& text) {
  if (m_deqTakeInfo.size() >= kTakeInfoKept) m_deqTakeInfo.pop_front();
  m_deqTakeInfo.push_back(text);
  // Only an idle timer is restarted, so that the next frames show the line almost at once. A
  // running one is left alone, and the new line appears with its next round, at most about a
  // second later.
  if (m_fTakeInfoWaitTime < 0) m_fTakeInfoWaitTime = 0.01f;
}

// With a world scene the window is listed and held, so the closing rules reach it. Without one it
// goes to the running scene unlisted, and those rules never see it; with neither it is not
// attached at all.
void World::AddOtherPopLayer(ZrLayer* layer, int tag, int z) {
  if (!layer) return;
  if (engine::Node* scene = getScene()) {
    scene->addChild(layer, z + kPopUpDepth, tag);
    // This reference belongs to the list and is separate from the scene's own, so the pointer
    // stays valid even after the window leaves the scene.
    layer->retain();
    popLayers().push_back(layer);
  } else if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
    running->addChild(layer, z, tag);
  }
}

// The window leaves the script host's registry at once: one made in this
// frame lives on in the autorelease pool, and a window opened again under
// its name must not find it and skip its script.
void World::DoDeleteLayer(ZrLayer* layer, bool remove) {
  // Without a world scene nothing happens, and the window also stays in the script registry and on
  // the list. With remove false it is unregistered and unlisted but stays with its parent.
  if (!layer || !getScene()) return;
  layer->retain();  // the removal below may drop the last other reference
  CppLua::getInstance()->DelLayerNode(layer);
  if (remove) layer->removeFromParent();
  std::vector<ZrLayer*>& list = popLayers();
  // Searched afresh after each drop, since the erase invalidates the iterator; a window listed
  // twice gives back both references.
  for (auto it = std::find(list.begin(), list.end(), layer); it != list.end();
       it = std::find(list.begin(), list.end(), layer))
    dropPopLayer(it);
  // This may destroy the window, so a caller without a reference of its own must not use it
  // afterwards.
  layer->release();
}

void World::deleteLayer(int tag) {
  if (ZrLayer* layer = GetChildLayer(tag)) DoDeleteLayer(layer, true);
}

// These windows are not put on the pop-up list, so the NPC closing rules do not apply to them, and
// the z is used without the pop-up offset.
void World::AddConstLuaLayer(engine::Layer* layer, int tag, int z) {
  if (!layer) return;
  engine::Node* parent = getScene();
  if (!parent) parent = engine::Director::getInstance()->getRunningScene();
  if (parent) parent->addChild(layer, z, tag);
}

// The window may already be the child it replaces: held across the swap.
void World::AddPaoPaoLayer(engine::Layer* layer, int tag) {
  engine::Node* scene = getScene();
  if (!layer || !scene) return;
  layer->retain();
  // Keeps one layer per tag, so that a later lookup by tag finds the new one.
  scene->removeChildByTag(tag);
  scene->addChild(layer, kPaoPaoDepth, tag);
  layer->release();
}

// The cast gives null for an unknown tag and also for a child that is not a ZrLayer, so callers
// need one check for both.
ZrLayer* World::GetChildLayer(int tag) const {
  engine::Node* scene = getScene();
  return scene ? dynamic_cast<ZrLayer*>(scene->getChildByTag(tag)) : nullptr;
}

void World::HideUIFrame(ZrLayer* layer, bool flash) {
  if (layer) layer->FlashClose(flash);
}

void World::OpenUIFrame(ZrLayer* layer, bool flash) {
  if (layer) layer->FlashOpen(flash);
}

void World::ShowTradUI() { CppLua::getInstance()->OpenLuaLayer("TradUI", "TradUI.TradUIOpen"); }

void World::ShowSellUI() { CppLua::getInstance()->OpenLuaLayer("StallUI", "StallUI.StallUIOpen"); }

// The opener is a function of the StallUI table while the list is filled through StallPlayerUI, so
// renaming either in the scripts breaks this. The seller id is passed as a signed 32-bit number:
// ids from 2147483648 up arrive negative.
void World::ShowSellPlayerUI(uint32_t seller) {
  CppLua::getInstance()->OpenLuaLayer("StallPlayerUI", "StallUI.StallPlayerUIOpen");
  LuaControl::GetInstance()->CallFunc("StallPlayerUI.UpdateItemList", "%i",
                                      static_cast<int>(seller));
}

// Only raises a flag, and only for an item that is in the bag and passes EnableClassItem; the next
// update does the script work.
void World::ShowNewEquip(int64_t equipSerial) {
  PackageManager* items = PackageManager::getInstance();
  const tagStallGoodsInfo* item = items->getItem(EICT_Bag, equipSerial);
  if (item && EnableClassItem(item->typeID)) m_bNeedShowNewEquip = true;
}

void World::CloseNewEquip() {
  if (ZrLayer* layer = CppLua::getInstance()->GetUsedLayer("NewEquipTipUI"))
    DoDeleteLayer(layer, true);
  // Drops a request that is still waiting, which would otherwise be served by the next update
  // after the window was closed.
  m_bNeedShowNewEquip = false;
}

void World::ShowDownloadProgress(bool show) {
  if (_DownloadProgressUi) _DownloadProgressUi->setShow(show);
}

void World::BindVerticalZoetrope(VerticalMsgBoardUI* board) { hold(_pVerticalMsgBoard, board); }

void World::BindHorizontalZoetrope(HorizontalMsgBoardUI* board) {
  hold(_pHorizontalMsgBoard, board);
}

// A message that comes while no board is bound is dropped, not queued.
void World::PlayBoardMsg(const std::string& text, int level) {
  if (_pHorizontalMsgBoard) _pHorizontalMsgBoard->runMsg(text, level);
}

int64_t World::getClientTime() const { return ClientUpdate::getInstance()->getTime(); }

// Closes the listed windows whose NPC can no longer be found or is hidden. No distance is measured
// here, and windows with an NPC id of 0 are left alone.
void World::CheckAllPopFramesMoveClose() {
  if (!getScene()) return;
  std::vector<ZrLayer*>& list = popLayers();
  for (auto it = list.begin(); it != list.end();) {
    ZrLayer* layer = *it;
    const uint64_t npc = layer->GetNPCID();
    Role* role = npc ? roles()->findRoleOny(static_cast<uint32_t>(npc)) : nullptr;
    if (npc != 0 && (!role || !role->isVisible())) {
      // Closed while the list still holds its reference, so the window cannot be destroyed in the
      // middle of its own closing.
      layer->TrueClose(true);
      // The position is kept as an index because the erase invalidates the iterator. After entry 1
      // of three is dropped, index 1 is the former last entry, so none is skipped.
      const auto at = it - list.begin();
      dropPopLayer(it);
      it = list.begin() + at;
    } else {
      ++it;
    }
  }
}

// Unlike CheckAllPopFramesMoveClose, this closes each window that has an NPC id, whether or not
// the NPC is still in view.
void World::CloseAllNpcLayer(bool flash) {
  std::vector<ZrLayer*>& list = popLayers();
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->GetNPCID() != 0) {
      (*it)->TrueClose(flash);
      const auto at = it - list.begin();
      dropPopLayer(it);
      it = list.begin() + at;
    } else {
      ++it;
    }
  }
}

// Dual practice, a stall or a trade keeps the player from attacking.
static bool busy(const LocalPlayer* player) {
  return player->isInRoleStateAny(ERA_ShuangXiu) || player->isInRoleStateAny(ERA_Stall) ||
         player->isInRoleStateAny(ERA_Exchange);
}

static void stopAutoAction() {
  AutoActionMgr* action = AutoActionMgr::getInstance();
  if (action->b_auto_action) action->Set_Auto_Action(false);
}

// Auto action stops even when no skill follows. A free player uses the skill, a trading one only
// has the trade cancelled, and one in dual practice or at a stall does nothing.
void World::onManualAttackBtnPressed(int skillId) {
  stopAutoAction();
  LocalPlayer* player = localPlayer();
  if (!player) return;
  if (!busy(player))
    player->onUserSkillActive(skillId, engine::Vec2{});
  else if (player->isInRoleStateAny(ERA_Exchange))
    ExchangeBusinessMgr::getInstance()->CancleExchange();
}

void World::onAttackBtnPressed() {
  LocalPlayer* player = localPlayer();
  if (!player) return;
  // Tested before busy, which is also true during a trade and would return without cancelling it.
  if (player->isInRoleStateAny(ERA_Exchange)) {
    ExchangeBusinessMgr::getInstance()->CancleExchange();
    return;
  }
  if (busy(player)) return;
  roles()->autoSelectCanAttackRole();
  // The selection is read back after the automatic choice; 0 means there is nothing to attack.
  const uint32_t target = roles()->getSelectedRole();
  if (target == 0) return;
  player->setEnterAttackState();
  player->attackTo(target);
  // Reached only once an attack was ordered: each early return above leaves auto action running.
  stopAutoAction();
}

// Only asks the server. The stage changes in onReturnSelectRole when a reply without an error
// arrives; the windows are closed already, so they stay closed if the server refuses.
void World::returnToSelectRole() {
  UiMgr::getInstance()->closeAllOpendUi();
  sendToServer(net_cmd_of<NET_SIC_return_role_select>("NET_SIC_return_role_select"), NP_NORMAL);
}

unsigned int World::onReturnSelectRole(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_return_role_select>(cmd, "NET_SIS_return_role_select");
  if (!msg || msg->dw_error_code != 0) return 0;
  if (StageSwitch* stages = stageSwitch()) stages->gotoSelectRole();
  return 0;
}

unsigned int World::onPaomadengStringVertical(s_net_cmd* cmd) {
  const auto* msg =
      net_view<NET_SIS_paomadeng_string_vertical>(cmd, "NET_SIS_paomadeng_string_vertical");
  if (!msg) return 0;
  char16_t units[256];  // copied out: the packed field need not be aligned
  // Copies 512 bytes whatever the length of the text, so the message field must hold at least 256
  // units.
  std::memcpy(units, msg->msg, sizeof units);
  char utf8[512] = {};
  Utf16ToUtf8(std::u16string_view(units, 256), utf8, sizeof utf8);
  if (_pVerticalMsgBoard) _pVerticalMsgBoard->AddShowString(utf8);
  return 0;
}

unsigned int World::onSoundHelp(s_net_cmd* cmd) {
  const auto* msg = net_view<NET_SIS_sound_help>(cmd, "NET_SIS_sound_help");
  // Only sound id 0 is acted on; other ids are ignored.
  if (msg && msg->soundID == 0) CSoundMgr::getHinstance()->playSoundEffect(2);
  return 0;
}

// A second call for the same NPC replaces its entry and resets it to "not entered", so the next
// entry is reported again. The NPC need not exist yet: a null role is ignored, and the distance
// then reaches it through a later SetNpcDistListener.
void World::AddNpcDistListener(int npcId, int dist, const std::string& func) {
  _mapNpcListener[npcId] = NpcListenr{dist, false, func};
  SetNpcDistListener(roles()->findRoleOny(static_cast<uint32_t>(npcId)));
}

// Reports that still come in for this NPC find no entry in DoNpcDistListener and are ignored.
void World::RemoveNpcDistListener(int npcId) { _mapNpcListener.erase(npcId); }

// Copies the registered distance onto the NPC, or -1 when nobody listens. The isNPC test is what
// makes the cast below valid.
void World::SetNpcDistListener(Role* role) {
  if (!role || !role->isNPC()) return;
  auto found = _mapNpcListener.find(static_cast<int>(role->_id));
  static_cast<NPC*>(role)->DistListener = found == _mapNpcListener.end() ? -1 : found->second.iDist;
}

void World::DoNpcDistListener(int npcId, bool enter) {
  auto it = _mapNpcListener.find(npcId);
  // Only changes reach the script. A new entry starts as not entered, so a first report of leaving
  // is dropped.
  if (it == _mapNpcListener.end() || it->second.bEnter == enter) return;
  // Stored before the call, so a report made from within the script is compared with the new
  // state.
  it->second.bEnter = enter;
  LuaControl::GetInstance()->CallFunc(it->second.callFunc, "%i%b", npcId, enter);
}
