// The frame-animation node, as far as the map uses it so far: made empty,
// given a picture or a picture sequence by name, played, stopped, and told
// to hide itself at its end. Showing the pictures comes with the node's
// own Part; until then the node notes each picture it is asked to load.
#pragma once

#include <functional>
#include <string>

#include "ZrExtend/ZrSprite.h"

class CLuaNode : public ZrSprite {
 public:
  static CLuaNode* create();

  // Repeat 0 and frame time 0 take the animation table's timing; an empty
  // end function means none.
  void loadZPK(const std::string& name, int repeat = 0, float frameTimeMs = 0, int blendKind = 0,
               std::function<void()> endFunction = {});
  void play();
  void stopAnimal();
  void EndToEnd() { _bEndToEnd = true; }

 private:
  bool _bEndToEnd = true;
};
