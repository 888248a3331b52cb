/*
 * Builds the login screen from a layout the script supplies and brings an account, whether saved,
 * typed or newly registered, to the login manager. The input box and the automatic-login panel
 * take turns on screen. onEnter() fills the fields from what was saved and may start a countdown,
 * which ends in the same handler as a tap on the login button. Registration results, real-name
 * results and failed logins return as custom events. When a platform name is set, the platform's
 * own login is used in place of the fields.
 */
#include "GameUI/FrontEnd/LoginUi.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "Base/ClientCfg.h"
#include "Base/StringHelpers.h"
#include "Base/TextEncoding.h"
#include "Framework/ClientUpdate.h"
#include "Framework/LoginMgr.h"
#include "GameLogic/StringMgr.h"
#include "GameUI/FrontEnd/FrontEndConfig.h"
#include "GameUI/FrontEnd/RealNameUI.h"
#include "GameUI/FrontEnd/RegisterUi.h"
#include "GameUI/MessageBoxUi.h"
#include "GameUI/ToolTip.h"
#include "Script/DecodeStringData.h"
#include "Script/LoadGameToLua.h"
#include "Script/LuaControl.h"
#include "Script/LuaDefine.h"
#include "Sound/AudioPlayer.h"
#include "Utils/UIHelper.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/SecureStore.h"
#include "platform/engine/Engine.h"

namespace {

constexpr const char* kCountdownKey = "LoginUi.countdown";
constexpr int kBoxZOrder = 99998;
constexpr int kBoxTag = 109;
constexpr int kErrorTag = 1;
constexpr int kRegisterZOrder = 50;
constexpr int kRealNameZOrder = 10;

// "%d秒后自动登录,请稍后..."
std::string countdownText(int seconds) {
  // The text is kept as GBK bytes and converted on each call; its "%d" is plain ASCII and comes
  // through unchanged. snprintf cuts the result at 127 bytes.
  const std::string format =
      GBKToUTF8("%d\xc3\xeb\xba\xf3\xd7\xd4\xb6\xaf\xb5\xc7\xc2\xbc,\xc7\xeb\xc9\xd4\xba\xf3...");
  char text[128];
  std::snprintf(text, sizeof text, format.c_str(), seconds);
  return text;
}

// The casts to int drop the fraction, so nodes stand on whole coordinates: a base of 400 and an
// offset of 10.7 give 410.
engine::Vec2 anchored(int direction, const engine::Vec2& offset) {
  int x = 0;
  int y = 0;
  GetWinDirPos(x, y, direction);
  return {static_cast<float>(static_cast<int>(static_cast<float>(x) + offset.x)),
          static_cast<float>(static_cast<int>(static_cast<float>(y) + offset.y))};
}

ZrLabel* label(int fontSize, const engine::Color3B& colour, const std::string& text) {
  ZrLabel* line = ZrLabel::createWithTTF(text, ZrLabel::font_simsun, static_cast<float>(fontSize));
  if (line) line->setColor(colour);
  return line;
}

// Any byte from 0xA1 to 0xFF but 0xA3: every multi-byte character has one.
bool hasWideCharacter(const std::string& account) {
  // The unsigned type matters: as a signed char these bytes would be negative and the comparison
  // would not hold for them.
  for (unsigned char c : account)
    if (c >= 0xA1 && c != 0xA3) return true;
  return false;
}

}  // namespace

// The input box and the automatic-login panel are put away by moving them here. Visibility is a
// separate switch, used during registration and for platform logins, so a frame is seen only when
// both its position and its visibility allow it.
const engine::Vec2 LoginUi::kHidden{0, -5000};

LoginUi* LoginUi::create() { return engine::create<LoginUi>(); }

// Captions that stand unless SetPicData() replaces them.
LoginUi::LoginUi()
    : m_strChangeWordWord(GBKToUTF8("\xd0\xde\xb8\xc4\xc3\xdc\xc2\xeb")),
      m_strSaveUserWord(GBKToUTF8("\xb1\xa3\xb4\xe6\xd5\xcb\xba\xc5")),
      m_strCheckPKWord(GBKToUTF8("\xcd\xac\xd2\xe2\xd7\xd4\xd3\xc9\xb6\xd4\xd5\xbd")) {}

LoginUi::~LoginUi() {
  engine::safeRelease(m_pRegisterLayer);
  engine::safeRelease(_pRealNameUI);
  wipe(m_strPassWord);
  wipe(m_strRegisterPassWord);
  // The callbacks capture this screen, so they have to be gone before it is; an event sent later
  // would otherwise reach a destroyed object.
  for (engine::EventListenerCustom* listener : m_listeners)
    getEventDispatcher()->removeEventListener(listener);
}

// The characters are overwritten first because clear() alone resets the length and can leave them
// in the buffer.
void LoginUi::wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

// Only carriage returns at the end go: "abc\r\r" becomes "abc", "a\rb" stays as it is, and a text
// of nothing else becomes empty.
std::string LoginUi::trimStr(const std::string& text) {
  const size_t end = text.find_last_not_of('\r');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// Each text of the record is read value by value, so the order of the setValue() calls is the
// order of the values in the script's text and must change together with it. A text that init()
// does not accept leaves its whole group of members as it was.
void LoginUi::SetPicData(const LoginUIPicData* record) {
  if (!record) return;
  DecodeStringData r;
  if (r.init(record->strMainPicAndTime)) {
    r.setValue(m_strMainFramePic);
    r.setValue(m_iMainDir);
    r.setValue(m_ptMainOffsetPos);
    r.setValue(m_fOpenTime);
  }
  if (r.init(record->strBoxPicData)) {
    r.setValue(m_strBoxFramePic);
    r.setValue(m_iBoxFrameDir);
    r.setValue(m_ptBoxPos);
  }
  if (r.init(record->strAccountPicData)) {
    r.setValue(m_szEditAccountSize);
    r.setValue(m_ptEditAccountPos);
    r.setValue(m_iEditAccountFontSize);
  }
  if (r.init(record->strPassWordPicData)) {
    r.setValue(m_szEditPassWordSize);
    r.setValue(m_ptEditPassWordPos);
    r.setValue(m_iEditPassWordFontSize);
  }
  if (r.init(record->strLoginBtnPicData)) {
    r.setValue(m_strBtnLoginPic);
    r.setValue(m_ptBtnLoginPos);
  }
  if (r.init(record->strRegisterPicData)) {
    r.setValue(m_strRegisterPic);
    r.setValue(m_ptRegisterPos);
  }
  // The captions come as GBK; one the text does not give keeps its own.
  auto caption = [&r](std::string& target) {
    if (r.check()) return;
    target = GBKToUTF8(r.getStr());
  };
  if (r.init(record->strChangeWordPicData)) {
    r.setValue(m_strChangeWordPic);
    r.setValue(m_ptChangeWordPos);
    r.setValue(m_c3ChangeWordColor);
    r.setValue(m_iChangeWordOpacity);
    r.setValue(m_iChangeWordWordSize);
    caption(m_strChangeWordWord);
  }
  if (r.init(record->strSaveUserPicData)) {
    r.setValue(m_strSaveUserPic);
    r.setValue(m_ptSaveUserPos);
    r.setValue(m_c3SaveUserColor);
    r.setValue(m_iSaveUserWordSize);
    caption(m_strSaveUserWord);
  }
  if (r.init(record->strCheckPKPicData)) {
    r.setValue(m_strCheckPKPic);
    r.setValue(m_ptCheckPKPos);
    r.setValue(m_c3CheckPKColor);
    r.setValue(m_iCheckPKWordSize);
    caption(m_strCheckPKWord);
  }
  if (r.init(record->strAutoLoginPicData)) {
    r.setValue(m_AutoLoginPic);
    r.setValue(m_szAutoLoginSize);
    r.setValue(m_ptAutoLogin);
  }
  if (r.init(record->strAutoLoginWelconeData)) {
    r.setValue(m_iFontWelconeSize);
    r.setValue(m_c3WelconeColor);
    r.setValue(m_ptWelconePos);
  }
  if (r.init(record->strAutoLoginLoginUserData)) {
    r.setValue(m_iFontLoginUserSize);
    r.setValue(m_c3LoginUserColor);
    r.setValue(m_ptLoginUserPos);
  }
  if (r.init(record->strAutoLoginInfoData)) {
    r.setValue(m_iFontLoginInfoSize);
    r.setValue(m_c3LoginInfoColor);
    r.setValue(m_ptLoginInfoPos);
    r.setValue(m_iAutoLoginWaitTime);
  }
  if (r.init(record->strAutoLoginBackData)) {
    r.setValue(m_strBtnAutoLoginBackPic);
    r.setValue(m_ptBtnAutoLoginBackPos);
  }
  _vecNotice.clear();
  // The conversion comes before the split: in GBK the second byte of a character can have the same
  // value as "|", and splitting first could cut such a character in two. "a|b" gives two notice
  // lines.
  if (!record->strNoticeHealth.empty())
    SplitString(GBKToUTF8(record->strNoticeHealth), _vecNotice, "|");
  if (r.init(record->strNoticeHealthData)) {
    r.setValue(_posNotice);
    r.setValue(_offNotice);
    r.setValue(_crNotice);
    r.setValue(_fontSizeNotice);
  }
}

bool LoginUi::init() {
  if (!Layer::init()) return false;
  if (engine::Sprite* empty = engine::Sprite::create("empty.png")) addChild(empty);
  setContentSize(engine::Director::getInstance()->getWinSize());
  const LoginUIPicData* record = LoadGameToLua::getInstance()->GetLoginUIPicData();
  // The layout has to be read before any node is made, because everything below takes its
  // pictures, places and sizes from these members.
  if (record->bSet) SetPicData(record);

  m_MainFrame = CLuaNode::create();
  m_MainFrame->loadZPK(m_strMainFramePic);
  m_MainFrame->setPosition(anchored(m_iMainDir, m_ptMainOffsetPos));
  addChild(m_MainFrame, 0, 0);

  // Claims every touch that gets as far as this screen, so nothing underneath reacts; the screen's
  // own buttons and fields lie above it and are asked first.
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
  listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
  listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

  // Kept because the box is moved away and back: cancelAutoLogin(), showError() and refused logins
  // return it to this point, and the automatic-login panel is placed relative to it.
  m_ptMainFramePos = anchored(m_iBoxFrameDir, m_ptBoxPos);
  m_BoxFrame = CLuaNode::create();
  m_BoxFrame->loadZPK(m_strBoxFramePic);
  m_BoxFrame->setPosition(m_ptMainFramePos);
  addChild(m_BoxFrame, 1);

  addFields();
  addButtons();
  // Each line stands one _offNotice further from the first: with -20 the lines sit at 0, -20 and
  // -40, running down the screen.
  for (size_t i = 0; i < _vecNotice.size(); ++i) {
    if (ZrLabel* line = label(_fontSizeNotice, _crNotice, _vecNotice[i])) {
      line->setPosition(m_ptMainFramePos.x + _posNotice.x,
                        m_ptMainFramePos.y + _posNotice.y +
                            static_cast<float>(_offNotice) * static_cast<float>(i));
      addChild(line, 100);
      m_noticeLabels.push_back(line);
    }
  }
  // The script may hold the screen: it goes in as a live handle.
  engine::LuaObjcet::insert(this);
  LuaControl::GetInstance()->CallFunc("LoginUISet.AdornmentFrame", "%ll", lua_objcet_handle(this));
  for (const sLoginEffectData& effect : *LoadGameToLua::getInstance()->GetLoginEffectData())
    CreateEffectNode(effect.strPic, effect.ptPos);
  const sLoginDoorData* door = LoadGameToLua::getInstance()->GetLoginDoorData();
  if (door && door->bSet)
    CreateDoor(door->strNorPic, door->strOpenPic, door->ptPos, static_cast<float>(door->iPlayTime));
  addAutoLoginPanel();
  applySound();
  // With a platform login both frames are still built and only made invisible, so the handlers
  // that move them, such as cancelAutoLogin(), work the same either way.
  if (!Uitls::shareHinstance()->getPlatform().empty()) {
    m_AutoLoginFrame->setVisible(false);
    m_BoxFrame->setVisible(false);
  }
  listen();
  return true;
}

// One picture name gives all three looks, the other two through getZPKImageName() with 2 and 1.
// The parent holds the button; the result may be null, so callers test it before adding a handler.
ZrButton* LoginUi::threeLookButton(const std::string& picture, const engine::Vec2& at, int z,
                                   engine::Node* parent) {
  ZrButton* button =
      ZrButton::create(picture, getZPKImageName(picture, 2), getZPKImageName(picture, 1));
  if (!button) return nullptr;
  button->setTouchEnabled(true);
  button->setPosition(at);
  parent->addChild(button, z);
  return button;
}

void LoginUi::addFields() {
  struct Field {
    ZrEditBox** box;
    engine::Size size;
    engine::Vec2 at;
    int fontSize;
    int flag;
  };
  // Each entry carries the address of the member to fill, so one loop sets up both fields.
  const Field fields[] = {{&m_inputUserLabel, m_szEditAccountSize, m_ptEditAccountPos,
                           m_iEditAccountFontSize, engine::ui::EditBox::kInputFlagCapitals},
                          {&m_inputPasswordLabel, m_szEditPassWordSize, m_ptEditPassWordPos,
                           m_iEditPassWordFontSize, engine::ui::EditBox::kInputFlagPassword}};
  for (const Field& f : fields) {
    ZrEditBox* box = ZrEditBox::create();
    // A box that cannot be made leaves its member unset, which is why the methods that read or
    // fill the fields test them first.
    if (!box) continue;
    box->setContentSize(f.size);
    box->setMaxLength(32);
    box->setInputFlag(f.flag);
    box->setInputMode(engine::ui::EditBox::kInputModeSingleLine);
    if (engine::Label* text = box->getTextRenderer()) {
      text->setSystemFontSize(static_cast<float>(f.fontSize));
      text->setColor({255, 255, 255});
    }
    box->setPosition(f.at);
    m_BoxFrame->addChild(box, 10);
    *f.box = box;
  }
}

void LoginUi::addButtons() {
  m_LoginBtn = threeLookButton(m_strBtnLoginPic, m_ptBtnLoginPos, 2, m_BoxFrame);
  if (m_LoginBtn) {
    m_LoginBtn->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { LoginBtnCallBack(sender, event); });
    m_LoginBtn->setEnabled(true);
  }
  m_RegisterBtn = threeLookButton(m_strRegisterPic, m_ptRegisterPos, 2, m_BoxFrame);
  if (m_RegisterBtn)
    m_RegisterBtn->addTouchEventListener(
        [this](engine::Ref* sender, TouchEventType event) { RegisterBtnCallBack(sender, event); });
  const std::string& p = m_strCheckPKPic;
  m_pCheckPK = ZrCheckBox::create(p, getZPKImageName(p, 1), getZPKImageName(p, 2),
                                  getZPKImageName(p, 2), getZPKImageName(p, 2));
  if (!m_pCheckPK) return;
  m_pCheckPK->setSelected(true);
  m_pCheckPK->setPosition(m_ptCheckPKPos);
  m_pCheckPK->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType event) {
    CheckPKEvent(sender, event);
  });
  m_BoxFrame->addChild(m_pCheckPK);
  if (ZrLabel* caption = label(m_iCheckPKWordSize, m_c3CheckPKColor, m_strCheckPKWord)) {
    const engine::Size& box = m_pCheckPK->getContentSize();
    // Anchored at its left middle and placed at the box's right edge: for a box 30 wide and 30
    // high the caption starts at 30, 15.
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(box.width, box.height / 2);
    m_pCheckPK->addChild(caption, 0);
  }
}

// The panel is built once, out of sight, and ChangeAutoLogin() moves it in when there is an
// account to log in with.
void LoginUi::addAutoLoginPanel() {
  m_AutoLoginFrame = CLuaNode::create();
  m_AutoLoginFrame->loadZPK(m_AutoLoginPic);
  m_AutoLoginFrame->setAnchorPoint({0.5f, 0.5f});
  m_AutoLoginFrame->setPosition(kHidden);
  addChild(m_AutoLoginFrame, 1);
  m_AutoLoginWelcone =
      label(m_iFontWelconeSize, m_c3WelconeColor, GBKToUTF8("\xbb\xb6\xd3\xad\xc4\xfa"));
  if (m_AutoLoginWelcone) {
    m_AutoLoginWelcone->setAnchorPoint({0.5f, 0});
    m_AutoLoginWelcone->setPosition(m_ptWelconePos);
    m_AutoLoginFrame->addChild(m_AutoLoginWelcone, 0);
  }
  // Filler text; ChangeAutoLogin() sets the account here before it brings the panel into view.
  m_AutoLoginUser = label(m_iFontLoginUserSize, m_c3LoginUserColor, std::string(18, 'A'));
  if (m_AutoLoginUser) {
    m_AutoLoginUser->setAnchorPoint({0, 0});
    m_AutoLoginUser->setPosition(m_ptLoginUserPos);
    m_AutoLoginFrame->addChild(m_AutoLoginUser, 0);
  }
  m_AutoLoginInfo =
      label(m_iFontLoginInfoSize, m_c3LoginInfoColor, countdownText(m_iAutoLoginWaitTime));
  if (m_AutoLoginInfo) {
    m_AutoLoginInfo->setAnchorPoint({0.5f, 0.5f});
    m_AutoLoginInfo->setPosition(m_ptLoginInfoPos);
    m_AutoLoginFrame->addChild(m_AutoLoginInfo, 0);
  }
  m_AutoLoginBackBtn =
      threeLookButton(m_strBtnAutoLoginBackPic, m_ptBtnAutoLoginBackPos, 2, m_AutoLoginFrame);
  if (m_AutoLoginBackBtn)
    m_AutoLoginBackBtn->addTouchEventListener([this](engine::Ref* sender, TouchEventType event) {
      CloseAutoLoginCallBack(sender, event);
    });
}

// The three switches only ever turn something on: a stored 0 for music or sound makes no call and
// leaves the player's own state. A missing entry counts as music and sound on, not muted.
void LoginUi::applySound() {
  ClientCfg* cfg = ClientCfg::getInstance();
  AudioPlayer* audio = AudioPlayer::getSigletonPtr();
  if (cfg->getInt("Game_Data_Set", "AllSoundMute", 0) == 1) audio->SetSoundMute(true);
  if (cfg->getInt("Game_Data_Set", "GameHadMusic", 1) == 1) audio->SetCanPlayMusic(true);
  if (cfg->getInt("Game_Data_Set", "GameHadSound", 1) == 1) audio->SetCanPlaySound(true);
  // The cast comes before the division: 50 gives 0.5, while a division of whole numbers would give
  // 0.
  audio->setBackgroundVolume(
      static_cast<float>(cfg->getInt("Game_Data_Set", "GameMusicValue", 50)) / 100);
  audio->setEffectVolume(static_cast<float>(cfg->getInt("Game_Data_Set", "GameSoundValue", 50)) /
                         100);
}

void LoginUi::listen() {
  // The handles are collected so the destructor can remove them. Events are matched by the text of
  // their names, so the spelling here has to stay the same as the senders'. A result event that
  // carries no code is ignored.
  engine::EventDispatcher* events = getEventDispatcher();
  m_listeners.push_back(events->addCustomEventListener(
      "EVET_SHOW_REALNAME", [this](engine::EventCustom*) { showRealName(); }));
  m_listeners.push_back(
      events->addCustomEventListener("EVET_RESULT_REALNAME", [this](engine::EventCustom* event) {
        if (const auto* code = static_cast<const int32_t*>(event->getUserData()))
          realNameResult(*code);
      }));
  m_listeners.push_back(events->addCustomEventListener(
      "EVET_FAIL_LOGIN", [this](engine::EventCustom*) { cancelAutoLogin(); }));
  m_listeners.push_back(
      events->addCustomEventListener("EVET_REGIST_RESULT", [this](engine::EventCustom* event) {
        if (const auto* code = static_cast<const int32_t*>(event->getUserData())) RegResult(*code);
      }));
}

void LoginUi::onEnter() {
  Layer::onEnter();
  // On this path the saved account and password are not read and no countdown starts.
  if (!Uitls::shareHinstance()->getPlatform().empty()) {
    startPlatformLogin(true);
    return;
  }
  std::string account;
  std::string password;
  loadSaved(account, password);
  if (m_inputPasswordLabel) m_inputPasswordLabel->setText(trimStr(password));
  wipe(password);
  // While the account field is still empty this only copies the fields and returns; the second
  // call, after the account is set, starts the countdown. If the field was already filled, the
  // second call restarts it, and stopCountdown() keeps it to one.
  ChangeAutoLogin();
  if (m_inputUserLabel) m_inputUserLabel->setText(trimStr(account));
  ChangeAutoLogin();
  engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

void LoginUi::loadSaved(std::string& account, std::string& password) {
  ClientCfg* cfg = ClientCfg::getInstance();
  account = cfg->getString("general", "user", "");
  android::SecureStore& store = android::SecureStore::instance();
  std::string left = cfg->getString("general", "pwd", "");
  // A password still in the config file is moved over: stored under its account, blanked in the
  // file and flushed, so the next start finds the entry empty and reads the store instead. Storing
  // comes before blanking, so a stop in between leaves the old copy in place.
  if (!left.empty()) {
    // Without an account there is no key to store the password under; it is then only handed back
    // for this one time.
    if (!account.empty()) store.put(account, left);
    cfg->setString("general", "pwd", "");
    cfg->flush();
    password = left;
    wipe(left);
    return;
  }
  if (account.empty()) return;
  if (std::optional<std::string> saved = store.read(account)) {
    password = *saved;
    wipe(*saved);
  }
}

void LoginUi::save(const std::string& account, const std::string& password) {
  // An account that cannot be kept whole ends the saving here. Its password is not stored either,
  // since loadSaved() finds a password only by the saved account. The login itself goes on
  // regardless.
  if (!storeGeneralText("user", account)) return;
  android::SecureStore::instance().put(account, password);
  ClientCfg::getInstance()->flush();
}

void LoginUi::startPlatformLogin(bool onEnter) {
  // The callback captures the flag but not this screen, so it can run after the screen is gone.
  // For the same reason the failure box goes on the running scene.
  Uitls::shareHinstance()->platformLogin(
      [onEnter](const std::string& user, const std::string& token) {
        // Only the attempt made on entering the screen treats an empty answer as a failure, and
        // the box's button then leaves the game.
        if (onEnter && user.empty() && token.empty()) {
          const std::string failed = GBKToUTF8("\xb5\xc7\xc2\xbd\xca\xa7\xb0\xdc");
          const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
          MessageBoxUi* box =
              MessageBoxUi::createWithOneBtn(failed.c_str(), failed.c_str(), ok.c_str());
          if (!box) return;
          box->doEvenButtonOK([] { exitGame(true); });
          if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
            scene->addChild(box, kBoxZOrder);
          return;
        }
        LoginMgr::getInstance()->setLoginQuick(user, "", token);
        ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kLoginNotice), 2);
        LoginMgr::getInstance()->onSeverLogin();
      });
}

void LoginUi::ChangeAutoLogin() {
  if (!m_inputUserLabel || !m_inputPasswordLabel) return;
  m_strUserName = m_inputUserLabel->getText();
  wipe(m_strPassWord);
  m_strPassWord = m_inputPasswordLabel->getText();
  // With either text missing, the input box stays where it is and waits for the player.
  if (m_strUserName.empty() || m_strPassWord.empty()) return;
  if (m_AutoLoginUser) m_AutoLoginUser->setString(m_strUserName);
  m_BoxFrame->setPosition(kHidden);
  m_AutoLoginFrame->setPosition(m_ptMainFramePos + m_ptAutoLogin);
  // An earlier countdown is ended first, so m_bCounting and the timer under this key always belong
  // to the same one.
  stopCountdown();
  m_bCounting = true;
  schedule([this](float dt) { AutoLoginRuningTime(dt); }, 1.0f, kCountdownKey);
}

void LoginUi::stopCountdown() {
  if (m_bCounting) unschedule(kCountdownKey);
  m_bCounting = false;
}

// Called once a second. From a wait time of 3 the panel shows 2, then 1, and the third call
// reaches 0 and logs in.
void LoginUi::AutoLoginRuningTime(float) {
  --m_iAutoLoginWaitTime;
  if (m_iAutoLoginWaitTime <= 0) {
    // The timer stops before the login starts, so a login that takes longer than a second is not
    // started again by the next call.
    stopCountdown();
    m_AutoLoginFrame->setPosition(kHidden);
    LoginBtnCallBack(nullptr, TouchEventType::ENDED);
    return;
  }
  if (m_AutoLoginInfo) m_AutoLoginInfo->setString(countdownText(m_iAutoLoginWaitTime));
}

// Serves both the panel's back button and the failed-login event; for the latter the login button
// must be enabled again, because loginWithFields() disabled it.
void LoginUi::cancelAutoLogin() {
  stopCountdown();
  m_AutoLoginFrame->setPosition(kHidden);
  m_BoxFrame->setPosition(m_ptMainFramePos);
  if (m_LoginBtn) m_LoginBtn->setEnabled(true);
}

void LoginUi::CloseAutoLoginCallBack(engine::Ref*, TouchEventType event) {
  if (event == TouchEventType::ENDED) cancelAutoLogin();
}

void LoginUi::CheckPKEvent(engine::Ref*, engine::ui::CheckBox::EventType event) {
  m_bPKAsk = event == engine::ui::CheckBox::EventType::SELECTED;
}

// Sets the flag as well as the tick, since the login handler tests the flag and not the check box.
void LoginUi::confirmCheckPK() {
  if (m_pCheckPK) m_pCheckPK->setSelected(true);
  m_bPKAsk = true;
}

void LoginUi::showError(const char* gbkText) {
  // After an automatic login the input box is still off screen, so it is brought back along with
  // the message for the player to correct the text.
  m_BoxFrame->setPosition(m_ptMainFramePos);
  const std::string title = GBKToUTF8("\xb4\xed\xce\xf3");
  const std::string text = GBKToUTF8(gbkText);
  const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
  if (MessageBoxUi* box = MessageBoxUi::createWithOneBtn(title.c_str(), text.c_str(), ok.c_str()))
    addChild(box, kBoxZOrder, kErrorTag);
}

void LoginUi::LoginBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  // Consent comes before either kind of login. The box's OK only records it through
  // confirmCheckPK(); the player has to press login again.
  if (!m_bPKAsk) {
    const std::string title = GBKToUTF8("\xcc\xe1\xca\xbe");
    const std::string text = GBKToUTF8(
        "\xb1\xbe\xd3\xce\xcf\xb7\xce\xaa\xd7\xd4\xd3\xc9\xb6\xd4\xd5\xbd\xc4\xa3\xca\xbd\xa3\xac"
        "\xbd\xf8\xc8\xeb\xd3\xce\xcf\xb7\xd0\xe8\xd2\xaa\xd7\xf1\xca\xd8\xd7\xd4\xd3\xc9\xb6\xd4"
        "\xd5\xbd\xb9\xe6\xd4\xf2\xa3\xac\xb7\xf1\xd4\xf2\xbd\xab\xb2\xbb\xbf\xc9\xbd\xf8\xc8\xeb"
        "\xd3\xce\xcf\xb7\xa3\xa1\xc7\xeb\xce\xca\xca\xc7\xb7\xf1\xcd\xac\xd2\xe2\xd7\xd4\xd3\xc9"
        "\xb6\xd4\xd5\xbd\xa3\xbf");
    const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
    const std::string cancel = GBKToUTF8("\xc8\xa1\xcf\xfb");
    MessageBoxUi* box =
        MessageBoxUi::createWithTwoBtn(title.c_str(), text.c_str(), ok.c_str(), cancel.c_str());
    if (!box) return;
    box->doEvenButtonOK([this] { confirmCheckPK(); });
    addChild(box, kBoxZOrder, kBoxTag);
    return;
  }
  if (!Uitls::shareHinstance()->getPlatform().empty()) {
    startPlatformLogin(false);
    return;
  }
  loginWithFields();
}

void LoginUi::loginWithFields() {
  m_strUserName = m_inputUserLabel ? m_inputUserLabel->getText() : "";
  wipe(m_strPassWord);
  m_strPassWord = m_inputPasswordLabel ? m_inputPasswordLabel->getText() : "";
  // The tests run from the cheapest problem to the login manager's own limit, and nothing is saved
  // or sent until all of them pass.
  if (m_strUserName.empty() || m_strPassWord.empty()) {
    // "账号和密码不能为空"
    showError("\xd5\xcb\xba\xc5\xba\xcd\xc3\xdc\xc2\xeb\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");
    return;
  }
  if (hasWideCharacter(m_strUserName)) {
    // "账号不能有汉字"
    showError("\xd5\xcb\xba\xc5\xb2\xbb\xc4\xdc\xd3\xd0\xba\xba\xd7\xd6");
    return;
  }
  // A text longer than the login's field starts no login: the input box
  // and the button come back instead of a login with what was set before.
  if (!LoginMgr::getInstance()->setLoginInfo(m_strUserName, m_strPassWord)) {
    wipe(m_strPassWord);
    m_BoxFrame->setPosition(m_ptMainFramePos);
    if (m_LoginBtn) m_LoginBtn->setEnabled(true);
    return;
  }
  // Saved only after the login manager has taken both texts, but before the server answers, so
  // what is stored may still be an account the server turns down.
  save(m_strUserName, m_strPassWord);
  wipe(m_strPassWord);
  // Keeps a second tap from starting another login while this one runs; a failed login or the
  // real-name form enables it again.
  if (m_LoginBtn) m_LoginBtn->setEnabled(false);
  ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kLoginNotice), 2);
  LoginMgr::getInstance()->onSeverLogin();
}

template <class T>
T* LoginUi::live(T*& held) {
  // A screen without a parent has been closed, and the reference kept here is dropped. This relies
  // on safeRelease() clearing the pointer it is given, because that pointer is what is returned
  // next.
  if (held && !held->getParent()) engine::safeRelease(held);
  return held;
}

// Unlike live(), this only reports a closed screen as none and keeps the reference.
RegisterUi* LoginUi::registerLayer() const {
  return m_pRegisterLayer && m_pRegisterLayer->getParent() ? m_pRegisterLayer : nullptr;
}

RealNameUI* LoginUi::realNameForm() const {
  return _pRealNameUI && _pRealNameUI->getParent() ? _pRealNameUI : nullptr;
}

void LoginUi::RegisterBtnCallBack(engine::Ref*, TouchEventType event) {
  if (event != TouchEventType::ENDED) return;
  RegisterUi* screen = RegisterUi::create();
  // The new screen is made before the old one is released, so a failed creation changes nothing.
  if (!screen) return;
  engine::safeRelease(m_pRegisterLayer);
  m_pRegisterLayer = screen;
  // The extra reference keeps the pointer good after the screen has removed itself from its
  // parent; without it, the later getParent() test could touch a destroyed object.
  m_pRegisterLayer->retain();
  addChild(screen, kRegisterZOrder);
  screen->SetLoginLayer(this);
  ShowInputBoxFrame(false);
}

void LoginUi::showRealName() {
  // Done before anything can fail, so the player can press login again even when no form appears.
  if (m_LoginBtn) m_LoginBtn->setEnabled(true);
  RealNameUI* form = RealNameUI::create();
  engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
  if (!form || !scene) return;
  engine::safeRelease(_pRealNameUI);
  _pRealNameUI = form;
  _pRealNameUI->retain();
  scene->addChild(form, kRealNameZOrder);
}

void LoginUi::realNameResult(int32_t code) {
  // The player may have closed the form before the answer came; the result is then dropped.
  RealNameUI* form = live(_pRealNameUI);
  if (!form) return;
  if (code == 0) {
    form->removeFromParent();
    engine::safeRelease(_pRealNameUI);
    return;
  }
  // Any code but 0 keeps the form open and lets the player send it again.
  if (ZrButton* send = form->sendButton()) send->setEnabled(true);
}

std::string LoginUi::registCaptureName(const std::tm& local) {
  // The values go in as the time structure holds them, years from 1900 and months from 0, without
  // padding: year 124, month 2, day 5 at 7:8:9 gives "KELV_Regist_12425_789.png".
  char name[96];
  std::snprintf(name, sizeof name, "KELV_Regist_%d%d%d_%d%d%d.png", local.tm_year, local.tm_mon,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return name;
}

// Holds the account being registered until RegResult() arrives, which saves it and logs in with
// it.
void LoginUi::SetRegisterInfo(const std::string& account, const std::string& password) {
  m_strRegisterUserName = account;
  wipe(m_strRegisterPassWord);
  m_strRegisterPassWord = password;
}

void LoginUi::ShowInputBoxFrame(bool shown) {
  if (m_BoxFrame) m_BoxFrame->setVisible(shown);
}

void LoginUi::RegResult(int code) {
  // Codes 23 and 22 have texts of their own, and any other failure shows its number. The
  // registration screen stays open, so the player can try again.
  if (code != 0) {
    std::string text;
    if (code == 23) {
      text = GBKToUTF8("\xd2\xd1\xbe\xad\xd3\xd0\xcf\xe0\xcd\xac\xb5\xc4\xd5\xcb\xba\xc5");
    } else if (code == 22) {
      text = GBKToUTF8("\xd5\xcb\xba\xc5\xd7\xa2\xb2\xe1\xca\xa7\xb0\xdc");
    } else {
      const std::string format = GBKToUTF8("\xce\xb4\xd6\xaa\xca\xa7\xb0\xdc%d");
      char filled[64];
      std::snprintf(filled, sizeof filled, format.c_str(), code);
      text = filled;
    }
    const std::string title = GBKToUTF8("\xcc\xe1\xca\xbe");
    const std::string ok = GBKToUTF8("\xc8\xb7\xb6\xa8");
    if (MessageBoxUi* box = MessageBoxUi::createWithOneBtn(title.c_str(), text.c_str(), ok.c_str()))
      addChild(box, kBoxZOrder, kBoxTag);
    return;
  }
  ToolTip::getInstance()->hide();
  if (m_inputUserLabel) m_inputUserLabel->setText(m_strRegisterUserName);
  if (m_inputPasswordLabel) m_inputPasswordLabel->setText(m_strRegisterPassWord);
  if (m_strRegisterUserName.empty() || m_strRegisterPassWord.empty()) return;
  // Has to come before loginAfterRegistration(), which wipes the registered password.
  save(m_strRegisterUserName, m_strRegisterPassWord);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The scene is painted into the capture by this call; only the file's
  // writing comes later, and a failed one calls nothing back, so the
  // login goes on at once rather than waiting on it.
  screenCapture(registCaptureName(local), nullptr);
  loginAfterRegistration();
}

// Undoes what RegisterBtnCallBack() did, showing the input box and closing the registration
// screen, then logs in with the registered texts. The password is wiped as soon as the login
// manager has been given it, whether or not it was accepted.
void LoginUi::loginAfterRegistration() {
  ShowInputBoxFrame(true);
  if (RegisterUi* screen = live(m_pRegisterLayer)) {
    screen->removeFromParent();
    engine::safeRelease(m_pRegisterLayer);
  }
  const bool accepted =
      LoginMgr::getInstance()->setLoginInfo(m_strRegisterUserName, m_strRegisterPassWord);
  wipe(m_strRegisterPassWord);
  if (!accepted) {
    // The fields already hold the new account and password from RegResult(), so the player can go
    // on from the input box.
    m_BoxFrame->setPosition(m_ptMainFramePos);
    if (m_LoginBtn) m_LoginBtn->setEnabled(true);
    return;
  }
  ToolTip::getInstance()->push(StringMgr::getInstance()->getString(kLoginNotice), 2);
  LoginMgr::getInstance()->onSeverLogin();
}

// Places are relative to the main frame, which must exist by then; an empty picture name adds
// nothing and gives null.
CLuaNode* LoginUi::CreateEffectNode(const std::string& picture, const engine::Vec2& position) {
  if (picture.empty()) return nullptr;
  CLuaNode* node = CLuaNode::create();
  node->loadZPK(picture, 0, 0, 0);
  node->setPosition(position);
  m_MainFrame->addChild(node, 0);
  return node;
}

// Can be called again: the one door node is reused, and an empty name or a play time of 0 or less
// keeps the value from before.
void LoginUi::CreateDoor(const std::string& closed, const std::string& opening,
                         const engine::Vec2& position, float playTime) {
  if (!closed.empty()) m_strDoorPic = closed;
  if (!opening.empty()) m_strDoorOpenPic = opening;
  if (!m_pDoor) {
    m_pDoor = CLuaNode::create();
    m_MainFrame->addChild(m_pDoor, 0);
  }
  if (playTime > 0) m_fOpenFramse = playTime;
  m_pDoor->loadZPK(m_strDoorOpenPic, 1, 100, 0);
  // Stopped right after loading, so the door's opening animation stands still until something
  // plays it.
  m_pDoor->stop();
  m_pDoor->setPosition(position);
}
