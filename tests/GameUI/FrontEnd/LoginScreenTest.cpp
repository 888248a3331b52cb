// The native login screen over real sockets: the login and game servers
// of the test server answer the logins it starts; its saved account comes
// from "ClientConfig.cfg" and the secure store, and its countdown runs
// through the director's tick.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/MessageBoxUi.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrCheckBox.h"
#include "ZrExtend/ZrEditBox.h"
#include "ZrExtend/ZrLabel.h"
#include "platform/android/Log.h"
#include "platform/android/SecureStore.h"
#include "support/ShellTest.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;

// Each test starts without a saved account, puts what it needs into the settings or the secure
// store, and only then calls show(), because the screen reads both while it is being created.
// Logins go to the test server's sockets and need frameUntil to pump them, while the countdown
// needs nothing but the director's tick.
class LoginScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    m_cfgFile = engine::FileUtils::getInstance()->getWritablePath() + "ClientConfig.cfg";
    android::SecureStore::instance().reset();
    ClientCfg* cfg = ClientCfg::getInstance();
    // The settings are a singleton shared by the tests. An account left by an earlier one could
    // fill the fields and start a countdown in a test that expects an empty screen.
    for (const char* key : {"user", "pwd"}) cfg->setString("general", key, "");
    openLogin();
  }
  void TearDown() override {
    android::SecureStore::instance().reset();
    ShellTest::TearDown();
  }
  LoginUi* show() {
    LoginUi* screen = LoginUi::create();
    director()->getRunningScene()->addChild(screen);
    return screen;
  }
  // Goes through the keyboard as a player would, unlike the tests that call setText directly. The
  // field is emptied first so that a prefilled account does not mix with the typed one.
  static void type(ZrEditBox* box, const std::string& text) {
    box->setText("");
    box->openKeyboard();
    engine::ui::EditBox::typeText(text);
    box->closeKeyboard();
  }
  // Counts the login proofs the servers have received so far, which tells whether a login really
  // went out and not just whether the screen looks busy.
  int proofs() {
    const auto r = servers.requests();
    return static_cast<int>(std::count(r.begin(), r.end(), "NET_C2L_proof"));
  }
  // Looks at direct children alone, in child order, so the last text belongs to the box added
  // last.
  static std::vector<std::string> boxTexts(engine::Node* screen) {
    std::vector<std::string> texts;
    for (engine::Node* child : screen->getChildren())
      if (auto* box = dynamic_cast<MessageBoxUi*>(child)) texts.push_back(box->getText());
    return texts;
  }
  // Reads the file from disk and not the settings in memory, so it shows what was really written.
  // A file that cannot be opened gives an empty string.
  std::string cfgText() const {
    std::ifstream in(m_cfgFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string m_cfgFile;
};

TEST_F(LoginScreenTest, ATypedAccountLogsInAndIsSavedWithItsPasswordInTheSecureStore) {
  // Opened before the screen exists, so the search at the end covers the lines logged while it was
  // built as well as those of the login.
  android::LogCapture log;
  LoginUi* screen = show();
  type(screen->accountField(), kUser);
  type(screen->passwordField(), kPassword);
  // The renderer holds what is drawn, one asterisk for each character of the password, while
  // getText() still returns the password itself.
  EXPECT_EQ(screen->passwordField()->getTextRenderer()->getString(),
            std::string(std::string(kPassword).size(), '*'));
  screen->LoginBtnCallBack(nullptr, Touch::ENDED);
  EXPECT_FALSE(screen->loginButton()->isEnabled());
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); })) << "the join's answer";
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
  // The secure store is keyed by the account name. The settings keep that name alone, and the
  // password is looked for there and in the log both as typed and as its digest.
  EXPECT_EQ(android::SecureStore::instance().read(kUser), kPassword);
  const std::string cfg = cfgText();
  EXPECT_NE(cfg.find(std::string("user=") + kUser + "\n"), std::string::npos) << cfg;
  EXPECT_EQ(cfg.find(kPassword), std::string::npos) << "no password in the settings";
  EXPECT_EQ(cfg.find(digest()), std::string::npos) << "nor its digest";
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(digest()), std::string::npos) << line.text;
  }
}

TEST_F(LoginScreenTest, ASavedAccountCountsDownAndLogsInOnTheLastTick) {
  ClientCfg::getInstance()->setString("general", "user", kUser);
  android::SecureStore::instance().put(kUser, kPassword);
  LoginUi* screen = show();
  EXPECT_EQ(screen->accountField()->getText(), kUser);
  // The two frames are swapped by moving one of them to kHidden, so the tests compare positions
  // and do not ask for visibility.
  EXPECT_EQ(screen->boxFrame()->getPosition(), LoginUi::kHidden);
  EXPECT_NE(screen->autoLoginFrame()->getPosition(), LoginUi::kHidden);
  EXPECT_EQ(screen->accountLine()->getString(), kUser);
  // The expected text is written as GBK bytes and converted, since the labels hold UTF-8. The
  // seconds left stand directly before it.
  const std::string format =
      GBKToUTF8("\xc3\xeb\xba\xf3\xd7\xd4\xb6\xaf\xb5\xc7\xc2\xbc,\xc7\xeb\xc9\xd4\xba\xf3...");
  EXPECT_EQ(screen->countdownLine()->getString(), "10" + format);
  // Nine ticks take the line from 9 down to 1 without a login. The tenth, after the loop, brings
  // it to zero, puts the frame away and starts the login.
  for (int left = 9; left >= 1; --left) {
    director()->tick(1.0f);
    EXPECT_EQ(screen->countdownLine()->getString(), std::to_string(left) + format);
  }
  EXPECT_EQ(proofs(), 0);
  director()->tick(1.0f);
  EXPECT_EQ(screen->autoLoginFrame()->getPosition(), LoginUi::kHidden);
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); })) << "logged in on the tenth tick";
}

TEST_F(LoginScreenTest, ACancelAtTheFifthSecondKeepsTheRemainingWait) {
  ClientCfg::getInstance()->setString("general", "user", kUser);
  android::SecureStore::instance().put(kUser, kPassword);
  LoginUi* screen = show();
  for (int i = 0; i < 5; ++i) director()->tick(1.0f);
  screen->CloseAutoLoginCallBack(nullptr, Touch::ENDED);
  // Five ticks off the ten leave 5, and the cancel keeps that value.
  EXPECT_EQ(screen->waitTime(), 5) << "not reset";
  EXPECT_EQ(screen->boxFrame()->getPosition(), engine::Vec2(480, 320));
  EXPECT_EQ(screen->autoLoginFrame()->getPosition(), LoginUi::kHidden);
  EXPECT_TRUE(screen->loginButton()->isEnabled());
  // Eight more seconds are longer than the five that were left, so a countdown still running would
  // have reached its end and opened a connection.
  for (int i = 0; i < 8; ++i) director()->tick(1.0f);
  EXPECT_EQ(servers.login().connection_count(), 0u) << "no login started";
  EXPECT_TRUE(stages.asked.empty());
}

// The settings refuse line breaks, so a saved account ends in carriage
// returns only in a file written elsewhere; a saved password can.
TEST_F(LoginScreenTest, SavedPasswordsLoseTheirCarriageReturnsAndNoneStartsNoCountdown) {
  struct Case {
    const char* secret;  // none: no saved password
    const char* shown;
    bool countdown;
  };
  const Case cases[] = {
      {nullptr, "", false}, {"pw\r\r", "pw", true}, {"\r\r", "", false}, {"", "", false}};
  ClientCfg::getInstance()->setString("general", "user", kUser);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secret ? c.secret : "none");
    android::SecureStore::instance().reset();
    // A null secret leaves the store without an entry, while "" stores an empty one. Both must
    // show an empty field and start no countdown.
    if (c.secret) android::SecureStore::instance().put(kUser, c.secret);
    LoginUi* screen = show();
    EXPECT_EQ(screen->accountField()->getText(), kUser);
    EXPECT_EQ(screen->passwordField()->getText(), c.shown);
    EXPECT_EQ(screen->autoLoginFrame()->getPosition() != LoginUi::kHidden, c.countdown);
    // Ends the countdown that the "pw" case starts, before its screen is taken away and the next
    // case builds another.
    screen->CloseAutoLoginCallBack(nullptr, Touch::ENDED);
    screen->removeFromParent();
  }
  // Just the carriage returns at the end go. "a\rb\r" becomes "a\rb", with the inner one kept.
  for (const auto& [text, trimmed] : std::vector<std::pair<std::string, std::string>>{
           {"aria\r\r", "aria"}, {"\r\r", ""}, {"a\rb\r", "a\rb"}, {"", ""}})
    EXPECT_EQ(LoginUi::trimStr(text), trimmed) << text;
}

TEST_F(LoginScreenTest, APasswordLeftInTheSettingsMovesToTheSecureStore) {
  ClientCfg* cfg = ClientCfg::getInstance();
  cfg->setString("general", "user", kUser);
  cfg->setString("general", "pwd", "old secret");
  // Puts the old password on disk before the screen is built, so that its absence from the file
  // later shows a removal and not a value that was never written.
  cfg->flush();
  ASSERT_NE(cfgText().find("pwd=old secret"), std::string::npos);
  LoginUi* screen = show();
  EXPECT_EQ(android::SecureStore::instance().read(kUser), "old secret");
  // The default "x" tells the cases apart. An empty answer means the key is there with an empty
  // value, while a missing key would give "x".
  EXPECT_EQ(cfg->getString("general", "pwd", "x"), "");
  EXPECT_EQ(cfgText().find("old secret"), std::string::npos) << "emptied and flushed";
  EXPECT_EQ(screen->passwordField()->getText(), "old secret");
  screen->CloseAutoLoginCallBack(nullptr, Touch::ENDED);
}

TEST_F(LoginScreenTest, WhatTheLoginButtonRefusesStartsNoLogin) {
  const std::string wide = GBKToUTF8("\xd5\xcb\xba\xc5\xb2\xbb\xc4\xdc\xd3\xd0\xba\xba\xd7\xd6");
  const std::string empty =
      GBKToUTF8("\xd5\xcb\xba\xc5\xba\xcd\xc3\xdc\xc2\xeb\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");
  struct Case {
    std::string user;
    const char* password;
    std::string box;  // empty: no box
  };
  // The first name ends in a pound sign, two bytes outside ASCII, and gets the text for wide
  // characters. An empty name and an empty password share one text, and a name of 32 characters is
  // refused without a box.
  const Case cases[] = {{"abc\xC2\xA3", "x", wide},
                        {"", "x", empty},
                        {"abc", "", empty},
                        {std::string(32, 'a'), "x", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    LoginUi* screen = show();
    screen->accountField()->setText(c.user);
    screen->passwordField()->setText(c.password);
    screen->LoginBtnCallBack(nullptr, Touch::ENDED);
    EXPECT_EQ(boxTexts(screen),
              c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_TRUE(screen->loginButton()->isEnabled());
    EXPECT_EQ(screen->boxFrame()->getPosition(), engine::Vec2(480, 320));
    EXPECT_EQ(ClientCfg::getInstance()->getString("general", "user", ""), "") << "nothing saved";
    screen->removeFromParent();
  }
  EXPECT_EQ(servers.login().connection_count(), 0u) << "no login started";
  LoginUi* screen = show();
  // The lone byte is not valid UTF-8, so the field turns it into U+FFFD, three bytes outside
  // ASCII. The check therefore meets a wide character and answers as it does for the pound sign.
  screen->accountField()->setText("a\xA3");
  EXPECT_EQ(screen->accountField()->getText(), "a\xEF\xBF\xBD") << "the field repairs it";
  screen->passwordField()->setText("x");
  screen->LoginBtnCallBack(nullptr, Touch::ENDED);
  EXPECT_EQ(boxTexts(screen), std::vector<std::string>{wide})
      << "so a lone 0xA3 never reaches the check, and its repair is refused";
}

TEST_F(LoginScreenTest, TheFreePvpQuestionTicksTheBoxWithoutLoggingIn) {
  LoginUi* screen = show();
  screen->accountField()->setText(kUser);
  screen->passwordField()->setText(kPassword);
  screen->consentBox()->setSelected(false);
  // The handler is called by hand with the event of an unticked box, so the screen learns of the
  // change made in code above.
  screen->CheckPKEvent(nullptr, engine::ui::CheckBox::EventType::UNSELECTED);
  screen->LoginBtnCallBack(nullptr, Touch::ENDED);
  MessageBoxUi* question = nullptr;
  for (engine::Node* child : screen->getChildren())
    if (auto* box = dynamic_cast<MessageBoxUi*>(child)) question = box;
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->getTag(), 109);
  // The question's pictures are loaded and a frame is run before its button is tapped, because
  // tapOk needs a button that is ready to be hit.
  pictures.load();
  director()->tick(0);
  tapOk(question);
  EXPECT_TRUE(screen->consentBox()->isSelected());
  EXPECT_TRUE(screen->consents());
  // One second of ticks gives a login started by mistake time to open its connection before the
  // count is read.
  for (int i = 0; i < 10; ++i) director()->tick(0.1f);
  EXPECT_EQ(servers.login().connection_count(), 0u) << "ticked, not logged in";
}

TEST_F(LoginScreenTest, AFailedLoginGivesTheInputBoxAndTheButtonBack) {
  LoginUi* screen = show();
  screen->accountField()->setText(kUser);
  screen->passwordField()->setText("wrong");
  screen->LoginBtnCallBack(nullptr, Touch::ENDED);
  EXPECT_FALSE(screen->loginButton()->isEnabled());
  // The button is the sign that the refusal has come back from the server, as it was disabled when
  // the login went out.
  ASSERT_TRUE(frameUntil([&] { return screen->loginButton()->isEnabled(); })) << "EVET_FAIL_LOGIN";
  EXPECT_EQ(screen->boxFrame()->getPosition(), engine::Vec2(480, 320));
  EXPECT_TRUE(stages.asked.empty());
}

TEST_F(LoginScreenTest, RegistrationResultsShowTheirTexts) {
  LoginUi* screen = show();
  const std::pair<int, std::string> cases[] = {
      {22, GBKToUTF8("\xd5\xcb\xba\xc5\xd7\xa2\xb2\xe1\xca\xa7\xb0\xdc")},
      {23, GBKToUTF8("\xd2\xd1\xbe\xad\xd3\xd0\xcf\xe0\xcd\xac\xb5\xc4\xd5\xcb\xba\xc5")},
      {5, GBKToUTF8("\xce\xb4\xd6\xaa\xca\xa7\xb0\xdc") + "5"}};
  for (const auto& [code, text] : cases) {
    // The event carries a pointer to this local, which is valid because the listeners run inside
    // the dispatch call, before the loop's turn ends.
    int32_t value = code;
    director()->getEventDispatcher()->dispatchCustomEvent("EVET_REGIST_RESULT", &value);
    const auto texts = boxTexts(screen);
    ASSERT_FALSE(texts.empty()) << code;
    // The boxes of earlier codes are still on the screen, so the newest text is the one compared.
    // Codes 22 and 23 have texts of their own, and 5 gets the general one with the number behind
    // it.
    EXPECT_EQ(texts.back(), text) << code;
  }
}

}  // namespace
