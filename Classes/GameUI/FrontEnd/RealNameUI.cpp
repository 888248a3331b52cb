/*
 * Builds the real-name form, a dimmed layer with a framed panel holding a name field, an
 * identity-number field and two buttons, and sends what was typed through LoginMgr. While init
 * runs, each control's place and look are read from two texts, the built-in one and the script
 * record's, before the control is hung on the frame. Confirming locks the send button, and an
 * accepted request leaves it locked until setEnabled is called. The close button takes the form
 * out of its parent.
 */
#include "GameUI/FrontEnd/RealNameUI.h"

#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Framework/LoginMgr.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/engine/Engine.h"

namespace {

struct ButtonLayout {
  std::string picture;
  engine::Vec2 at;
};

struct FieldLayout {
  engine::Size size;
  engine::Vec2 at;
  // The zeros remain when neither text supplies a value.
  int fontSize = 0;
  int maxLength = 0;
};

// The built-in text first, then the script's over it: what the script's
// text does not give stays built in.
template <class Read>
void layered(const std::string& builtIn, const std::string& given, Read read) {
  // Both passes write into the same layout that the caller's lambda captured, so the second
  // overwrites only what it reads. Equal texts are parsed once.
  DecodeStringData reader;
  if (reader.init(builtIn)) read(reader);
  if (given != builtIn && reader.init(given)) read(reader);
}

ButtonLayout buttonLayout(const std::string& builtIn, const std::string& given) {
  ButtonLayout layout;
  // Values are read by position, not by name: the order of these calls must match the order in the
  // text, picture first and then place.
  layered(builtIn, given, [&layout](DecodeStringData& r) {
    r.setValue(layout.picture);
    r.setValue(layout.at);
  });
  return layout;
}

FieldLayout fieldLayout(const std::string& builtIn, const std::string& given) {
  FieldLayout layout;
  layered(builtIn, given, [&layout](DecodeStringData& r) {
    r.setValue(layout.size);
    r.setValue(layout.at);
    r.setValue(layout.fontSize);
    r.setValue(layout.maxLength);
  });
  return layout;
}

ZrButton* button(const ButtonLayout& layout, engine::Node* parent) {
  const std::string& p = layout.picture;
  ZrButton* made = ZrButton::create(p, getZPKImageName(p, 2), getZPKImageName(p, 1));
  // Callers must check for null before attaching a listener.
  if (!made) return nullptr;
  made->setTouchEnabled(true);
  made->setPosition(layout.at);
  parent->addChild(made);
  return made;
}

ZrEditBox* field(const FieldLayout& layout, const char* gbkPlaceholder, int mode,
                 engine::Node* parent) {
  ZrEditBox* box = ZrEditBox::create();
  if (!box) return nullptr;
  box->setContentSize(layout.size);
  box->setPosition(layout.at);
  box->setFontSize(layout.fontSize);
  box->setPlaceHolder(GBKToUTF8(gbkPlaceholder));
  box->setPlaceholderFontColor({128, 128, 128});
  box->setMaxLength(layout.maxLength);
  box->setInputMode(mode);
  parent->addChild(box);
  return box;
}

}  // namespace

RealNameUI* RealNameUI::create() { return engine::create<RealNameUI>(); }

RealNameUI::~RealNameUI() = default;

bool RealNameUI::init() {
  if (!Layer::init()) return false;
  setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
  setTouchEnabled(true);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Added before the frame so that it lies beneath it; alpha 128 of 255 darkens the scene by about
  // half.
  if (engine::LayerColor* dimmer =
          engine::LayerColor::create({0, 0, 0, 128}, window.width, window.height))
    addChild(dimmer);
  const RealNameUIData builtIn;
  const RealNameUIData* record = LoadGameToLua::getInstance()->GetRealNameUIData();
  m_frame = CLuaNode::create();
  m_frame->loadZPK(record->strMainPic);
  m_frame->setPosition(window.width / 2, window.height / 2);
  addChild(m_frame);
  m_closeBtn = button(buttonLayout(builtIn.strCloseBtn, record->strCloseBtn), m_frame);
  if (m_closeBtn)
    m_closeBtn->addTouchEventListener([this](engine::Ref*, TouchEventType event) {
      // Leaving the parent can drop the last reference, so nothing here may touch the form
      // afterwards.
      if (event == TouchEventType::ENDED) removeFromParent();
    });
  // "请输入姓名", "请输入身份证号"
  _pEditName = field(fieldLayout(builtIn.strNameEditBox, record->strNameEditBox),
                     "\xc7\xeb\xca\xe4\xc8\xeb\xd0\xd5\xc3\xfb",
                     engine::ui::EditBox::kInputModeSingleLine, m_frame);
  // An identity number can end in the letter X, so a digits-only mode would not do.
  _pEditSFZ = field(fieldLayout(builtIn.strSFZEditBox, record->strSFZEditBox),
                    "\xc7\xeb\xca\xe4\xc8\xeb\xc9\xed\xb7\xdd\xd6\xa4\xba\xc5",
                    engine::ui::EditBox::kInputModeEmail, m_frame);
  _pSendBtn = button(buttonLayout(builtIn.strSendBtn, record->strSendBtn), m_frame);
  if (_pSendBtn)
    _pSendBtn->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { onConfirmBtn(sender, event); });
  return true;
}

bool RealNameUI::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void RealNameUI::onConfirmBtn(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED || !_pEditName || !_pEditSFZ) return;
  const std::string name = _pEditName->getText();
  // Returns before the button is locked, so the player can type a name and press again. The
  // identity number is not checked here.
  if (name.empty()) return;
  // Locked before sending, so a second press cannot repeat the request.
  if (_pSendBtn) _pSendBtn->setEnabled(false);
  // A text the request cannot hold goes nowhere: the player may correct it.
  if (!LoginMgr::getInstance()->sendRealName(name, _pEditSFZ->getText()) && _pSendBtn)
    _pSendBtn->setEnabled(true);
}

void RealNameUI::setEnabled(bool) {
  if (_pSendBtn) _pSendBtn->setEnabled(true);
}
