/*
 * Free helper functions for the game's interface: window positions, screenshots, grey drawing,
 * progress bars, touch tests, text fields, node lookup and move actions. They are independent of
 * each other, apart from small shared helpers: both bar functions build through barOver, and two
 * of the touch tests go through isTouchInSize. The only state kept between calls is the scene's
 * grey flag. Null nodes, sprites and touches lead to a null or false result instead of a crash.
 */
#include "Utils/UIHelper.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Base/StringHelpers.h"
#include "Utils/UiMgr.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CLuaNode.h"
#include "jni/hellocpp/JavaBridge.h"
#include "platform/android/Log.h"
#include "platform/engine/actions/IntervalActions.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/base/AffineTransform.h"
#include "platform/engine/base/StringUtils.h"
#include "platform/engine/director/Director.h"
#include "platform/engine/events/Touch.h"
#include "platform/engine/label/TextFieldTTF.h"
#include "platform/engine/nodes/ProgressTimer.h"
#include "platform/engine/nodes/RenderTexture.h"
#include "platform/engine/nodes/Scene.h"
#include "platform/engine/renderer/GLProgram.h"
#include "platform/engine/renderer/GLProgramCache.h"
#include "platform/engine/renderer/GLProgramState.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/ui/Widget.h"

namespace {

constexpr const char* kTag = "UIHelper";
// Kept in UTF-8: the path is the device's own text, which a conversion
// from GBK would garble or empty where it is not ASCII.
constexpr const char* kSavedToast = "截图保存在[%s]";

// The mode last set. SetSceneGray compares with it so that a repeated request does no work.
bool gSceneGray = false;

struct GrayPair {
  const char* normal;
  const char* gray;
};

using P = engine::GLProgram;
// Cache keys of each ordinary shader program and the grey one that takes its place. A program
// missing from this table keeps its colours when the scene turns grey.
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

// The rate picks the axis along which the bar grows: (1, 0) for width, (0, 1) for height. The bar
// takes over the sprite's position and anchor but is not added to any parent; the caller does
// that. It starts half full.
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

// Ignores case in the name, so "shot.PNG" matches. The length check keeps the iterator arithmetic
// inside the string, and the unsigned cast is needed because tolower is undefined for negative
// values, which UTF-8 bytes can be.
bool endsWithPng(const std::string& name) {
  constexpr std::string_view kPng = ".png";
  if (name.size() < kPng.size()) return false;
  return std::equal(kPng.begin(), kPng.end(), name.end() - kPng.size(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

// The rectangle starts at zero in both modes. With anchorRelative the point is measured from the
// anchor, so the accepted area runs right and up from there.
bool isTouchInSize(const engine::Node& node, const engine::Size& size, const engine::Touch* touch,
                   bool anchorRelative) {
  if (!touch) return false;
  engine::Vec2 p =
      anchorRelative ? node.convertTouchToNodeSpaceAR(touch) : node.convertTouchToNodeSpace(touch);
  return engine::Rect(engine::Vec2::ZERO, size).containsPoint(p);
}

}  // namespace

// Directions 0 to 8 run through a 3 x 3 grid row by row from the top left, with y growing upwards;
// any value outside 0 to 7 gives the bottom right corner. Halves are cut to whole numbers, so a
// width of 1281 has its middle at 640.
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

// The render texture keeps itself alive until its save has run, so a save
// that fails (and calls nothing back) leaves nothing behind.
void screenCapture(const std::string& name, const std::function<void()>& callback) {
  // The name is appended to a directory path below, so it is checked before anything is drawn. On
  // this return, as on a failed create, the callback does not run.
  if (!isPlainName(name)) {
    android::log_print(android::LogPriority::Error, kTag,
                       "screenCapture: \"%.64s\" is not a plain file name", name.c_str());
    return;
  }
  engine::Director* director = engine::Director::getInstance();
  engine::Size win = director->getWinSize();
  engine::RenderTexture* target =
      engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  if (!target) return;
  // What is drawn between begin and end lands in the texture, so the running scene is visited once
  // more here.
  target->begin();
  if (engine::Scene* scene = director->getRunningScene())
    scene->visit(director->getRenderer(), engine::AffineTransform::IDENTITY, 0);
  target->end();
  const std::string path = Uitls::shareHinstance()->getCamarepath() + name;
  android_ToastMessage(engine::StringUtils::format(kSavedToast, path.c_str()));
  const engine::Image::Format format =
      endsWithPng(name) ? engine::Image::Format::PNG : engine::Image::Format::JPG;
  // name and callback are captured by value because the save may finish after this function has
  // returned. The picture is handed to android_saveImage before the callback runs.
  target->saveToFile(path, format,
                     [name, callback](engine::RenderTexture*, const std::string& saved) {
                       android_saveImage(saved, name);
                       if (callback) callback();
                     });
}

void SetSceneGray(bool gray) {
  if (gray == gSceneGray) return;
  gSceneGray = gray;
  engine::GLProgramCache* programs = engine::GLProgramCache::getInstance();
  for (const GrayPair& pair : kGrayPairs) {
    engine::GLProgram* normal = programs->getGLProgram(pair.normal);
    engine::GLProgram* grey = programs->getGLProgram(pair.gray);
    if (!normal || !grey) continue;
    // The normal program identifies the states in both directions; only the program to draw with
    // changes. Switching back therefore uses the same key.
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
  return node && isTouchInSize(*node, node->getContentSize(), touch, anchorRelative);
}

// Tests against the widget's custom size, where isTouchOnNodeContent uses the content size.
bool isTouchOnNodeCustom(const engine::ui::Widget* widget, const engine::Touch* touch,
                         bool anchorRelative) {
  return widget && isTouchInSize(*widget, widget->getCustomSize(), touch, anchorRelative);
}

// Takes position and anchor from the label, but not its text. With wrap the label's content size
// bounds the field; without it the zero size sets no bounds.
engine::TextFieldTTF* createInputWithContent(const engine::Label* label, float fontSize,
                                             bool wrap) {
  if (!label) return nullptr;
  engine::TextFieldTTF* field = engine::TextFieldTTF::textFieldWithPlaceHolder(
      "", wrap ? label->getContentSize() : engine::Size::ZERO, engine::TextHAlignment::LEFT,
      engine::Label::getDefaultFontName(), fontSize);
  if (!field) return nullptr;
  field->setPosition(label->getPosition());
  field->setAnchorPoint(label->getAnchorPoint());
  return field;
}

// point is written even when the touch lies outside the frame, and left alone when touch or node
// is null.
bool IsInFrame(const engine::Touch* touch, const CLuaNode* node, engine::Vec2& point) {
  if (!touch || !node) return false;
  point = node->convertTouchToNodeSpaceAR(touch);
  const engine::Size& size = node->getCustomSize();
  const engine::Vec2& anchor = node->getAnchorPoint();
  // The point is relative to the anchor, so the frame is shifted to match: size 100 x 40 with
  // anchor (0.5, 0.5) spans -50 to 50 and -20 to 20.
  engine::Rect frame(-anchor.x * size.width, -anchor.y * size.height, size.width, size.height);
  return frame.containsPoint(point);
}

// Looks up the tag in the current scene; without a scene the result is null, which isUiOpen
// reports as not open.
engine::Node* getUiNode(int tag) {
  engine::Scene* scene = UiMgr::getInstance()->getCurScene();
  return scene ? scene->getChildByTag(tag) : nullptr;
}

bool isUiOpen(int tag) { return getUiNode(tag) != nullptr; }

// The speed is fixed at 1000 units a second, so 500 units take 0.5 s. from serves only to work out
// the duration and does not place the node. Modes 1 and 2 both fade the node out during the move.
engine::ActionInterval* createMoveTo(const engine::Vec2& from, const engine::Vec2& to, int mode) {
  float duration = from.getDistance(to) / 1000;
  engine::MoveTo* move = engine::MoveTo::create(duration, to);
  if (mode != 1 && mode != 2) return move;
  return engine::Spawn::create(move, engine::FadeOut::create(duration));
}
