#include "ZrExtend/ZrButton.h"

ZrButton* ZrButton::create() { return engine::create<ZrButton>(); }

// The handler is copied first: it may replace itself or drop the button.
void ZrButton::releaseUpEvent() {
  if (!m_click) return;
  ClickCallback click = m_click;
  retain();
  click(this);
  release();
}
