/*
 * Builds the account registration form and turns a tap on register into one request to the login
 * server. init lays the form out from member values, which a set store record may first replace,
 * and hangs the boxes and buttons on one frame node. The register callback reads both boxes, stops
 * with a message box at the first check that fails, and otherwise hands the texts to the login
 * layer and then to LoginMgr. The login layer is a plain pointer given through SetLoginLayer;
 * while it is null, the steps that use it are skipped.
 */
#include "GameUI/FrontEnd/RegisterUi.h"

#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Framework/LoginMgr.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/MessageBoxUi.h"
#include "Script/LoadGameToLua.h"
#include "Utils/UIHelper.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/engine/Engine.h"

namespace {

constexpr int kBoxZOrder = 99998;
constexpr int kBoxTag = 1;

// Leading spaces, then digits up to the first other character; none is 0.
int leadingInt(const std::string& text) { return std::atoi(text.c_str()); }

// The values of a record text, only when it has exactly `count`.
bool values(const std::string& text, size_t count, std::vector<std::string>& out) {
  // The old values are dropped first, so after a refusal out holds nothing from the previous text.
  // Callers index out directly, and the exact count is what keeps those indexes in range.
  out.clear();
  if (text.empty()) return false;
  SplitString(text, out, ",");
  return out.size() == count;
}

// A decimal digit from OpenSSL's generator, unbiased.
char randomDigit() {
  unsigned char byte = 0;
  // 250 is the largest multiple of 10 a byte can reach, so 0 to 249 give each digit 25 times.
  // Bytes 250 to 255 are drawn again; keeping them would make 0 to 5 more frequent than 6 to 9.
  do {
    // When the generator reports failure, the low byte of std::rand is used, so the loop still
    // gets a value. init seeds std::rand for this case.
    if (RAND_bytes(&byte, 1) != 1) byte = static_cast<unsigned char>(std::rand());
  } while (byte >= 250);
  return static_cast<char>('0' + byte % 10);
}

// The result is two letters longer than the argument: 7 gives 9 characters and 6 gives 8. Both fit
// the 32 character limit of the boxes, and letters and digits pass bCheckWordRight.
std::string randomText(int digits) {
  std::string text = "vq";
  for (int i = 0; i < digits; ++i) text += randomDigit();
  return text;
}

// Looks at bytes, not characters. In UTF-8 every character beyond ASCII starts with a byte from
// 194 up, so one such character is enough. The bytes let through here, 128 to 160 and 163, are
// still refused by bCheckWordRight, which runs after it.
bool hasWideCharacter(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 161 && c != 163) return true;
  return false;
}

}  // namespace

// One shared object, built on first use and returned by a mutable reference, so a change made by a
// caller goes into every later registration.
RegisterPlaceholders& RegisterUi::placeholders() {
  static RegisterPlaceholders values;
  return values;
}

RegisterUi* RegisterUi::create() { return engine::create<RegisterUi>(); }

RegisterUi::RegisterUi() = default;

RegisterUi::~RegisterUi() = default;

// Accepts a non-empty text made of ASCII letters, digits, @ and _. It compares bytes with fixed
// ranges, so the locale has no say. With no dot or slash possible, "ab_1" passes and "a/b" does
// not, which the register callback relies on when it builds a file name from the account.
bool RegisterUi::bCheckWordRight(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '@' && c != '_') return false;
  }
  return true;
}

// Changes member values and no nodes, so it has an effect on the form when it runs before init
// builds the frame. Each group is replaced as a whole or left as it was. The set flag is not
// looked at here; init does that.
void RegisterUi::SetRegisterPicDataInfo(const RegisterPicData* record) {
  if (!record) return;
  std::vector<std::string> v;
  // Reads v at the moment of the call, and each values() call refills v. Use it inside the branch
  // whose count covers the index.
  const auto number = [&v](size_t i) { return static_cast<float>(leadingInt(v[i])); };
  if (values(record->strFrameInfo, 4, v)) {
    m_strBoxFramePic = v[0];
    m_iBoxFrameDir = leadingInt(v[1]);
    m_ptBoxPos = {number(2), number(3)};
  }
  if (values(record->strBtnCloseInfo, 3, v)) {
    m_strBtnBackPic = v[0];
    m_ptBtnBackPos = {number(1), number(2)};
  }
  if (values(record->strBtnRegistInfo, 3, v)) {
    m_strBtnRegisterPic = v[0];
    m_ptBtnRegisterPos = {number(1), number(2)};
  }
  // "390,65,530,435,48" gives a box of 390 by 65 at (530, 435) with font size 48. Four or six
  // values leave all three settings alone.
  if (values(record->strEditAcountInfo, 5, v)) {
    m_szEditAccountSize = {number(0), number(1)};
    m_ptEditAccountPos = {number(2), number(3)};
    m_iEditAccountFontSize = leadingInt(v[4]);
  }
  if (values(record->strEditPassWordInfo, 5, v)) {
    m_szEditPassWordSize = {number(0), number(1)};
    m_ptEditPassWordPos = {number(2), number(3)};
    m_iEditPassWordFontSize = leadingInt(v[4]);
  }
  if (values(record->strBtnRandInfo, 3, v)) {
    m_strBtnRandomPic = v[0];
    m_ptBtnRandomPos = {number(1), number(2)};
  }
}

bool RegisterUi::init() {
  if (!Layer::init()) return false;
  if (engine::Sprite* empty = engine::Sprite::create("empty.png")) addChild(empty);
  setContentSize(engine::Director::getInstance()->getWinSize());
  const RegisterPicData* record = LoadGameToLua::getInstance()->GetRegisterUIPicData();
  if (record && record->bSet) SetRegisterPicDataInfo(record);

  // The frame has to exist before the fields and buttons, because addField and addButton add to it
  // without a check.
  m_MainFrame = CLuaNode::create();
  m_MainFrame->loadZPK(m_strBoxFramePic, 0, 0, 0);
  int x = 0;
  int y = 0;
  // Fills x and y with the screen point for the direction; the record's position is an offset from
  // that point.
  GetWinDirPos(x, y, m_iBoxFrameDir);
  m_MainFrame->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)) + m_ptBoxPos);
  addChild(m_MainFrame, 0);

  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch, and swallowing then keeps it from the login screen
  // underneath. The other three handlers have nothing to do.
  listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
  listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
  listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  m_inputAccount = addField(m_szEditAccountSize, m_ptEditAccountPos, m_iEditAccountFontSize,
                            "\xc7\xeb\xca\xe4\xc8\xeb\xd5\xcb\xba\xc5", false);
  m_inputPassWord = addField(m_szEditPassWordSize, m_ptEditPassWordPos, m_iEditPassWordFontSize,
                             "\xc7\xeb\xca\xe4\xc8\xeb\xc3\xdc\xc2\xeb", true);
  m_BtnRegister = addButton(m_strBtnRegisterPic, m_ptBtnRegisterPos);
  if (m_BtnRegister)
    m_BtnRegister->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { RegisterBtnCallBack(sender, event); });
  m_BtnRandom = addButton(m_strBtnRandomPic, m_ptBtnRandomPos);
  if (m_BtnRandom)
    m_BtnRandom->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { RandomBtnCallBack(sender, event); });
  m_BtnClose = addButton(m_strBtnBackPic, m_ptBtnBackPos);
  if (m_BtnClose)
    m_BtnClose->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { CloseBtnCallBack(sender, event); });

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_sec runs from 0 to 60. The value is kept for seed() and starts std::rand, whose state is
  // shared by the whole process.
  m_iRadomSeed = local.tm_sec;
  std::srand(static_cast<unsigned>(m_iRadomSeed));
  return true;
}

// The placeholder comes in as GBK bytes and is converted here. Returns null when the box can't be
// made; init stores that null, and the callbacks test for it. The position is in the frame's
// coordinates, and z-order 10 puts the box over the buttons at 2.
ZrEditBox* RegisterUi::addField(const engine::Size& size, const engine::Vec2& at, int fontSize,
                                const char* gbkPlaceholder, bool hidden) {
  ZrEditBox* box = ZrEditBox::create();
  if (!box) return nullptr;
  box->setContentSize(size);
  box->setFontSize(fontSize);
  box->setFontColor({255, 255, 255});
  box->setPlaceHolder(GBKToUTF8(gbkPlaceholder));
  box->setPlaceholderFontColor({128, 128, 128});
  box->setMaxLength(32);
  box->setInputMode(engine::ui::EditBox::kInputModeAny);
  if (hidden) box->setInputFlag(engine::ui::EditBox::kInputFlagPassword);
  box->setPosition(at);
  m_MainFrame->addChild(box, 10);
  return box;
}

// The two further pictures are derived from the first by getZPKImageName, with 1 and then 2. The
// caller attaches the listener, after testing for null.
ZrButton* RegisterUi::addButton(const std::string& picture, const engine::Vec2& at) {
  ZrButton* button =
      ZrButton::create(picture, getZPKImageName(picture, 1), getZPKImageName(picture, 2));
  if (!button) return nullptr;
  button->setTouchEnabled(true);
  button->setLocalZOrder(2);
  button->setPosition(at);
  m_MainFrame->addChild(button, 2);
  return button;
}

// Takes GBK texts. The converted strings are named locals, so their c_str pointers stay valid
// through the call. The box becomes a child of the form and goes away with it.
void RegisterUi::showBox(const char* gbkTitle, const char* gbkText) {
  const std::string title = GBKToUTF8(gbkTitle);
  const std::string text = GBKToUTF8(gbkText);
  const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
  if (MessageBoxUi* box = MessageBoxUi::createWithOneBtn(title.c_str(), text.c_str(), ok.c_str()))
    addChild(box, kBoxZOrder, kBoxTag);
}

void RegisterUi::RegisterBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED || !m_inputAccount || !m_inputPassWord) return;
  // A call that arrives after the button was switched off must not send a second request.
  if (m_BtnRegister && !m_BtnRegister->isEnabled()) return;
  const std::string account = m_inputAccount->getText();
  std::string password = m_inputPassWord->getText();
  const char* error = "\xb4\xed\xce\xf3";  // "错误"
  if (account.empty() || password.empty()) {
    // "账号和密码不能为空"
    showBox("", "\xd5\xcb\xba\xc5\xba\xcd\xc3\xdc\xc2\xeb\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");
    return;
  }
  // Comes before the general character check so that such an account gets the more precise
  // message.
  if (hasWideCharacter(account)) {
    // "账号不能有汉字"
    showBox(error, "\xd5\xcb\xba\xc5\xb2\xbb\xc4\xdc\xd3\xd0\xba\xba\xd7\xd6");
    return;
  }
  if (!bCheckWordRight(account)) {
    showBox(error, "\xd5\xcb\xba\xc5\xd6\xbb\xc4\xdc\xca\xc7 a~z A~Z 0~9 @ _ \xd7\xe9\xb3\xc9");
    return;
  }
  if (!bCheckWordRight(password)) {
    showBox(error, "\xc3\xdc\xc2\xeb\xd6\xbb\xc4\xdc\xca\xc7 a~z A~Z 0~9 @ _ \xd7\xe9\xb3\xc9");
    return;
  }
  m_iSelectKey = kSelectKey;
  uint32_t crc = 0;
  std::string ip;
  std::string port;
  // Fills all three variables; the crc goes into the form, the address and port into the call that
  // sends it.
  LoginMgr::getInstance()->getSeverInfo(crc, ip, port);
  // The cast gives null for a missing layer as well as for one of another type. The login screen
  // gets both texts before the request starts, so it has them when the answer comes.
  if (auto* login = dynamic_cast<LoginUi*>(m_LoginLayer)) login->SetRegisterInfo(account, password);
  // Switched off before sending. Nothing in this class switches it on again.
  if (m_BtnRegister) m_BtnRegister->setEnabled(false);
  const RegisterPlaceholders& fixed = placeholders();
  sRegInfo form;
  form.uCRC = crc;
  form.m_strReg_userName = account;
  form.m_strReg_Pass = password;
  form.m_strReg_PlayerName = fixed.playerName;
  form.m_strReg_CardID = fixed.cardId;
  form.m_iReg_SelAsk = m_iSelectKey;
  form.m_strReg_Answer = fixed.answer;
  form.m_strReg_Email = fixed.email;
  form.m_strReg_Phone = fixed.phone;
  // The port is kept as text; atoi gives 0 when it doesn't start with a number.
  LoginMgr::getInstance()->onSeverSelectGeg(form, ip, std::atoi(port.c_str()));
  std::fill(password.begin(), password.end(), '\0');
  // The account passed the check above, so it is a plain file name.
  screenCapture(account + ".jpg", nullptr);
}

// Draws twice, so account and password differ in length and are independent of each other. It
// replaces what was typed and sends nothing.
void RegisterUi::RandomBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  if (m_inputAccount) m_inputAccount->setText(randomText(7));
  if (m_inputPassWord) m_inputPassWord->setText(randomText(6));
}

void RegisterUi::CloseBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  // The login screen's input frame comes back first. removeFromParent may release the last
  // reference to this form, so no member may be used after it.
  if (auto* login = dynamic_cast<LoginUi*>(m_LoginLayer)) login->ShowInputBoxFrame(true);
  removeFromParent();
}
