// Registration of the edit box with the script host.
#include "ZrExtend/ZrEditBox.h"

#include "ZrExtend/WidgetSources.h"

ZrEditBox* ZrEditBox::create() { return engine::create<ZrEditBox>(); }

ZrEditBox::ZrEditBox() {
  Node::SetNodeType(NT_Edit);
  scriptHost().AddEditBox(this);
}

ZrEditBox::~ZrEditBox() { scriptHost().DelEditBox(this); }
