// The UTF-8 repair follows the Unicode practice of replacing each maximal
// ill-formed subpart by one U+FFFD; the cut counts lead bytes, which after
// the repair start exactly one character each.
#include "platform/engine/ui/EditBox.h"

#include "platform/engine/label/Label.h"
#include "platform/engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {
namespace {

// Keeps a line of UTF-8 text, shows it through a label, and takes typed input from one keyboard
// shared by the process. Text from setText and typeText is repaired first, then storeText cuts it
// to the maximum length and refreshes the label. Because the repair comes first, later steps can
// count characters by skipping continuation bytes. A static pointer names the box being typed
// into, and openKeyboard and closeKeyboard move it between their notifications.
constexpr int kBackgroundZ = -1;
constexpr int kTextZ = 1;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed character at the start of `in`, or 0 with
// `bad` set to the length of its maximal ill-formed subpart (at least 1).
size_t wellFormedLength(std::string_view in, size_t* bad) {
  // Needs a non-empty input. The cast matters because plain char may be signed, and bytes from
  // 0x80 up would then compare as negative.
  const auto lead = static_cast<unsigned char>(in[0]);
  if (lead < 0x80) return 1;
  size_t need = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    // Narrowing the second byte shuts out overlong forms after E0 and F0, surrogates after ED, and
    // values above U+10FFFF after F4.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    *bad = 1;
    return 0;
  }
  // For E2 82 41 the byte 82 passes and 41 fails at i = 2, so `bad` is 2: E2 82 becomes one
  // replacement and 41 is read again as a character. Input that ends too early fails the same way.
  for (size_t i = 1; i <= need; ++i) {
    const bool ok = i < in.size() && (i == 1 ? static_cast<unsigned char>(in[i]) >= low &&
                                                   static_cast<unsigned char>(in[i]) <= high
                                             : isContinuation(static_cast<unsigned char>(in[i])));
    if (!ok) {
      *bad = i;
      return 0;
    }
  }
  return need + 1;
}

std::string repairUtf8(std::string_view in) {
  std::string out;
  // Only a first guess: one stray byte turns into three, so the result can outgrow the input.
  out.reserve(in.size());
  while (!in.empty()) {
    size_t bad = 0;
    const size_t n = wellFormedLength(in, &bad);
    if (n) {
      out.append(in.substr(0, n));
      in.remove_prefix(n);
    } else {
      out.append(kReplacement);
      in.remove_prefix(bad);
    }
  }
  return out;
}

// Cuts well-formed UTF-8 to at most `maxChars` characters.
void cutToCharacters(std::string& text, int maxChars) {
  if (maxChars <= 0) return;
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
    // With a maximum of 2, the bytes 61 C3 A9 62 count leads at 0, 1 and 3; the third lead meets
    // the limit and the text is cut to 3 bytes, two whole characters.
    if (chars++ == maxChars) {
      text.resize(i);
      return;
    }
  }
}

}  // namespace

EditBox* EditBox::s_keyboardBox = nullptr;

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                         Scale9Sprite* disabled) {
  return createWith<EditBox>([&](EditBox* box) {
    return box->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled);
  });
}

EditBox::~EditBox() {
  // The pointer holds no reference, so it must be cleared here or typeText would write to a
  // destroyed box. No hide notifications are sent on this path.
  if (s_keyboardBox == this) s_keyboardBox = nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal,
                                              Scale9Sprite* pressed, Scale9Sprite* disabled) {
  // The normal background is required because showBackground falls back on it when another one is
  // missing.
  if (!normal || !Widget::init()) return false;
  _normalRenderer = normal;
  _pressedRenderer = pressed;
  _disabledRenderer = disabled;
  for (Scale9Sprite* r : {normal, pressed, disabled})
    if (r) addProtectedChild(r, kBackgroundZ, -1);
  m_textRenderer = Label::create();
  if (!m_textRenderer) return false;
  m_textRenderer->setAnchorPoint(Vec2(0, 0.5f));
  addProtectedChild(m_textRenderer, kTextZ, -1);
  // Comes after the renderers and the label are made, since onSizeChanged passes over those still
  // null.
  setContentSize(size);
  showBackground(_normalRenderer);
  setTouchEnabled(true);
  return true;
}

void EditBox::onSizeChanged() {
  const Size& size = getContentSize();
  for (Scale9Sprite* r : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
    if (!r) continue;
    r->setPreferredSize(size);
    r->setPosition(Vec2(size.width / 2, size.height / 2));
  }
  if (m_textRenderer) m_textRenderer->setPosition(Vec2(0, size.height / 2));
}

void EditBox::setText(const std::string& text) { storeText(repairUtf8(text)); }

void EditBox::setFontSize(int size) {
  m_fontSize = size;
  if (m_textRenderer) m_textRenderer->setSystemFontSize(static_cast<float>(size));
}

void EditBox::setFontColor(const Color3B& colour) {
  m_fontColour = colour;
  if (m_textRenderer) m_textRenderer->setColor(colour);
}

// Expects text already repaired; the cut relies on each character having one lead byte.
void EditBox::storeText(std::string text) {
  cutToCharacters(text, m_maxLength);
  m_text = std::move(text);
  showText();
}

void EditBox::showText() {
  if (m_inputFlag != kInputFlagPassword) {
    m_textRenderer->setString(m_text);
    return;
  }
  // Counts characters, not bytes, so a two-byte character gives one star. The held text stays
  // unmasked.
  size_t characters = 0;
  for (unsigned char c : m_text)
    if ((c & 0xC0) != 0x80) ++characters;
  m_textRenderer->setString(std::string(characters, '*'));
}

void EditBox::setInputFlag(int flag) {
  m_inputFlag = flag;
  showText();
}

void EditBox::setMaxLength(int maxLength) {
  m_maxLength = maxLength;
  // Passes a copy through the cut again. Raising the limit later does not bring back characters
  // already cut.
  storeText(m_text);
}

bool EditBox::typeText(std::string_view bytes) {
  EditBox* box = s_keyboardBox;
  if (!box) return false;
  // Each call is repaired by itself, so a character must arrive whole: C3 and A9 sent in two calls
  // become two replacements.
  std::string typed = repairUtf8(bytes);
  if (box->m_inputMode != kInputModeAny && box->m_inputMode != -1)
    std::erase_if(typed, [](char c) { return c == '\n' || c == '\r'; });
  box->storeText(box->m_text + typed);
  return true;
}

void EditBox::openKeyboard() {
  if (s_keyboardBox == this) return;
  // The former box gets both of its hide calls before this one hears of showing.
  if (s_keyboardBox) s_keyboardBox->closeKeyboard();
  KeyboardNotificationInfo info;
  keyboardWillShow(info);
  // Set between the two calls, so isKeyboardOpen is still false in keyboardWillShow and true in
  // keyboardDidShow.
  s_keyboardBox = this;
  keyboardDidShow(info);
}

void EditBox::closeKeyboard() {
  if (s_keyboardBox != this) return;
  KeyboardNotificationInfo info;
  keyboardWillHide(info);
  s_keyboardBox = nullptr;
  keyboardDidHide(info);
}

void EditBox::keyboardWillShow(KeyboardNotificationInfo&) {}
void EditBox::keyboardDidShow(KeyboardNotificationInfo&) {}
void EditBox::keyboardWillHide(KeyboardNotificationInfo&) {}
void EditBox::keyboardDidHide(KeyboardNotificationInfo&) {}

void EditBox::releaseUpEvent() {
  retain();  // the callbacks may remove the box
  Widget::releaseUpEvent();
  openKeyboard();
  release();
}

void EditBox::showBackground(Scale9Sprite* shown) {
  if (!shown) shown = _normalRenderer;
  for (Scale9Sprite* r : {_normalRenderer, _pressedRenderer, _disabledRenderer})
    if (r) r->setVisible(r == shown);
}

void EditBox::onPressStateChangedToNormal() { showBackground(_normalRenderer); }
void EditBox::onPressStateChangedToPressed() { showBackground(_pressedRenderer); }
void EditBox::onPressStateChangedToDisabled() { showBackground(_disabledRenderer); }

}  // namespace ui
}  // namespace engine
