// The tap marker: while a map is open, every touch that begins anywhere on
// the screen plays a short animation at the touched point. It watches
// touches without claiming them, so the map and the windows still receive
// every touch. Main thread only.
#pragma once

#include "platform/engine/nodes/Layer.h"

class CLuaNode;
namespace engine {
class EventListenerTouchOneByOne;
}

class CTouchFinger : public engine::Layer {
 public:
  ~CTouchFinger() override;
  bool init() override;

  // (Re)installs the touch listener: one, however often it is called.
  void Active();
  // Hides and stops the marker and removes the listener.
  void Inactive();

  // Plays the marker at the touch; never claims it.
  bool touchBegan(engine::Touch* touch, engine::Event* event);
  void touchMoved(engine::Touch*, engine::Event*) {}
  void touchEnded(engine::Touch*, engine::Event*) {}
  void touchCancelled(engine::Touch*, engine::Event*) {}
  void onPlayOverEvent(engine::Node* node);

  CLuaNode* getMarker() const { return _pTouchNode; }
  bool isActive() const { return _pEventListener != nullptr; }

 private:
  void removeListener();

  CLuaNode* _pTouchNode = nullptr;
  engine::EventListenerTouchOneByOne* _pEventListener = nullptr;  // held
};
