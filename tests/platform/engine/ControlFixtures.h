// Helpers of the UI control tests: plain pictures entered in the sprite
// frame cache by name, the touch input, what a frame drew, and a log of a
// widget's touch events.
#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TextureMaker.h"

namespace controls {

using engine::ui::Widget;
constexpr Widget::TextureResType kFrame = Widget::TextureResType::PLIST;

// A picture of w x h points under `name`.
inline void addFrame(const std::string& name, int w, int h) {
  engine::Texture2D* texture = makeTexture(w, h);
  engine::SpriteFrameCache::getInstance()->addSpriteFrame(
      engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, w, h)), name);
  texture->release();
}

inline engine::TouchInput* input() { return engine::Director::getInstance()->getTouchInput(); }

// The nodes the last frame drew, in order.
inline std::vector<const engine::Node*> drawnNodes() {
  std::vector<const engine::Node*> out;
  for (const engine::RenderCommand& c :
       engine::Director::getInstance()->getRenderer()->getCommands())
    out.push_back(c.node);
  return out;
}

inline const char* eventName(Widget::TouchEventType type) {
  switch (type) {
    case Widget::TouchEventType::BEGAN:
      return "BEGAN";
    case Widget::TouchEventType::MOVED:
      return "MOVED";
    case Widget::TouchEventType::ENDED:
      return "ENDED";
    case Widget::TouchEventType::CANCELED:
      return "CANCELED";
  }
  return "?";
}

using Log = std::vector<std::string>;

// Records the widget's touch events by name into `log`.
inline void logTouchEvents(Widget* widget, Log* log) {
  widget->addTouchEventListener(
      [log](engine::Ref*, Widget::TouchEventType type) { log->push_back(eventName(type)); });
}

}  // namespace controls
