// The registration screen and the real-name form over real sockets, opened
// from the login screen and driven by taps through the engine's touch
// input: their buttons' pictures come from a package the package builder
// makes, beside the message boxes'. The login server takes the
// registration and asks the new account for its real name.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Base/ClientCfg.h"
#include "Base/TextEncoding.h"
#include "GameUI/FrontEnd/LoginUi.h"
#include "GameUI/FrontEnd/RealNameUI.h"
#include "GameUI/FrontEnd/RegisterUi.h"
#include "GameUI/MessageBoxUi.h"
#include "ScreenDraws.h"
#include "Utils/Uitls.h"
#include "ZrExtend/CLuaNode.h"
#include "ZrExtend/ZrButton.h"
#include "ZrExtend/ZrEditBox.h"
#include "platform/android/Log.h"
#include "platform/android/SecureStore.h"
#include "support/ExpectedBytes.h"
#include "support/ShellTest.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;
using boxpictures::pageOf;
using testserver::Bytes;

constexpr const char* kLegalName = "\xe5\xbc\xa0\xe4\xb8\x89";  // UTF-8
// Eighteen characters, exactly the identity field's limit, so it can be typed whole.
constexpr const char* kIdentity = "110101199003077777";

// Unlike the login screen's tests, these mostly tap the buttons, which takes pictures that are
// loaded and drawn. The constructor therefore builds the packages before SetUp runs, and show()
// and openRegistration() both end in paint(). What the screens send is read back from the login
// server's connections byte for byte, and the real-name form is looked up on the running scene,
// where it hangs beside the login screen and not under it.
class RegistrationTest : public ShellTest {
 protected:
  // The screens' pictures join the boxes' in package 2002.
  RegistrationTest() {
    // The base class has already made a site on these queues. Without the reset it would still
    // exist while the new one is built, because make_unique runs before the assignment destroys
    // the old one.
    pictures.site.reset();
    pictures.site = std::make_unique<testzpk::PackageSite>(pictures.queues);
    packbuilder::Page boxes = pageOf({{200200010004010, 9, 16, 16}, {200200010004064, 3, 80, 30}});
    packbuilder::Page login = pageOf({{200200010002001, 3, 40, 20},
                                      {200200010002004, 1, 40, 20},
                                      {200200010002010, 3, 40, 20},
                                      {200200010002021, 3, 40, 20}});
    // The three pages lie in one package, so the second and third are given indices of their own.
    login.idx = 1;
    packbuilder::Page forms = pageOf(
        {{200200010006148, 3, 40, 20}, {200200990003001, 4, 40, 20}, {200200990003006, 3, 40, 20}});
    forms.idx = 2;
    pictures.site->add(testzpk::package(20, 2002, {boxes, login, forms}), testzpk::At::Local);
    pictures.site->add(testzpk::package(20, 2001,
                                        {pageOf({{200100010001064, 9, 16, 16},
                                                 {200100010001056, 3, 80, 30},
                                                 {200100010001001, 4, 20, 20}})}),
                       testzpk::At::Local);
    // Opened last, once both packages have been added.
    pictures.site->open();
  }
  void SetUp() override {
    ShellTest::SetUp();
    android::SecureStore::instance().reset();
    ClientCfg* cfg = ClientCfg::getInstance();
    // The settings outlive a test, so an account registered by one would otherwise be the saved
    // account of the next.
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
    paint();
    return screen;
  }
  // The pictures asked for so far, decoded and taken up.
  void paint() {
    // A tick can ask for pictures that the load before it did not know of, so loading and ticking
    // alternate, and later rounds take up what earlier ones asked for. The ticks are of zero
    // length, so no countdown or timer moves on.
    for (int i = 0; i < 3; ++i) {
      pictures.load();
      director()->tick(0);
    }
  }
  static void tap(const engine::Node* node) { boxpictures::tap(node); }
  static void type(ZrEditBox* box, const std::string& text) {
    box->setText("");
    box->openKeyboard();
    engine::ui::EditBox::typeText(text);
    box->closeKeyboard();
  }
  // Returns null when the tap opened nothing, so callers assert on the result before using it. The
  // painting is needed before a button of the new layer can be tapped.
  RegisterUi* openRegistration(LoginUi* screen) {
    tap(screen->registerButton());
    RegisterUi* registration = screen->registerLayer();
    if (registration) paint();
    return registration;
  }
  size_t count(const char* request) {
    const auto r = servers.requests();
    return static_cast<size_t>(std::count(r.begin(), r.end(), request));
  }
  // Collects the whole messages of one name over all the login server's connections, in the order
  // of the connections and of arrival in each. A registration and the login after it may use
  // different connections, so looking at one would not do.
  std::vector<Bytes> sent(const char* name) {
    std::vector<Bytes> out;
    for (size_t i = 0; i < servers.login().connection_count(); ++i)
      for (const Bytes& m : servers.login().wait_connection(i)->received())
        if (testserver::id_of(m) == message_id_crc(name)) out.push_back(m);
    return out;
  }
  static std::vector<std::string> boxTexts(engine::Node* parent) {
    std::vector<std::string> texts;
    for (engine::Node* child : parent->getChildren())
      if (auto* box = dynamic_cast<MessageBoxUi*>(child)) texts.push_back(box->getText());
    return texts;
  }
  // Gives the first real-name form on the running scene, or null, which the tests use both to wait
  // for the form and to see that it has closed.
  static RealNameUI* formOnScene() {
    for (engine::Node* child : director()->getRunningScene()->getChildren())
      if (auto* form = dynamic_cast<RealNameUI*>(child)) return form;
    return nullptr;
  }
};

// The run's path: the random fill, the registration, the capture and the
// login with the new account, whose real name the server asks; the form
// sends it once for two taps.
TEST_F(RegistrationTest, ARandomAccountRegistersThenLogsInAndSendsItsRealName) {
  // Set before the account exists, since the name is not known until the random button has made it
  // up.
  servers.askRealNameOfRegistered(kLegalName, kIdentity);
  android::LogCapture log;
  LoginUi* screen = show();
  RegisterUi* registration = openRegistration(screen);
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(registration->getLocalZOrder(), 50);
  EXPECT_FALSE(screen->boxFrame()->isVisible());
  tap(registration->randomButton());
  const std::string account = registration->accountField()->getText();
  const std::string password = registration->passwordField()->getText();
  // "vq" and seven digits make the account's 9 characters, "vq" and six digits the password's 8.
  // The searches below start at position 2, behind the letters.
  ASSERT_EQ(account.size(), 9u);
  ASSERT_EQ(password.size(), 8u);
  EXPECT_EQ(account.substr(0, 2), "vq");
  EXPECT_EQ(password.substr(0, 2), "vq");
  EXPECT_EQ(account.find_first_not_of("0123456789", 2), std::string::npos);
  EXPECT_EQ(password.find_first_not_of("0123456789", 2), std::string::npos);

  // Taken before the tap because the capture's file name is made from the local time of a moment
  // that comes after it. The search for the file starts at this second.
  const std::time_t before = std::time(nullptr);
  tap(registration->registerButton());
  EXPECT_FALSE(registration->registerButton()->isEnabled());
  EXPECT_EQ(registration->selectKey(), 13534);
  const RegisterPlaceholders& fixed = RegisterUi::placeholders();
  ASSERT_TRUE(frameUntil([&] { return !sent("NET_C2L_regist_account_spreader").empty(); }));
  // The message is compared whole, so a field of the wrong width or in the wrong place fails too.
  // The password travels as its salted digest, and the details the screen does not ask for come
  // from the fixed placeholders.
  EXPECT_EQ(sent("NET_C2L_regist_account_spreader").front(),
            Expected("NET_C2L_regist_account_spreader")
                .u32(message_id_crc_32(u"test"))
                .text(account, 32)
                .text(saltedDigest(password), 36)
                .text(fixed.playerName, 128)
                .text(fixed.cardId, 128)
                .u32(13534)
                .text(fixed.answer, 128)
                .text(fixed.email, 128)
                .text(fixed.phone, 128)
                .u32(0)
                .done());
  // Tapped while the button is still disabled. The count after the login shows that no second
  // registration went out.
  tap(registration->registerButton());
  ASSERT_TRUE(frameUntil([&] { return count("NET_C2L_proof") > 0; })) << "the login follows";
  EXPECT_EQ(count("NET_C2L_regist_account_spreader"), 1u) << "the second tap sent nothing";
  EXPECT_EQ(screen->registerLayer(), nullptr) << "the registration screen is gone";
  EXPECT_TRUE(screen->boxFrame()->isVisible());
  EXPECT_EQ(ClientCfg::getInstance()->getString("general", "user", ""), account);
  EXPECT_EQ(android::SecureStore::instance().read(account), password);
  const std::string cameras = Uitls::shareHinstance()->getCamarepath();
  EXPECT_TRUE(frameUntil([&] { return std::filesystem::exists(cameras + account + ".jpg"); }));
  bool captured = false;
  for (std::time_t t = before; t <= std::time(nullptr) && !captured; ++t) {
    // The second in which the picture was taken is not known here, so the name is built anew for
    // one second after another.
    std::tm local{};
    localtime_r(&t, &local);
    captured = frameUntil(
        [&] { return std::filesystem::exists(cameras + LoginUi::registCaptureName(local)); },
        std::chrono::seconds(2));
  }
  EXPECT_TRUE(captured) << "the login screen's capture";

  ASSERT_TRUE(frameUntil([&] { return formOnScene() != nullptr; })) << "EVET_SHOW_REALNAME";
  RealNameUI* form = formOnScene();
  EXPECT_EQ(form->getLocalZOrder(), 10);
  EXPECT_EQ(screen->realNameForm(), form);
  paint();
  type(form->nameField(), kLegalName);
  type(form->identityField(), kIdentity);
  tap(form->sendButton());
  // The first tap disables the button until the server answers, so this one must not send a second
  // form. The count of one below proves it.
  tap(form->sendButton());
  EXPECT_FALSE(form->sendButton()->isEnabled());
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); })) << "accepted, then the join";
  EXPECT_EQ(stages.asked, std::vector<std::string>{"gotoSelectRole"});
  EXPECT_EQ(count("NET_C2L_realName"), 1u);
  // The name is typed as UTF-8 and sent as GBK, so the six bytes E5 BC A0 E4 B8 89 of kLegalName
  // become the four bytes D5 C5 C8 FD. The message also repeats the account and the password's
  // digest, which identify the player again.
  EXPECT_EQ(sent("NET_C2L_realName").front(), Expected("NET_C2L_realName")
                                                  .text(account, 32)
                                                  .u32(1)
                                                  .u32(message_id_crc_32(u"1.0.0"))
                                                  .u32(message_id_crc_32(u"test"))
                                                  .text(saltedDigest(password), 36)
                                                  .text("123", 256)
                                                  .text("\xD5\xC5\xC8\xFD", 32)
                                                  .text(kIdentity, 32)
                                                  .done());
  EXPECT_EQ(formOnScene(), nullptr) << "result 0 closed the form";
  EXPECT_EQ(screen->realNameForm(), nullptr);
  // Writes out what the settings still hold in memory, so the file read next is complete and a
  // secret waiting there could not be missed.
  ClientCfg::getInstance()->flush();
  std::ifstream in(engine::FileUtils::getInstance()->getWritablePath() + "ClientConfig.cfg");
  const std::string cfg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(cfg.find("user=" + account), std::string::npos) << cfg;
  // Both the password and its digest are looked for, in the settings, in the log and in the names
  // of the captured pictures, since the account's name does go into one of those.
  for (const std::string& secret : {password, saltedDigest(password)}) {
    EXPECT_EQ(cfg.find(secret), std::string::npos) << "no password in the settings";
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(cameras))
      EXPECT_EQ(entry.path().filename().string().find(secret), std::string::npos);
  }
}

// An empty identity number goes out; the refusal gives the button back,
// and a corrected form is accepted.
TEST_F(RegistrationTest, ARefusedRealNameEnablesTheFormAgain) {
  // A copy of the standard account under another name and id. Its password stays the same, which
  // is why kPassword logs it in below.
  testserver::Account owing = account();
  owing.user = "rina";
  owing.id = 1002;
  owing.realName = true;
  owing.legalName = kLegalName;
  owing.identity = kIdentity;
  servers.addAccount(owing);
  LoginUi* screen = show();
  type(screen->accountField(), "rina");
  type(screen->passwordField(), kPassword);
  tap(screen->loginButton());
  ASSERT_TRUE(frameUntil([&] { return formOnScene() != nullptr; }));
  // The login is over as far as its button is concerned once the server asks for the name, and the
  // form takes over from there.
  EXPECT_TRUE(screen->loginButton()->isEnabled());
  RealNameUI* form = formOnScene();
  paint();
  tap(form->sendButton());
  // An empty name is stopped on the form itself, so the button was not disabled and no answer is
  // awaited. The size of 1 checked later confirms that this tap sent nothing.
  EXPECT_TRUE(form->sendButton()->isEnabled()) << "an empty name sends nothing";
  type(form->nameField(), kLegalName);
  tap(form->sendButton());
  ASSERT_TRUE(frameUntil([&] { return form->sendButton()->isEnabled(); })) << "refused";
  const auto first = sent("NET_C2L_realName");
  ASSERT_EQ(first.size(), 1u);
  // The identity is the last field. The 8 bytes of the message's head and the fields before it, 32
  // + 4 + 4 + 4 + 36 + 256 + 32, add up to 376, and the 32 zeros after that are an empty text.
  EXPECT_EQ(Bytes(first[0].begin() + 376, first[0].end()), Bytes(32, 0)) << "sent empty";
  // A refusal keeps the same form open with the name already typed, so just the identity has to be
  // filled in.
  EXPECT_EQ(formOnScene(), form);
  type(form->identityField(), kIdentity);
  tap(form->sendButton());
  ASSERT_TRUE(frameUntil([&] { return !stages.asked.empty(); }));
  EXPECT_EQ(formOnScene(), nullptr);
}

// Both close themselves; a later answer finds neither and changes nothing
// (run under the address sanitizer, a freed node would show here).
TEST_F(RegistrationTest, AnswersAfterTheScreensClosedThemselvesTouchNothing) {
  LoginUi* screen = show();
  RegisterUi* registration = openRegistration(screen);
  ASSERT_NE(registration, nullptr);
  // Leaves the login screen with an empty account and password, so the successful answer sent
  // below has nothing to log in with.
  screen->SetRegisterInfo("", "");
  tap(registration->closeButton());
  EXPECT_EQ(screen->registerLayer(), nullptr);
  EXPECT_TRUE(screen->boxFrame()->isVisible());
  // Lets a few frames pass so that whatever still held the closed screen lets it go before the
  // answers arrive.
  for (int i = 0; i < 3; ++i) director()->tick(0);
  int32_t code = 0;
  // Code 0 reports a success and adds no box, while 23 reports a failure and adds one. Together
  // they make the single text counted below.
  director()->getEventDispatcher()->dispatchCustomEvent("EVET_REGIST_RESULT", &code);
  code = 23;
  director()->getEventDispatcher()->dispatchCustomEvent("EVET_REGIST_RESULT", &code);
  EXPECT_EQ(boxTexts(screen).size(), 1u) << "the failure's box, on the login screen";

  director()->getEventDispatcher()->dispatchCustomEvent("EVET_SHOW_REALNAME");
  RealNameUI* form = formOnScene();
  ASSERT_NE(form, nullptr);
  paint();
  tap(form->closeButton());
  EXPECT_EQ(formOnScene(), nullptr);
  for (int i = 0; i < 3; ++i) director()->tick(0);
  // A refusal would enable the form's button and an acceptance would close the form, so both kinds
  // of answer are sent after the form has gone.
  for (int32_t result : {3, 0}) {
    code = result;
    director()->getEventDispatcher()->dispatchCustomEvent("EVET_RESULT_REALNAME", &code);
  }
  EXPECT_EQ(screen->realNameForm(), nullptr);
  EXPECT_EQ(formOnScene(), nullptr);
  EXPECT_EQ(servers.login().connection_count(), 0u) << "no login started";
}

TEST_F(RegistrationTest, RegisterRefusesWhatItCannotSend) {
  const std::string error = GBKToUTF8("\xb4\xed\xce\xf3");
  const std::string empty =
      GBKToUTF8("\xd5\xcb\xba\xc5\xba\xcd\xc3\xdc\xc2\xeb\xb2\xbb\xc4\xdc\xce\xaa\xbf\xd5");
  const std::string wide = GBKToUTF8("\xd5\xcb\xba\xc5\xb2\xbb\xc4\xdc\xd3\xd0\xba\xba\xd7\xd6");
  const std::string accountSet =
      GBKToUTF8("\xd5\xcb\xba\xc5\xd6\xbb\xc4\xdc\xca\xc7 a~z A~Z 0~9 @ _ \xd7\xe9\xb3\xc9");
  const std::string passwordSet =
      GBKToUTF8("\xc3\xdc\xc2\xeb\xd6\xbb\xc4\xdc\xca\xc7 a~z A~Z 0~9 @ _ \xd7\xe9\xb3\xc9");
  struct Case {
    const char* account;
    const char* password;
    std::string title;
    std::string text;
  };
  const Case cases[] = {
      {"vq1", "", "", empty},
      {"", "pw", "", empty},
      {"ab\xe5\xbc\xa0", "pw", error, wide},
      {"a b", "pw", error, accountSet},
      {"a.b", "pw", error, accountSet},
      {"a-b", "pw", error, accountSet},
      {"ok_1@x", "p w", error, passwordSet},
      {"ok_1@x", "p\xe5\xbc\xa0", error, passwordSet},
  };
  LoginUi* screen = show();
  RegisterUi* registration = openRegistration(screen);
  ASSERT_NE(registration, nullptr);
  // Each case has one fault, so the text shows which check refused it. "a b" is plain ASCII but
  // has a blank and gets the text on allowed characters, while a Chinese character in the account
  // gets the one on wide characters. "ok_1@x" passes as an account, so the blank in "p w" is what
  // is reported.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account + std::string(" / ") + c.password);
    registration->accountField()->setText(c.account);
    registration->passwordField()->setText(c.password);
    // The handler is called directly, without a tap, so the refusals do not depend on what lies
    // over the button.
    registration->RegisterBtnCallBack(nullptr, Touch::ENDED);
    MessageBoxUi* box = nullptr;
    for (engine::Node* child : registration->getChildren())
      if (auto* b = dynamic_cast<MessageBoxUi*>(child)) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), c.text);
    EXPECT_EQ(box->getTitle(), c.title);
    EXPECT_EQ(box->getTag(), 1);
    EXPECT_EQ(box->getLocalZOrder(), 99998);
    // Taken away so that the search in the next case finds that case's own box.
    box->removeFromParent();
    EXPECT_TRUE(registration->registerButton()->isEnabled());
  }
  // Letters of both cases, digits, "_" and "@" pass. An empty word does not, although it holds no
  // forbidden character.
  EXPECT_TRUE(RegisterUi::bCheckWordRight("Ab_9@z"));
  EXPECT_FALSE(RegisterUi::bCheckWordRight(""));
  EXPECT_EQ(servers.login().connection_count(), 0u) << "nothing sent";
}

TEST_F(RegistrationTest, TheRecordReplacesOnlyElementsWithTheirCountOfValues) {
  struct Case {
    const char* frame;
    const char* account;
    engine::Size size;
    engine::Vec2 at;
  };
  // An account entry counts with exactly five values, of which the first two are the size and the
  // next two the position, so "400,70,500,400,40" gives a field of 400 by 70 at (500, 400). With
  // four or six values the field keeps its built-in 390 by 65 at (530, 435).
  const Case cases[] = {
      {"1,2,3", "400,70,500,400,40", {400, 70}, {500, 400}},
      {"200200010002004,0,10,20", "400,70,500,400", {390, 65}, {530, 435}},
      {"200200010002004,0,10,20", "400,70,500,400,40,1", {390, 65}, {530, 435}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    RegisterPicData record;
    record.bSet = true;
    record.strFrameInfo = c.frame;
    record.strEditAcountInfo = c.account;
    // Set before create(), which lays the screen out, so a record set afterwards would come too
    // late for it.
    LoadGameToLua::getInstance()->SetRegisterUIPicData(&record);
    RegisterUi* registration = RegisterUi::create();
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->accountField()->getContentSize(), c.size);
    EXPECT_EQ(registration->accountField()->getPosition(), c.at);
    // The frame's entry is judged apart from the account's. Three values leave it at (480, 320),
    // while the four of "200200010002004,0,10,20" move it to (10, 660), even in the cases where
    // the account's entry is passed over.
    const bool builtIn = std::string(c.frame) == "1,2,3";
    EXPECT_EQ(registration->frame()->getPosition(),
              builtIn ? engine::Vec2(480, 320) : engine::Vec2(10, 660))
        << "three values leave the frame built in";
  }
  // The record is held by a singleton, so an empty one is put back for the tests that expect the
  // built-in layout.
  const RegisterPicData none;
  LoadGameToLua::getInstance()->SetRegisterUIPicData(&none);
}

TEST_F(RegistrationTest, TheFormsBuiltInLayoutAndTheCaptureName) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  // The parts are joined without leading zeros and as std::tm holds them, with years counted from
  // 1900 and months from 0. 5 March 2024 gives 124, 2 and 5, so "12425", and 14:07:09 gives
  // "1479".
  EXPECT_EQ(LoginUi::registCaptureName(local), "KELV_Regist_12425_1479.png");

  RealNameUI* form = RealNameUI::create();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->frame()->getPosition(), engine::Vec2(480, 320));
  EXPECT_EQ(form->closeButton()->getPosition(), engine::Vec2(710, 459));
  EXPECT_EQ(form->nameField()->getContentSize(), engine::Size(480, 50));
  EXPECT_EQ(form->nameField()->getPosition(), engine::Vec2(370, 250));
  EXPECT_EQ(form->nameField()->getMaxLength(), 32);
  EXPECT_EQ(form->nameField()->getInputMode(), engine::ui::EditBox::kInputModeSingleLine);
  EXPECT_EQ(form->identityField()->getPosition(), engine::Vec2(370, 170));
  EXPECT_EQ(form->identityField()->getMaxLength(), 18);
  EXPECT_EQ(form->identityField()->getInputMode(), engine::ui::EditBox::kInputModeEmail);
  EXPECT_EQ(form->sendButton()->getPosition(), engine::Vec2(370, 70));
  // Returning true claims the touch, which keeps it from what lies under the form. The nulls show
  // that the answer does not depend on the touch.
  EXPECT_TRUE(form->onTouchBegan(nullptr, nullptr));
}

// The frame, fields and buttons in the draw record, at the built-in
// layout and at a record's.
TEST_F(RegistrationTest, TheScreensDrawTheirPartsWhereTheirLayoutsPlaceThem) {
  using screendraws::drewAt;
  RegisterPicData record;
  record.strBtnRegistInfo = "200200010002001,600,100";
  record.strBtnRandInfo = "200200010006148,300,150";
  // The built-in layout comes first, because the record stays set once the second round has handed
  // it over.
  for (const bool recorded : {false, true}) {
    SCOPED_TRACE(recorded ? "record" : "built in");
    if (recorded) LoadGameToLua::getInstance()->SetRegisterUIPicData(&record);
    LoginUi* screen = show();
    EXPECT_TRUE(drewAt(screen->boxFrame(), {480, 320}));
    EXPECT_TRUE(drewAt(screen->loginButton(), {680, 140}));
    EXPECT_TRUE(drewAt(screen->registerButton(), {280, 140}));
    RegisterUi* registration = openRegistration(screen);
    ASSERT_NE(registration, nullptr);
    // One more frame is drawn with the layer open, so the draw record holds the registration
    // screen and no longer the login box behind it.
    director()->tick(0);
    EXPECT_TRUE(drewAt(registration->frame(), {480, 320}));
    EXPECT_TRUE(drewAt(registration->registerButton(),
                       recorded ? engine::Vec2(600, 100) : engine::Vec2(680, 140)));
    EXPECT_TRUE(drewAt(registration->randomButton(),
                       recorded ? engine::Vec2(300, 150) : engine::Vec2(480, 180)));
    // The record names just the register and random buttons, so the close button and the frame are
    // expected at the same place in both rounds.
    EXPECT_TRUE(drewAt(registration->closeButton(), {180, 140}));
    EXPECT_EQ(screendraws::drawnOf(screen->boxFrame()).draws, 0) << "hidden under it";
    screen->removeFromParent();
  }
  // Clears the record again, for the real-name form below and for later tests.
  const RegisterPicData none;
  LoadGameToLua::getInstance()->SetRegisterUIPicData(&none);
  // The login screen has to be there because it is the one that answers the event by putting the
  // form on the scene.
  show();
  director()->getEventDispatcher()->dispatchCustomEvent("EVET_SHOW_REALNAME");
  RealNameUI* form = formOnScene();
  ASSERT_NE(form, nullptr);
  paint();
  EXPECT_TRUE(drewAt(form->frame(), {480, 320}));
  EXPECT_TRUE(drewAt(form->closeButton(), {710, 459}));
  EXPECT_TRUE(drewAt(form->sendButton(), {370, 70}));
}

// The platform's screenshots of the login screen, the registration screen
// over it and the real-name form, each against its reference picture.
TEST_F(RegistrationTest, TheScreenshotsMatchTheReferencePictures) {
  // Handed to the comparison so that it can bring the screen up to date itself when it takes the
  // picture.
  const auto frame = [this] { paint(); };
  LoginUi* screen = show();
  EXPECT_TRUE(screendraws::matchesReference("login", frame));
  RegisterUi* registration = openRegistration(screen);
  ASSERT_NE(registration, nullptr);
  EXPECT_TRUE(screendraws::matchesReference("registration", frame));
  // The registration screen is closed and the login box painted again first, so the form's picture
  // has the plain login screen behind it.
  tap(registration->closeButton());
  paint();
  director()->getEventDispatcher()->dispatchCustomEvent("EVET_SHOW_REALNAME");
  ASSERT_NE(formOnScene(), nullptr);
  paint();
  EXPECT_TRUE(screendraws::matchesReference("realname", frame));
}

}  // namespace
