// The press flag is set by the pressed look and taken by the next normal
// look, which a release on the box (or a finger leaving it) brings before
// the keyboard opens, so the call carries the text from before any new
// typing.
#include "ZrExtend/ZrEditBox.h"

#include <cstdio>

#include "ZrExtend/WidgetSources.h"
#include "ZrExtend/ZrScale9Sprite.h"

ZrEditBox* ZrEditBox::create(const engine::Size& size, engine::ui::Scale9Sprite* normal,
                             engine::ui::Scale9Sprite* pressed,
                             engine::ui::Scale9Sprite* disabled) {
  return engine::createWith<ZrEditBox>([&](ZrEditBox* box) {
    return box->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled);
  });
}

ZrEditBox* ZrEditBox::create() {
  return create(engine::Size::ZERO, ZrScale9Sprite::create(), ZrScale9Sprite::create(),
                ZrScale9Sprite::create());
}

ZrEditBox::ZrEditBox() {
  Node::SetNodeType(NT_Edit);
  scriptHost().AddEditBox(this);
}

ZrEditBox::~ZrEditBox() { scriptHost().DelEditBox(this); }

void ZrEditBox::onPressStateChangedToPressed() {
  EditBox::onPressStateChangedToPressed();
  m_bTouched = true;
}

void ZrEditBox::onPressStateChangedToNormal() {
  EditBox::onPressStateChangedToNormal();
  const bool touched = m_bTouched;
  m_bTouched = false;
  if (touched && !_LuaClickEvent.empty()) scriptHost().CallFunc(_LuaClickEvent, this, getText());
}

void ZrEditBox::keyboardWillShow(KeyboardNotificationInfo&) { std::puts("keyboardWillShow"); }
void ZrEditBox::keyboardDidShow(KeyboardNotificationInfo&) { std::puts("keyboardDidShow"); }
void ZrEditBox::keyboardWillHide(KeyboardNotificationInfo&) { std::puts("keyboardWillHide"); }
void ZrEditBox::keyboardDidHide(KeyboardNotificationInfo&) { std::puts("keyboardDidHide"); }
