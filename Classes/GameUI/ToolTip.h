// The transient centred notice every feature uses: one text at a time,
// hidden after its seconds or at once. So far it keeps the text and its
// time; it draws nothing and counts nothing down yet.
#pragma once

#include <string>

class ToolTip {
 public:
  static ToolTip* getInstance();

  void push(const std::string& text, int seconds);
  void hide();

  bool isShown() const { return m_shown; }
  const std::string& getText() const { return m_text; }
  int getSeconds() const { return m_seconds; }

  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

 private:
  ToolTip() = default;

  std::string m_text;
  int m_seconds = 0;
  bool m_shown = false;
};
