#include "Utils/UIHelper.h"

#include "Utils/UiMgr.h"
#include "ZrExtend/CLuaNode.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/Sprite.h"

namespace {

bool gSceneGray = false;

struct GrayPair {
  const char* normal;
  const char* gray;
};

using P = engine::GLProgram;
constexpr GrayPair kGrayPairs[] = {
    {P::LABEL_NORMAL, P::LABEL_NORMAL_GRAY},
    {P::LABEL_OUTLINE, P::LABEL_OUTLINE_GRAY},
    {P::POSITION_COLOR, P::POSITION_COLOR_GRAY},
    {P::POSITION_COLOR_POINT_SIZE, P::POSITION_COLOR_POINT_SIZE_GRAY},
    {P::POSITION_LENGTH_TEXTURE_COLOR, P::POSITION_LENGTH_TEXTURE_COLOR_GRAY},
    {P::POSITION_TEXTURE, P::POSITION_TEXTURE_GRAY},
    {P::POSITION_TEXTURE_COLOR, P::POSITION_TEXTURE_COLOR_GRAY},
    {P::POSITION_TEXTURE_COLOR_NO_MVP, P::GRAYSCALE},
};

engine::ProgressTimer* barOver(engine::Sprite* sprite, const engine::Vec2& rate, bool forward) {
  if (!sprite) return nullptr;
  engine::ProgressTimer* bar = engine::ProgressTimer::create(sprite);
  if (!bar) return nullptr;
  bar->setType(engine::ProgressTimer::Type::BAR);
  bar->setMidpoint(engine::Vec2::ZERO);
  bar->setBarChangeRate(rate);
  bar->setPosition(sprite->getPosition());
  bar->setAnchorPoint(sprite->getAnchorPoint());
  bar->setReverseDirection(!forward);
  bar->setPercentage(50);
  return bar;
}

}  // namespace

void GetWinDirPos(int& x, int& y, int direction) {
  engine::Size win = engine::Director::getInstance()->getWinSize();
  float w = win.width;
  float h = win.height;
  engine::Vec2 p;
  switch (direction) {
    case 0:
      p = {0, h};
      break;
    case 1:
      p = {w / 2, h};
      break;
    case 2:
      p = {w, h};
      break;
    case 3:
      p = {0, h / 2};
      break;
    case 4:
      p = {w / 2, h / 2};
      break;
    case 5:
      p = {w, h / 2};
      break;
    case 6:
      p = {0, 0};
      break;
    case 7:
      p = {w / 2, 0};
      break;
    default:
      p = {w, 0};
      break;
  }
  x = static_cast<int>(p.x);
  y = static_cast<int>(p.y);
}

void SetSceneGray(bool gray) {
  if (gray == gSceneGray) return;
  gSceneGray = gray;
  engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
  for (const GrayPair& pair : kGrayPairs) {
    engine::GLProgram* normal = programs->getGLProgram(pair.normal);
    engine::GLProgram* grey = programs->getGLProgram(pair.gray);
    if (!normal || !grey) continue;
    engine::GLProgramStateCache::getInstance()->setGLProgramOfStates(normal, gray ? grey : normal);
  }
}

engine::Sprite* addGray(engine::Sprite* sprite) { return sprite; }

engine::Sprite* removeGray(engine::Sprite* sprite) { return sprite; }

bool CopyToClipboard(const char*, int) { return false; }

bool GetTextFromClipboard(std::string&) { return false; }

engine::ProgressTimer* initHProgressBarWithSprite(engine::Sprite* sprite, bool leftToRight) {
  return barOver(sprite, engine::Vec2(1, 0), leftToRight);
}

engine::ProgressTimer* initVProgressBarWithSprite(engine::Sprite* sprite, bool bottomToTop) {
  return barOver(sprite, engine::Vec2(0, 1), bottomToTop);
}

bool isTouchOnNodeContent(const engine::Node* node, const engine::Touch* touch,
                          bool anchorRelative) {
  if (!node || !touch) return false;
  engine::Vec2 p = anchorRelative ? node->convertTouchToNodeSpaceAR(touch)
                                  : node->convertTouchToNodeSpace(touch);
  engine::Rect content(engine::Vec2::ZERO, node->getContentSize());
  return content.containsPoint(p);
}

bool IsInFrame(const engine::Touch* touch, const CLuaNode* node, engine::Vec2& point) {
  if (!touch || !node) return false;
  point = node->convertTouchToNodeSpaceAR(touch);
  const engine::Size& size = node->getCustomSize();
  const engine::Vec2& anchor = node->getAnchorPoint();
  engine::Rect frame(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
  return frame.containsPoint(point);
}

engine::Node* getUiNode(int tag) {
  engine::Scene* scene = UiMgr::getInstance()->getCurScene();
  return scene ? scene->getChildByTag(tag) : nullptr;
}

bool isUiOpen(int tag) { return getUiNode(tag) != nullptr; }

engine::ActionInterval* createMoveTo(const engine::Vec2& from, const engine::Vec2& to, int mode) {
  float duration = from.getDistance(to) / 1000;
  engine::MoveTo* move = engine::MoveTo::create(duration, to);
  if (mode != 1 && mode != 2) return move;
  return engine::Spawn::create(move, engine::FadeOut::create(duration));
}
