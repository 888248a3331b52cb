// The records the local player keeps for the server and the other
// features: the shown title, the activity record, the buff list, the daily
// counters and the offline experience waiting to be claimed, with the
// requests that go with them.
#include <algorithm>
#include <string>

#include "Base/StringHelpers.h"
#include "Base/message_id.h"
#include "GameLogic/PackageManager.h"
#include "GameLogic/SkillManager.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/PlayerTitleUi.h"
#include "GameUI/ToolTip.h"
#include "GameUI/WorldZorder.h"
#include "Proto/TitleActiveMsg.h"
#include "Proto/WorldMsg.h"
#include "Role/LocalPlayer.h"
#include "Role/RoleManager.h"
#include "Role/RoleStates.h"
#include "Socket/c_tcp_client.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/nodes/Scene.h"

namespace {

constexpr int kLeaveExpBoxTag = 109;
constexpr int kTooFewIngotsText = 164;

template <class T>
void send(const T& msg) {
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}

// Ingots per unit of offline time of a paid claim; 0 for a free or unknown
// kind.
int64_t pricePerUnit(int type) { return type == 2 ? 6 : type == 3 ? 9 : 0; }

}  // namespace

void LocalPlayer::insterTitle(const tagTitleData& data) {
  if (data.dwState == 1) _CurTitle = data;
}

void LocalPlayer::SetTitleShow(unsigned id, int state) {
  _CurTitle.dwTitleID = id;
  _CurTitle.dwState = static_cast<uint32_t>(state);
  UpdateShowTitle();
}

void LocalPlayer::removeTitle(unsigned) {
  _CurTitle.dwTitleID = 0;
  UpdateShowTitle();
}

void LocalPlayer::UpdateShowTitle() {
  ClearTitleUi();
  if (_CurTitle.dwTitleID != 0 && _CurTitle.dwState == 1)
    setCurTilleData(0, _CurTitle.dwTitleID, true);
  updateTitleUi();
  if (_titleUi) _titleUi->update();
}

void LocalPlayer::sendSetTitle(unsigned id) {
  auto msg = net_cmd_of<NET_SIC_use_role_title>("NET_SIC_use_role_title");
  msg.dw_role_id = _id;
  msg.u16TitleID = id;
  send(msg);
}

void LocalPlayer::sendRemoveTitle(unsigned id) {
  auto msg = net_cmd_of<NET_SIC_stop_role_title>("NET_SIC_stop_role_title");
  msg.dw_role_id = _id;
  msg.u16TitleID = id;
  send(msg);
}

void LocalPlayer::sendShowTitle(unsigned id, bool show) {
  auto msg = net_cmd_of<NET_SIC_show_active_title>("NET_SIC_show_active_title");
  msg.dwTitleID = id;
  msg.bShow = show;
  send(msg);
}

void LocalPlayer::sendInitTitle() {
  auto msg = net_cmd_of<NET_SIC_get_role_titles>("NET_SIC_get_role_titles");
  msg.dw_role_id = _id;
  send(msg);
}

void LocalPlayer::sendInitActiveData() {
  send(net_cmd_of<NET_SIC_get_active_info>("NET_SIC_get_active_info"));
}

void LocalPlayer::sendReceiveActive(int index) {
  auto msg = net_cmd_of<NET_SIC_role_active_receive>("NET_SIC_role_active_receive");
  msg.nIndex = index;
  send(msg);
}

void LocalPlayer::sendActivedone(int index, int multiplier) {
  auto msg = net_cmd_of<NET_SIC_active_done>("NET_SIC_active_done");
  msg.nIndex = index;
  msg.nBeishu = multiplier;
  send(msg);
}

// A charge's buff arriving means the charge has begun on the server: the
// player waiting for it stands.
void LocalPlayer::addBufferId(int buff) {
  _buffersId.push_back(buff);
  const StateMachine<Role>* fsm = getStateMachine();
  if (fsm && fsm->isInState(RoleStateBeforeCollide::getInstance()) &&
      SkillManager::getInstance()->getWarriorType(buff) == ESWT_Charge)
    changeToState(RoleStateStand::getInstance());
}

void LocalPlayer::removeBufferId(int buff) {
  _buffersId.erase(std::remove(_buffersId.begin(), _buffersId.end(), buff), _buffersId.end());
}

bool LocalPlayer::hasBuff(int buff) const {
  return std::find(_buffersId.begin(), _buffersId.end(), buff) != _buffersId.end();
}

// A buff id is its family times 100 plus its level.
bool LocalPlayer::hasHighBuff(int buff) const {
  return std::any_of(_buffersId.begin(), _buffersId.end(), [buff](int held) {
    return held / 100 == buff / 100 && held % 100 > buff % 100;
  });
}

uint8_t LocalPlayer::getRoleDayClearInfo(int index) const {
  return index >= 0 && index < static_cast<int>(m_dayClear.size()) ? m_dayClear[index] : 0;
}

void LocalPlayer::setRoleDayClearInfo(int index, uint8_t value) {
  if (index >= 0 && index < static_cast<int>(m_dayClear.size())) m_dayClear[index] = value;
}

// The time travels in 16 bits, as the server reads it.
void LocalPlayer::sendPickupLeaveExp(int type) {
  auto msg = net_cmd_of<NET_SIC_pickup_leave_exp>("NET_SIC_pickup_leave_exp");
  msg.n16Type = static_cast<int16_t>(type);
  msg.nLeaveTime = static_cast<int16_t>(_LeaveTime);
  send(msg);
}

void LocalPlayer::SendPickupLeaveExp(int type) {
  if (_LeaveExp < 1 || _LeaveTime == 0) return;
  if (type == 1) {
    sendPickupLeaveExp(1);
    return;
  }
  if (pricePerUnit(type) == 0) return;
  const std::string price = std::to_string(pricePerUnit(type) * _LeaveTime);
  const std::string question =
      replaceStr(StringMgr::getInstance()->getString(type == 2 ? 2293 : 2294), "**", price);
  _nLeaveExpType = type;
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  MessageBoxUi* box = MessageBoxUi::createWithTwoBtn("提示", question.c_str(), "确定", "取消");
  if (!scene || !box) return;
  // The player may be gone by the time the box is answered.
  box->doEvenButtonOK([] {
    if (LocalPlayer* player = RoleManager::getInstance()->getLocalPlayer())
      player->ConfirmPickupLeaveExp();
  });
  scene->addChild(box, WZ_MESSAGEBOX, kLeaveExpBoxTag);
}

// The price is taken wide: the time comes from the server.
void LocalPlayer::ConfirmPickupLeaveExp() {
  const int64_t perUnit = pricePerUnit(_nLeaveExpType);
  if (_LeaveExp < 1 || _LeaveTime == 0 || perUnit == 0) return;
  if (PackageManager::getInstance()->_yuanBao >= perUnit * _LeaveTime)
    sendPickupLeaveExp(_nLeaveExpType);
  else
    ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kTooFewIngotsText), 2);
}
