/*
 * Drives a picture button that can also record and play voice messages. A press starts recording
 * when a record type is set; release, time limit or cancellation ends it, and the later upload
 * callback sends the chat text. An ordinary click goes through the touch listener set in init,
 * which plays a sound and then either plays the button's voice file or calls the script. Both
 * voice callbacks may come after the button has gone, so they find it again by a live-object check
 * or by file id.
 */
#include "ZrExtend/ZrButton.h"

#include <cstdint>

#include "GCloudVoice/AppGCVoice.h"
#include "GameLogic/ZrAnimationCache.h"
#include "Sound/CSoundMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/RecordingIndicator.h"
#include "ZrExtend/UIScrollFrame.h"
#include "ZrExtend/VoiceChat.h"
#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrScale9Sprite.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/LuaObjcet.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/Camera.h"

namespace {

constexpr const char* kTag = "ZrButton";
constexpr const char* kTimeOutKey = "ZrButton::updateShopVoice";
constexpr int kRendererZ = -2;
constexpr int kVoiceNodeZ = 1000;
constexpr float kFlashSeconds = 0.25f;
constexpr int kPrivateChannel = 13;  // ESCC_SiLiao
constexpr uint32_t kNoPrivateTarget = 0xFFFFFFFF;

ZrSpriteFrame* frameOf(const std::string& id) {
  return ZrAnimationCache::getInstance()->createSpriteFrameZPK(id);
}

// The cast is unchecked and holds because initRenderer makes all three renderers as
// ZrScale9Sprite.
ZrScale9Sprite* nine(engine::ui::Scale9Sprite* renderer) {
  return static_cast<ZrScale9Sprite*>(renderer);
}

}  // namespace

// Plain pointers that hold no reference, which is why the destructor takes the button out of both.
// The map leads from a voice file id to a button; the pointer below names the button that last
// began to play.
std::map<std::string, ZrButton*> ZrButton::_btnVoice;
ZrButton* ZrButton::_pVoicing = nullptr;

ZrButton* ZrButton::create() { return engine::create<ZrButton>(); }

ZrButton* ZrButton::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
  ZrButton* button = create();
  if (!button) return nullptr;
  ZrSpriteFrame* n = frameOf(normal);
  if (!n) n = frameOf(kDefaultNormal);
  ZrSpriteFrame* p = frameOf(pressed);
  if (!p) p = frameOf(kDefaultPressed);
  ZrSpriteFrame* d = frameOf(disabled);
  if (!d) d = frameOf(kDefaultDisabled);
  button->loadTexture(n, p, d);
  if (n) button->setContentSize(n->getOriginalSizeInPixels());
  return button;
}

// The entries that name this button go, and only those: an entry of the
// same id may name another button.
ZrButton::~ZrButton() {
  if (_pVoicing == this) _pVoicing = nullptr;
  std::erase_if(_btnVoice, [this](const auto& entry) { return entry.second == this; });
  // A recording still running would otherwise go on in the shared voice service, with its
  // indicator showing, after the button is gone.
  if (m_bMicOn) cancelRecording();
}

bool ZrButton::init() {
  if (!Button::init()) return false;
  addTouchEventListener(
      [this](engine::Ref* sender, TouchEventType type) { onTouchCallBack(sender, type); });
  return true;
}

void ZrButton::initRenderer() {
  _buttonNormalRenderer = ZrScale9Sprite::create();
  _buttonClickedRenderer = ZrScale9Sprite::create();
  _buttonDisabledRenderer = ZrScale9Sprite::create();
  for (auto* r : {_buttonNormalRenderer, _buttonClickedRenderer, _buttonDisabledRenderer}) {
    r->setRenderingType(engine::ui::Scale9Sprite::RenderingType::SIMPLE);
    addProtectedChild(r, kRendererZ, -1);
  }
}

void ZrButton::loadTexture(ZrSpriteFrame* normal, ZrSpriteFrame* pressed, ZrSpriteFrame* disabled) {
  // A null frame leaves that state's picture as it is, so a caller can replace just some of the
  // three.
  if (normal) loadTextureNormal(normal);
  if (pressed) loadTexturePressed(pressed);
  if (disabled) loadTextureDisabled(disabled);
}

void ZrButton::loadTextureNormal(ZrSpriteFrame* frame) {
  if (frame) nine(_buttonNormalRenderer)->initWithSpriteFrame(frame);
  setupNormalTexture(frame != nullptr);
}

void ZrButton::loadTexturePressed(ZrSpriteFrame* frame) {
  if (frame) nine(_buttonClickedRenderer)->initWithSpriteFrame(frame);
  setupPressedTexture(frame != nullptr);
}

void ZrButton::loadTextureDisabled(ZrSpriteFrame* frame) {
  if (frame) nine(_buttonDisabledRenderer)->initWithSpriteFrame(frame);
  setupDisabledTexture(frame != nullptr);
  nine(_buttonDisabledRenderer)->setGray(true);
}

void ZrButton::loadTexture2(const std::string& normal, const std::string& pressed,
                            const std::string& disabled) {
  ZrSpriteFrame* n = frameOf(normal);
  if (!n) return;
  loadTexture(n, frameOf(pressed), frameOf(disabled));
  setContentSize(n->getOriginalSizeInPixels());
}

void ZrButton::SetListNode(CCScrollFrame* list, engine::Node* listItem) {
  m_pList = list;
  m_pListItem = listItem;
}

void ZrButton::PlayFlashBtn(bool on) {
  // A repeated switch-on is ignored, so the running flash keeps its beat. The stopAllActions below
  // ends other actions on the button too, not only the flash.
  if (on && m_bPlayFlash) return;
  m_bPlayFlash = on;
  stopAllActions();
  if (!on) {
    onPressStateChangedToNormal();
    return;
  }
  runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::DelayTime::create(kFlashSeconds),
                               engine::CallFunc::create([this] { ChangeFlash(); }))));
}

void ZrButton::ChangeFlash() {
  // The visible renderer is the state: each call swaps it, so at 0.25 seconds a step a full cycle
  // takes 0.5 seconds.
  if (_buttonClickedRenderer->isVisible())
    onPressStateChangedToNormal();
  else
    onPressStateChangedToPressed();
}

// A type of 0 or more makes a press record; a negative one turns that off. A target of 1 or more
// makes the message private.
void ZrButton::RecodeForType(int recordType, int targetId) {
  _nRecodeType = recordType;
  _nTargetID = targetId;
}

void ZrButton::endVoice() {
  if (_pLuaNodeVoice) _pLuaNodeVoice->removeFromParent();
  _pLuaNodeVoice = nullptr;
}

// Every check passes before the hit counts: a point outside a clipping
// ancestor is refused even where the outline would take it. A picture
// without an outline of its own takes no touch with the alpha test on.
bool ZrButton::touchTest(const engine::Vec2& point) {
  m_hitted = false;
  if (!isVisible() || !isEnabled() || !isAncestorsEnabled() || !isAncestorsVisible()) return false;
  m_touchBeganPosition = point;
  const engine::Camera* camera = engine::Camera::getVisitingCamera();
  m_hittedByCamera = camera;
  if (!hitTest(point, camera, nullptr) || !isClippingParentContainsPoint(point)) return false;
  m_hitted = true;
  if (!m_bTouchAlpha) return true;
  const engine::SpriteFrame* frame = _buttonNormalRenderer->getSpriteFrame();
  return frame && frame->hasPolygonInfo() &&
         nine(_buttonNormalRenderer)->isTouchTest(convertToNodeSpace(point));
}

bool ZrButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (m_pList && !m_pList->IsInFrame(touch->getLocation())) return false;
  if (!touchTest(touch->getLocation())) return false;
  setHighlighted(true);
  if (isPropagateTouchEvents()) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
  pushDownEvent();
  if (_nRecodeType >= 0) startRecording();
  return true;
}

void ZrButton::onTouchMoved(engine::Touch* touch, engine::Event* event) {
  Button::onTouchMoved(touch, event);
  if (_nRecodeType < 0) return;
  // Moving back within the distance takes the cancel hint away again, as the position at release
  // decides.
  recordingIndicator().showStopRecord(touch->getStartLocation().getDistance(touch->getLocation()) >
                                      kCancelDistance);
}

void ZrButton::onTouchEnded(engine::Touch* touch, engine::Event* event) {
  if (_nRecodeType >= 0) {
    recordingIndicator().showRecording(false);
    unschedule(kTimeOutKey);
    if (touch->getStartLocation().getDistance(touch->getLocation()) > kCancelDistance) {
      // Returning here skips the base's end handling, so a cancelled recording does not count as a
      // click.
      cancelRecording();
      return;
    }
    m_bMicOn = false;
    AppGCVoice::getInstance()->StopRecording(true);
  }
  // If the starting point is no longer on the button, the button moved during the touch, for
  // example with its list. The highlight goes before the base handles the end.
  if (!hitTest(m_touchBeganPosition, m_hittedByCamera, nullptr)) setHighlighted(false);
  Button::onTouchEnded(touch, event);
}

void ZrButton::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
  // After the time limit m_bMicOn is already false, so a late cancel does not discard a recording
  // that was stopped normally.
  if (m_bMicOn) cancelRecording();
  Button::onTouchCancelled(touch, event);
}

void ZrButton::startRecording() {
  android::log_print(android::LogPriority::Info, kTag, "start recording");
  recordingIndicator().showRecording(true);
  unschedule(kTimeOutKey);
  scheduleOnce([this](float dt) { updateShopVoice(dt); }, kRecordSeconds, kTimeOutKey);
  // The two flags have different spans: m_bMicOn ends with the recording itself, while _bRecording
  // stays set until uploadDone takes the result.
  _bRecording = true;
  m_bMicOn = true;
  // The upload may end after the button: it is looked up when it does.
  engine::LuaObjcet::insert(this);
  AppGCVoice::getInstance()->StartRecording(
      [self = this](const std::string& fileId) { uploadDone(self, fileId); });
}

void ZrButton::cancelRecording() {
  recordingIndicator().showStopRecord(false);
  recordingIndicator().showRecording(false);
  unschedule(kTimeOutKey);
  m_bMicOn = false;
  AppGCVoice::getInstance()->CancelRecording();
}

void ZrButton::updateShopVoice(float) {
  // Reached while the finger is still down: the recording is stopped with the same call as on a
  // release, not cancelled.
  unschedule(kTimeOutKey);
  recordingIndicator().showRecording(false);
  m_bMicOn = false;
  AppGCVoice::getInstance()->StopRecording(true);
}

void ZrButton::uploadDone(ZrButton* button, const std::string& fileId) {
  // Nothing may be read through the pointer before this test, as the button may have been
  // destroyed during the upload.
  if (engine::LuaObjcet::isNull(button)) {
    android::log_print(android::LogPriority::Info, kTag,
                       "upload done: the recording button is gone; [%s] not sent", fileId.c_str());
    return;
  }
  button->unschedule(kTimeOutKey);
  recordingIndicator().showRecording(false);
  // Lets one recording be sent only once: a second callback finds the flag cleared.
  if (!button->_bRecording) return;
  button->_bRecording = false;
  const std::string text = "[voice:" + fileId + "]";
  android::log_print(android::LogPriority::Info, kTag, "send[%d][%s]", button->_nTargetID,
                     text.c_str());
  // A target of 1001 gets a private message; with 0 or less the text goes out under the record
  // type instead.
  if (button->_nTargetID >= 1)
    voiceChat().Send_Private_Chat(text, kPrivateChannel, "",
                                  static_cast<uint32_t>(button->_nTargetID));
  else
    voiceChat().Send_Chat(text, button->_nRecodeType, kNoPrivateTarget);
}

void ZrButton::onTouchCallBack(engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  CSoundMgr::getHinstance()->playSoundEffect(m_iSoundKey);
  // A voice name takes precedence: such a button plays its file and does not call the script.
  if (!_strVoiceName.empty()) {
    playVoice();
    return;
  }
  if (_LuaClickEvent.empty()) return;
  // In a list the script also gets the list, the item, its tag and its user data, the last passed
  // as a number and not dereferenced.
  if (m_pList && m_pListItem)
    scriptHost().CallFunc(
        _LuaClickEvent, m_pList, m_pListItem, this, m_pListItem->getTag(),
        static_cast<int64_t>(reinterpret_cast<intptr_t>(m_pListItem->getUserData())));
  else
    scriptHost().CallFunc(_LuaClickEvent, this);
}

void ZrButton::playVoice() {
  _btnVoice.emplace(_strVoiceName, this);
  // Takes the animation off the previous button, which may be this one; endVoice clears the node,
  // so a new one is made below.
  if (_pVoicing) _pVoicing->endVoice();
  _pVoicing = this;
  AppGCVoice* voice = AppGCVoice::getInstance();
  voice->StopPlayRecordedFile();
  // The callback holds a copy of the id rather than the button, which playDone then looks up.
  voice->PlayRecordedFile(_strVoiceName,
                          [id = _strVoiceName](const std::string&) { playDone(id); });
  if (_pLuaNodeVoice) return;
  _pLuaNodeVoice = CLuaNode::create();
  if (!_pLuaNodeVoice) return;
  _pLuaNodeVoice->loadZPK(kVoicePlaying, 0, 0, 0, {});
  _pLuaNodeVoice->setAnchorPoint(engine::Vec2::ZERO);
  addChild(_pLuaNodeVoice, kVoiceNodeZ);
}

void ZrButton::playDone(const std::string& id) {
  ZrButton* button = voiceButton(id);
  if (!button) {
    android::log_print(android::LogPriority::Info, kTag, "play done: no button plays [%s] any more",
                       id.c_str());
    return;
  }
  button->endVoice();
}

ZrButton* ZrButton::voiceButton(const std::string& id) {
  auto found = _btnVoice.find(id);
  return found == _btnVoice.end() ? nullptr : found->second;
}
