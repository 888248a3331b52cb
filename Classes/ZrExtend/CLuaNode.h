// The frame-animation node: a package sprite that shows one picture, or
// plays a numbered sequence of pictures (the named one, then those whose
// last three digits count up from it) a given number of times, forever,
// or in step with a role's body animation. As on every package sprite, a
// frame is drawn once its page is loaded; while it waits the node draws
// nothing and its counters run on.
//
// Timing: each per-frame update adds dt to the time not yet turned into
// frames and advances by whole frame times, so a long frame skips frames
// rather than slowing the animation. A counted animation ends after its
// cycles on the last frame shown and then hides itself, unless an end
// callback with a target is set or NotRemoveEnd() was called. A still
// picture (repeat 0, or fewer than two frames) reports its end at its
// first update, which loadZPK makes at once. With repeat 0, an animation
// that the animation table lists with a frame time plays forever at it.
//
// End calls run in order: the end function, then the member callback on
// its target. Either may take the node or its owner out of the tree, so
// the node holds a reference on itself until they have returned. The
// target is not held (it owns the node).
//
// Stopping stops the node's own two schedules, the per-frame update and
// the body following, never the package sprite's load poll: a node that
// has ended still shows a frame whose page arrives later.
//
// From a load to the next load or its destruction, the node keeps its
// first picture's package counted in use. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ZrExtend/ZrSprite.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/base/Size.h"

class CZPKDataElement;

class CLuaNode : public ZrSprite {
 public:
  // The member callback: called on its target with the node.
  using PlayOverCallback = void (engine::Ref::*)(engine::Node*);

  // Blend kinds; any other value blends as premultiplied pictures do.
  static constexpr int kBlendAdditive = 1;
  static constexpr int kBlendScreen = 2;

  static CLuaNode* create();
  CLuaNode();
  ~CLuaNode() override;

  // Shows the picture `name` and starts it: frame time in milliseconds;
  // repeat > 0 cycles, < 0 forever, 0 a still picture (or the table's
  // animation); blend kind 0 takes the table's kind. An unknown name hides
  // the node and leaves it idle.
  void loadZPK(const std::string& name, int repeat = 0, float frameTimeMs = 0, int blendKind = 0,
               std::function<void()> endFunction = {});
  // The same without starting; the sequence is always built, and the
  // table's frame time and kind win whatever the arguments. `kind` is not
  // used.
  void LoadAnimationZPK(const std::string& name, int repeat, float frameTimeMs, int kind);

  // Restarts from the first frame (the frame on display stays until the
  // index first moves).
  void play();
  void play(float frameTimeMs, int repeat);
  void playRepeat(int repeat);
  void playFun(std::function<void()> function);
  void playRepeatFun(int repeat, std::function<void()> function);
  // Shows frame f - 1 for each body frame counter f of the role that rises
  // above the one last shown; ends, without hiding, when the role is gone,
  // hidden or dead or the counter falls back.
  void playWithBody(uint32_t roleId);
  void stop();
  void stopAnimal();
  void unscheduleNode();
  void onExit() override;

  void addEventPlayOver(engine::Ref* target, PlayOverCallback callback);
  void doPlayOverEvent();

  // The display size: the node scales its first picture to it, now or, when
  // that picture's size is not known yet, at the next load.
  void setSize(const engine::Size& size);
  void setSizeEx(const engine::Size& size);
  const engine::Size& getCustomSize() const { return _customSize; }
  void updateSize();
  void SetChildScale(float scale);

  void setBlendFun(int kind);
  void updateBlendFunc() override;
  void SetPlayColor(const engine::Color3B& color);
  void SetGray(bool gray);
  bool IsGray() const;
  void setLight(bool light) { _bLight = light; }
  float GetFramseTimes() const { return _fFramesTime; }
  void EndToEnd() { _bEndToEnd = true; }
  void EndToStart() { _bEndToEnd = false; }
  void NotRemoveEnd() { _bEndNotRemove = true; }

  // `point` in the node's own space: inside the content rectangle and, when
  // the node draws a polygon, inside it too.
  bool isTouchTest(const engine::Vec2& point) const;

  void update(float dt) override;
  virtual void updateBody(float dt);

 private:
  void resetCounters();
  void stopSchedules();
  // The steps loadZPK and LoadAnimationZPK share, up to the first picture
  // shown; false for an unknown name (the node is then hidden).
  bool loadFrames(const std::string& name, int repeat, float frameTimeMs, int blendKind,
                  bool animation);
  void applyScale();
  // The end function, then the member callback when both it and its
  // target are set.
  void callEnd();
  // Stops both schedules and runs the end calls; then, when asked and no
  // member callback ran, hides the node as the end flags say.
  void endPlay(bool mayHide);

  PlayOverCallback _pCallBackPlayOver = nullptr;
  engine::Ref* _pCallObjPlayOver = nullptr;  // not held
  int _nFrameIndexLast = 0;
  bool _bEndNotRemove = false;
  bool _bEndToEnd = true;
  bool _bLight = false;
  engine::Size _szTextureSize;
  engine::Size _customSize;
  bool _bSetNodeSize = false;
  int _nAddKind = 0;
  float _fFramesTime = 1.0f;
  int _nReapeat = 0;
  float _fTime = 0;
  int _nCountFrame = 0;
  int _nCountCircle = 0;
  int _nFrameIndex = 0;
  std::vector<CZPKDataElement*> _vecFrames;  // owned by the package index
  CZPKDataElement* _pElement = nullptr;      // owned by the package index
  engine::Color3B m_DrawColor{255, 255, 255};
  uint32_t _roleid = 0;
  std::function<void()> _funPlayOver;
};
