// The transient centred notice every feature uses: one text at a time,
// hidden after its seconds or at once. So far it keeps the text, its
// seconds and the time it was counted down by; it draws nothing and hides
// nothing when the time runs out yet, and each re-centring is noted.
#pragma once

#include <string>

class ToolTip {
 public:
  static ToolTip* getInstance();

  void push(const std::string& text, int seconds);
  void hide();
  void UpdateWait(float dt) { m_waited += dt; }
  void UpdateCenter();

  bool isShown() const { return m_shown; }
  const std::string& getText() const { return m_text; }
  int getSeconds() const { return m_seconds; }
  float getWaited() const { return m_waited; }

  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

 private:
  ToolTip() = default;

  std::string m_text;
  int m_seconds = 0;
  float m_waited = 0;
  bool m_shown = false;
};
