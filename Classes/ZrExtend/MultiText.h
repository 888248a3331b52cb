// The rich-text node (kind NT_MultiText). Reads no markup yet: it shows
// its text as one plain line through a label, aligned on its position as
// its directions say (left, centre or right; top, centre or bottom), and
// its width is the label's measure. Offered a click, it answers whether one
// of its links took it (and ran the link's action); it has none yet.
#pragma once

#include <string>

#include "ZrExtend/ZrNodeBase.h"
#include "platform/engine/base/Color.h"
#include "platform/engine/nodes/Node.h"

namespace engine {
class Label;
class Touch;
}  // namespace engine

class MultiText : public engine::Node {
 public:
  static MultiText* create(const engine::Color3B& colour, int fontSize, int maxLineWidth);
  MultiText() { Node::SetNodeType(NT_MultiText); }
  using Node::init;
  bool init(const engine::Color3B& colour, int fontSize, int maxLineWidth);

  // Horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
  void SetDir(int horizontal, int vertical);
  void SetLimitLenth(bool on) { m_limit = on; }
  void SetLineDis(int gap) { m_lineGap = gap; }
  // The colour of words without a colour of their own.
  void setColor(const engine::Color3B& colour) override;
  void setString(const std::string& text);
  // The width of the laid-out text, in points.
  float GetTruthLenth() const;
  virtual bool onClicked(engine::Touch* touch);

 private:
  void place();

  engine::Label* m_label = nullptr;  // a child
  int m_maxLineWidth = 0;
  int m_horizontal = 0;
  int m_vertical = 0;
  bool m_limit = true;
  int m_lineGap = 0;
};
