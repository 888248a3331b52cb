// The push button of the widget library, as far as the role manager's NPC
// talk button uses it so far: a node of kind NT_NorBtn with a title text
// and a click handler that a release on the button runs. The pictures, the
// touch test and the script and voice hooks are not built yet.
#pragma once

#include <functional>
#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/nodes/Node.h"

class ZrButton : public engine::Node {
 public:
  using ClickCallback = std::function<void(engine::Ref* sender)>;

  // Autoreleased.
  static ZrButton* create();
  ZrButton() { Node::SetNodeType(NT_NorBtn); }

  void setTitleText(const std::string& text) { m_title = text; }
  const std::string& getTitleText() const { return m_title; }
  void addClickEventListener(const ClickCallback& callback) { m_click = callback; }

  // A release on the button: its click handler, with the button as sender.
  void releaseUpEvent();

 private:
  std::string m_title;
  ClickCallback m_click;
};
