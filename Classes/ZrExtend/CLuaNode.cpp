/*
 * Plays a chain of package pictures on one sprite, either by the clock or in step with a role's
 * body. loadFrames finds the first picture, settles timing and blending and collects the sequence;
 * the play methods then reset the counters and schedule update, which turns elapsed time into a
 * picture index and a loop count. playWithBody schedules updateBody instead, which takes its index
 * from the role body source. Both finish through endPlay, which stops the schedules before it
 * makes the end calls, so that an end call can start the next run.
 */
#include "ZrExtend/CLuaNode.h"

#include <algorithm>
#include <cmath>

#include "GameLogic/ZrAnimationCache.h"
#include "ZrExtend/CZPKDataElement.h"
#include "ZrExtend/RoleBodySource.h"
#include "ZrExtend/ZrNodeBase.h"
#include "ZrExtend/ZrSpriteFrame.h"
#include "ZrExtend/ZrTool.h"
#include "platform/engine/renderer/BlendFunc.h"

namespace {

// playWithBody schedules under this key and stopSchedules removes by it; with differing keys the
// body update would keep running after a stop.
constexpr const char* kBodyKey = "CLuaNode::updateBody";
// One update advances at most this many frames, so that a script's tiny
// frame time cannot overflow the counters.
constexpr double kMaxFramesPerUpdate = 1 << 20;

}  // namespace

CLuaNode* CLuaNode::create() { return engine::create<CLuaNode>(); }

CLuaNode::CLuaNode() { SetNodeType(NT_Image); }

CLuaNode::~CLuaNode() {
  // Pairs with the done() call in loadFrames, which does the same for the element it replaces.
  if (_pElement) _pElement->doFreeWork();
}

void CLuaNode::resetCounters() {
  _fTime = 0;
  _nCountFrame = 0;
  _nCountCircle = 0;
  _nFrameIndex = 0;
}

void CLuaNode::stopSchedules() {
  unscheduleUpdate();
  unschedule(kBodyKey);
}

// `animation`: LoadAnimationZPK's rules (the table's time and kind win, the
// sequence is always built); otherwise loadZPK's.
bool CLuaNode::loadFrames(const std::string& name, int repeat, float frameTimeMs, int blendKind,
                          bool animation) {
  // Everything down to stopSchedules happens before the name is looked up, so an unknown name
  // still stops playback and empties the sequence. The node is then hidden, while the previous
  // element stays held in _pElement.
  _nReapeat = repeat;
  _fFramesTime = frameTimeMs / 1000;
  resetCounters();
  _nAddKind = blendKind;
  _vecFrames.clear();
  stopSchedules();

  ZrAnimationCache* cache = ZrAnimationCache::getInstance();
  CZPKDataElement* element = cache->searchZPKDataElement(name, true);
  if (!element) {
    setVisible(false);
    return false;
  }
  if (_pElement) _pElement->doFreeWork();
  element->done();
  _pElement = element;

  // For loadZPK the row only fills gaps: its kind counts when the caller gave 0, its time when the
  // repeat count is 0, which then becomes endless. A row time of 80 thus turns a still picture
  // into an endless run at 0.08 seconds a picture, while a call with repeat 3 keeps its own time.
  // A row time below 1 is ignored.
  if (const stuCustomAnimation* row = cache->GetAnimationTime(element->getFolderINT64())) {
    if (animation || blendKind == 0) _nAddKind = row->nKind;
    if (row->time >= 1 && (animation || repeat == 0)) {
      if (!animation) _nReapeat = -1;
      _fFramesTime = static_cast<float>(row->time) / 1000;
    }
  }
  // A still picture from loadZPK gets no sequence, so a later play with a repeat count ends at
  // once.
  if (animation || _nReapeat != 0)
    for (CZPKDataElement* e = element; e; e = e->nextElement()) _vecFrames.push_back(e);

  ZrSpriteFrame* frame = element->getSpriteFrame();
  setSpriteFrame(frame);
  setVisible(true);
  _szTextureSize = frame->getOriginalSize();
  // A size set earlier outlives the load: the new picture is scaled to it. Otherwise the size
  // follows the picture.
  if (_bSetNodeSize)
    applyScale();
  else
    _customSize = _szTextureSize;
  return true;
}

void CLuaNode::loadZPK(const std::string& name, int repeat, float frameTimeMs, int blendKind,
                       std::function<void()> endFunction) {
  _funPlayOver = std::move(endFunction);
  if (!loadFrames(name, repeat, frameTimeMs, blendKind, false)) return;
  // A still picture ends in this update(0), and its end calls may let the
  // node go.
  engine::KeepAlive self(this);
  // Scheduling must come before update(0): if the run ends there, endPlay removes the schedule
  // again. In the other order a finished picture would stay scheduled and repeat its end calls.
  scheduleUpdate();
  update(0);
  updateBlendFunc();
}

// Loads without starting: the schedules are stopped and a play method has to follow. The last
// argument is ignored; the blend kind is 0 unless the table has a row.
void CLuaNode::LoadAnimationZPK(const std::string& name, int repeat, float frameTimeMs, int) {
  loadFrames(name, repeat, frameTimeMs, 0, true);
}

void CLuaNode::play() {
  _nFrameIndexLast = 0;
  resetCounters();
  stopSchedules();
  scheduleUpdate();
  setVisible(true);
  // Kept last because the run may end inside it and an end call may let the node go; no member is
  // touched afterwards.
  update(0);
}

void CLuaNode::play(float frameTimeMs, int repeat) {
  _fFramesTime = frameTimeMs / 1000;
  _nReapeat = repeat;
  play();
}

void CLuaNode::playRepeat(int repeat) {
  _nReapeat = repeat;
  play();
}

void CLuaNode::playFun(std::function<void()> function) {
  playRepeatFun(_nReapeat, std::move(function));
}

void CLuaNode::playRepeatFun(int repeat, std::function<void()> function) {
  _funPlayOver = std::move(function);
  _nReapeat = repeat;
  play();
}

void CLuaNode::playWithBody(uint32_t roleId) {
  _roleid = roleId;
  _nFrameIndex = 0;
  _nFrameIndexLast = 0;
  schedule([this](float dt) { updateBody(dt); }, kBodyKey);
  setVisible(true);
  // Shows the role's current picture at once instead of waiting for the first scheduled call.
  updateBody(0);
}

void CLuaNode::stop() { stopSchedules(); }

void CLuaNode::stopAnimal() { stopSchedules(); }

void CLuaNode::unscheduleNode() { stopSchedules(); }

// Leaving the scene stops playback without making the end calls.
void CLuaNode::onExit() {
  ZrSprite::onExit();
  stopSchedules();
}

void CLuaNode::addEventPlayOver(engine::Ref* target, PlayOverCallback callback) {
  _pCallObjPlayOver = target;
  _pCallBackPlayOver = callback;
}

// Makes the end calls on demand; the schedules and the visibility stay as they are.
void CLuaNode::doPlayOverEvent() {
  engine::KeepAlive self(this);
  callEnd();
}

void CLuaNode::setSize(const engine::Size& size) { setSizeEx(size); }

void CLuaNode::setSizeEx(const engine::Size& size) {
  _bSetNodeSize = true;
  _customSize = size;
  applyScale();
}

void CLuaNode::updateSize() {
  if (_bSetNodeSize) applyScale();
}

// Until a picture's size is known (or for a picture of no width or height)
// there is nothing to scale from: the size waits for the next load.
void CLuaNode::applyScale() {
  // A 200 by 100 picture with a wanted size of 100 by 100 gets the scales 0.5 and 1.
  if (_szTextureSize.width <= 0 || _szTextureSize.height <= 0) return;
  setScaleX(_customSize.width / _szTextureSize.width);
  setScaleY(_customSize.height / _szTextureSize.height);
}

void CLuaNode::SetChildScale(float scale) { setScale(scale, scale); }

void CLuaNode::setBlendFun(int kind) {
  _nAddKind = kind;
  updateBlendFunc();
}

// Additive adds the source to what is there, screen weakens the source where the target is already
// bright, and any other kind gets the usual blending for premultiplied alpha.
void CLuaNode::updateBlendFunc() {
  using engine::BlendFactor::ONE;
  switch (_nAddKind) {
    case kBlendAdditive:
      setBlendFunc({ONE, ONE});
      break;
    case kBlendScreen:
      setBlendFunc({engine::BlendFactor::ONE_MINUS_DST_COLOR, ONE});
      break;
    default:
      setBlendFunc({ONE, engine::BlendFactor::ONE_MINUS_SRC_ALPHA});
      break;
  }
}

void CLuaNode::SetPlayColor(const engine::Color3B& color) {
  // Remembered because updateBody sets the colour again after each picture change.
  m_DrawColor = color;
  setColor(color);
}

void CLuaNode::SetGray(bool gray) { setGray(gray); }

bool CLuaNode::IsGray() const { return getGray(); }

// The point is in the node's own coordinates. The cheap box test comes first, and without a
// polygon the box alone decides.
bool CLuaNode::isTouchTest(const engine::Vec2& point) const {
  if (!engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(point)) return false;
  const engine::PolygonInfo& polygon = getPolygonInfo();
  return polygon.isEmpty() || ZrTool::pointInSprite(polygon, point);
}

void CLuaNode::callEnd() {
  if (_funPlayOver) {
    // Running the copy keeps the function alive even if it loads or plays something new with
    // another end function. The member is not cleared, so the same function is called again at the
    // end of the next run.
    std::function<void()> function = _funPlayOver;  // the call may replace it
    function();
  }
  if (_pCallBackPlayOver && _pCallObjPlayOver) (_pCallObjPlayOver->*_pCallBackPlayOver)(this);
}

void CLuaNode::endPlay(bool mayHide) {
  engine::KeepAlive self(this);
  stopSchedules();
  // Read before the end calls, which may change the target. A node with a target callback is not
  // hidden here.
  bool member = _pCallBackPlayOver && _pCallObjPlayOver;
  callEnd();
  if (mayHide && !member && _bEndToEnd && !_bEndNotRemove) setVisible(false);
}

void CLuaNode::update(float dt) {
  _fTime += dt;
  int n = static_cast<int>(_vecFrames.size());
  // Fewer than two pictures end on the first update, even with an endless repeat count.
  if (_nReapeat == 0 || n < 2) {
    endPlay(false);
    return;
  }
  if (_fFramesTime > 0) {
    // With 0.25 seconds gathered and 0.1 per picture, k is 2: two pictures forward, about 0.05
    // kept for the next update. The full k is taken off the time even when the count is capped, so
    // no backlog remains. A frame time of 0 or less leaves the counter still.
    double k = std::floor(static_cast<double>(_fTime) / _fFramesTime);
    if (k >= 1) {
      _fTime -= static_cast<float>(k * _fFramesTime);
      _nCountFrame += static_cast<int>(std::min(k, kMaxFramesPerUpdate));
    }
  }
  // With 8 pictures a count of 19 becomes 2 finished loops and picture 3.
  if (_nCountFrame >= n) {
    _nCountCircle += _nCountFrame / n;
    _nCountFrame %= n;
  }
  // A negative repeat count means endless; zeroing the loop count keeps it from growing without
  // limit.
  if (_nReapeat < 0) {
    _nCountCircle = 0;
  } else if (_nCountCircle >= _nReapeat) {
    // Returns before any picture change, so the picture shown last stays instead of jumping back
    // to the first.
    endPlay(true);
    return;
  }
  int index = _nCountFrame % n;
  if (index == _nFrameIndex) return;
  _nFrameIndex = index;
  setDisplayFrame(_vecFrames[index]->getSpriteFrame());
  updateBlendFunc();
}

void CLuaNode::updateBody(float) {
  int f = roleBodySource().bodyFrame(_roleid);
  _nFrameIndex = f;
  // Body frames count from 1 and indices from 0, so f = 3 shows index 2 and stores 2. Another 3,
  // or anything higher, continues; a 2 is no longer above the stored 2, so a step back ends the
  // run, as does a value below 1.
  if (f >= 1 && f > _nFrameIndexLast) {
    _nFrameIndex = _nFrameIndexLast = f - 1;
    if (_nFrameIndex < static_cast<int>(_vecFrames.size())) {
      ZrSpriteFrame* frame = _vecFrames[_nFrameIndex]->getSpriteFrame();
      // A picture that is not loaded yet leaves the old one standing, and later calls try again
      // while the body stays on that frame.
      if (frame->isLoadOK()) {
        setDisplayFrame(frame);
        setColor(m_DrawColor);
        updateBlendFunc();
      }
    }
    return;
  }
  endPlay(false);
}
