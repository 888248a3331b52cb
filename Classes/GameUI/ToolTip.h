// The one transient notice of the system: a rich text on a nine-patch
// frame, centred in the window above the running scene's windows (z-order
// WZ_Tip), shown for a number of seconds and then taken away. There is no
// queue: a new text replaces the one showing at once and restarts its
// time. It ends by whichever comes first: its delay action (which hides it
// in place) or the countdown of UpdateWait (which hides and detaches it).
//
// The node outlives scenes: a scene that goes away leaves it without a
// parent, and the next show attaches it to the running scene. The layout
// record of the front-end store is read once, when the notice is built.
// Main thread only.
#pragma once

#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/Size.h"
#include "platform/engine/base/Vec2.h"

namespace engine {
class Node;
}
class CCLuaScale9Sprite;
class MultiText;
struct sToolTipPicData;

class ToolTip : public engine::Ref {
 public:
  static constexpr const char* kDefaultPicture = "200100010001064";
  static constexpr int kFontSize = 36;

  static ToolTip* getInstance();

  // Shows the text (rich-text markup) for the seconds; push is show.
  void push(const std::string& text, int seconds) { show(text, seconds); }
  void show(const std::string& text, int seconds);
  // Takes the notice out of the running scene and hides it; Close is hide.
  void hide();
  void Close() { hide(); }
  // Counts the time down; when it runs out the notice is taken away.
  void UpdateWait(float dt);
  // Moves a showing notice to the centre of the current window.
  void UpdateCenter();
  // Applies a script's record: "picture,x margin,y margin".
  void SetPicData(const sToolTipPicData* record);
  void setPosition(const engine::Vec2& position);
  void timeCallback(float) {}
  void runText() {}

  // What the notice shows: visible, its text, the time left.
  bool isShown() const;
  std::string getText() const;
  float getWaitTime() const { return m_fWaitTime; }
  engine::Node* getNode() const { return _node; }
  CCLuaScale9Sprite* getBackFrame() const { return m_BackFrame; }
  MultiText* getLabel() const { return m_Showlabel; }

  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

 private:
  ToolTip();
  ~ToolTip() override;
  // Out of the running scene (with cleanup), hidden.
  void takeAway();

  engine::Node* _node = nullptr;  // retained for the notice's life
  CCLuaScale9Sprite* m_BackFrame = nullptr;
  MultiText* m_Showlabel = nullptr;
  bool m_bLoadPicData = false;
  std::string m_strPic = kDefaultPicture;
  int m_iXOffset = 50;
  int m_iYOffset = 20;
  float m_fWaitTime = 2.0f;
  engine::Size m_winSize;
};
