// The fill is an action on the bar: stopping the bar's actions is what
// keeps a stopped or restarted bar from completing.
#include "GameUI/MyProgressUi.h"

#include <algorithm>
#include <cstring>

#include "Base/message_id.h"
#include "GameLogic/ManagerSources.h"
#include "Proto/ProgressBarMsg.h"
#include "Socket/c_tcp_client.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrProgressTimer.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kFramePicture = "200100010117010";
constexpr const char* kBarPicture = "200100010117011";
constexpr float kFrameY = 210;
constexpr int kBarZ = 10;

}  // namespace

MyProgressUi* MyProgressUi::create() { return engine::create<MyProgressUi>(); }

MyProgressUi::~MyProgressUi() {
  engine::safeRelease(m_pCDProgress);
  engine::safeRelease(m_MainFrame);
  engine::safeRelease(m_UILayer);
}

bool MyProgressUi::init() {
  if (!Layer::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  m_UILayer = engine::Layer::create();
  m_UILayer->setContentSize(window);
  m_UILayer->retain();
  addChild(m_UILayer, 0);

  m_MainFrame = CLuaNode::create();
  m_MainFrame->retain();
  m_MainFrame->loadZPK(kFramePicture, 0, 0, 0);
  m_UILayer->addChild(m_MainFrame);
  m_MainFrame->setPosition(
      engine::Vec2(static_cast<float>(static_cast<int>(window.width / 2)), kFrameY));

  m_pCDProgress = ZrProgressTimer::create(kBarPicture);
  if (!m_pCDProgress) return false;
  m_pCDProgress->retain();
  m_pCDProgress->setType(engine::ProgressTimer::Type::BAR);
  m_pCDProgress->setMidpoint(engine::Vec2(0, 0));
  m_pCDProgress->setBarChangeRate(engine::Vec2(1, 0));
  const engine::Size frame = m_MainFrame->getCustomSize();
  m_pCDProgress->setPosition(engine::Vec2(frame.width / 2, frame.height / 2));
  m_MainFrame->addChild(m_pCDProgress, kBarZ);
  return true;
}

void MyProgressUi::setOKCallBack(engine::Ref* target, OKCallback callback) {
  _OKTarget = target;
  _OKFunc = callback;
}

void MyProgressUi::setOKCallBack2(std::function<void()> callback) {
  _OKFunc2 = std::move(callback);
}

void MyProgressUi::Start(float seconds) {
  m_pCDProgress->stopAllActions();
  m_pCDProgress->runAction(
      engine::Sequence::create(engine::ProgressFromTo::create(seconds, 0, 100),
                               engine::CallFunc::create([this] { CDOver(); })));
}

// A callback may end what made the bar (a completion that closes the
// world): the bar holds itself until it has removed itself.
void MyProgressUi::CDOver() {
  engine::KeepAlive self(this);
  sendProgressInfo(true);
  if (_OKTarget && _OKFunc)
    (_OKTarget->*_OKFunc)(this);
  else if (_OKFunc2)
    _OKFunc2();
  removeFromParent();
}

void MyProgressUi::Stop() {
  engine::KeepAlive self(this);
  sendProgressInfo(false);
  m_pCDProgress->stopAllActions();
  removeFromParent();
}

void MyProgressUi::sendProgressInfo(bool succeeded) {
  if (_strParameter.empty()) return;
  const auto player = managerRoles().localPlayer();
  if (!player) return;
  auto msg = net_cmd_of<NET_SIC_PullProgressBar>("NET_SIC_PullProgressBar");
  msg.RoleId = player->id;
  msg.succeed = succeeded ? 1 : 0;
  const size_t length = std::min(_strParameter.size(), size_t{kProgressParameterField - 1});
  std::memcpy(msg.szParameter, _strParameter.data(), length);
  c_tcp_client::getSingleton().send_net_cmd(&msg, NP_NORMAL, false);
}
