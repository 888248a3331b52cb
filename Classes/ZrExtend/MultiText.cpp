#include "ZrExtend/MultiText.h"

#include "platform/engine/label/Label.h"

MultiText* MultiText::create(const engine::Color3B& colour, int fontSize, int maxLineWidth) {
  return engine::createWith<MultiText>(
      [&](MultiText* text) { return text->init(colour, fontSize, maxLineWidth); });
}

bool MultiText::init(const engine::Color3B& colour, int fontSize, int maxLineWidth) {
  if (!Node::init()) return false;
  m_label = engine::Label::createWithSystemFont("", engine::Label::getDefaultFontName(),
                                                static_cast<float>(fontSize));
  if (!m_label) return false;
  m_maxLineWidth = maxLineWidth;
  addChild(m_label);
  setColor(colour);
  place();
  return true;
}

void MultiText::SetDir(int horizontal, int vertical) {
  m_horizontal = horizontal;
  m_vertical = vertical;
  place();
}

void MultiText::setColor(const engine::Color3B& colour) {
  if (m_label) m_label->setTextColor(engine::Color4B(colour, 255));
}

void MultiText::setString(const std::string& text) {
  if (!m_label) return;
  m_label->setString(text);
  place();
}

float MultiText::GetTruthLenth() const { return m_label ? m_label->getContentSize().width : 0; }

bool MultiText::onClicked(engine::Touch*) { return false; }

// The label hangs from the node's position by the corner or edge the
// directions name; the node is as large as the text.
void MultiText::place() {
  if (!m_label) return;
  const float x = m_horizontal == 1 ? 0.5f : m_horizontal == 2 ? 1.0f : 0.0f;
  const float y = m_vertical == 1 ? 0.5f : m_vertical == 2 ? 0.0f : 1.0f;
  m_label->setAnchorPoint(engine::Vec2(x, y));
  setContentSize(m_label->getContentSize());
}
