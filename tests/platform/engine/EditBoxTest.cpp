// The edit box: three nine-patch backgrounds, the press that opens the
// stand-in keyboard with its notifications, typing, and the text rules:
// UTF-8 kept whole, repaired where ill-formed, cut to a maximum length in
// characters.
#include <gtest/gtest.h>

#include "ControlFixtures.h"
#include "platform/engine/ui/EditBox.h"

using namespace engine;
using namespace controls;

namespace {

// Drives edit boxes by two routes, simulated touches sent through `input()` and direct calls to
// `openKeyboard` and `typeText`, then compares the held text, the string of the text renderer and
// the logged hooks. The open keyboard is one slot shared by all boxes. `typeText` names no box: it
// feeds whichever box holds the keyboard and returns false when none does, so a test opens a box
// before typing and closes it before moving on. Every background is built from the frame named
// "edit", which must be registered before the first box is made.
class EditBoxes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    addFrame("edit", 12, 12);
  }
};

// Makes a new sprite on each call. A box adopts its backgrounds as children and a node has one
// parent, so three states need three calls rather than one shared sprite.
ui::Scale9Sprite* background() {
  return ui::Scale9Sprite::createWithSpriteFrame(
      SpriteFrameCache::getInstance()->getSpriteFrameByName("edit"));
}

// A box that logs its hooks.
class HookedBox : public ui::EditBox {
 public:
  // The log is attached only after `createWith` has returned, so a hook that ran during
  // initialisation would find `m_log` null and leave no entry. The box keeps a bare pointer, so
  // the log must live as long as hooks can still fire.
  static HookedBox* create(Log* log) {
    auto* box = createWith<HookedBox>([](HookedBox* b) {
      return b->initWithSizeAndBackgroundSprite(Size(200, 40), background(), background(),
                                                background());
    });
    box->m_log = log;
    return box;
  }
  void keyboardWillShow(KeyboardNotificationInfo&) override { note("willShow"); }
  void keyboardDidShow(KeyboardNotificationInfo&) override { note("didShow"); }
  void keyboardWillHide(KeyboardNotificationInfo&) override { note("willHide"); }
  void keyboardDidHide(KeyboardNotificationInfo&) override { note("didHide"); }

 protected:
  // The base runs first, so the note is taken after the box has changed state. The text is logged
  // too, which shows what the box held at that moment.
  void onPressStateChangedToNormal() override {
    ui::EditBox::onPressStateChangedToNormal();
    note("normal: " + getText());
  }
  void onPressStateChangedToPressed() override {
    ui::EditBox::onPressStateChangedToPressed();
    note("pressed");
  }

 private:
  void note(const std::string& s) {
    if (m_log) m_log->push_back(s);
  }
  Log* m_log = nullptr;
};

TEST_F(EditBoxes, ThreeBackgroundsFillTheBoxAndShowByPressState) {
  ui::Scale9Sprite* normal = background();
  ui::Scale9Sprite* pressed = background();
  ui::Scale9Sprite* disabled = background();
  ui::EditBox* box = ui::EditBox::create(Size(200, 40), normal, pressed, disabled);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentSize(), Size(200, 40));
  for (ui::Scale9Sprite* b : {normal, pressed, disabled}) {
    EXPECT_EQ(b->getParent(), box);
    EXPECT_EQ(b->getPreferredSize(), Size(200, 40));
  }
  box->setPosition(Vec2(300, 300));
  scene()->addChild(box);
  // Reads the three flags afresh on each call, in the order normal, pressed, disabled; exactly one
  // is expected to be true.
  auto shown = [&] {
    return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
  input()->touchBegan(1, Vec2(300, 300));
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
  // Cancelling ends the press without a release on the box, so the disabled state is then entered
  // from an unpressed box.
  input()->touchCancelled(1, Vec2(300, 300));
  box->setEnabled(false);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

  // The normal background is required: without it no box is made. The other two may be left out,
  // as the tests below do.
  EXPECT_EQ(ui::EditBox::create(Size(200, 40), nullptr), nullptr);
}

TEST_F(EditBoxes, AReleaseOnTheBoxOpensTheKeyboardThatTypesIntoIt) {
  Log log;
  HookedBox* box = HookedBox::create(&log);
  box->setPosition(Vec2(300, 300));
  scene()->addChild(box);
  logTouchEvents(box, &log);
  box->setText("ab");
  EXPECT_FALSE(ui::EditBox::typeText("x")) << "no keyboard yet";

  input()->tap(1, Vec2(300, 300));
  // Each state hook runs before the touch listener of the same event, and the keyboard opens only
  // after ENDED has been delivered.
  EXPECT_EQ(log, (Log{"pressed", "BEGAN", "normal: ab", "ENDED", "willShow", "didShow"}));
  EXPECT_TRUE(box->isKeyboardOpen());
  EXPECT_TRUE(ui::EditBox::typeText("c"));
  EXPECT_TRUE(ui::EditBox::typeText("\xE4\xBD\xA0"));
  EXPECT_EQ(box->getText(), "abc\xE4\xBD\xA0");
  EXPECT_EQ(box->getTextRenderer()->getString(), box->getText());

  // Emptied so that the next comparison sees only what the second box causes in the first.
  log.clear();
  Log other;
  HookedBox* second = HookedBox::create(&other);
  // This box is in no scene and gets no touch: `openKeyboard` works without either.
  second->openKeyboard();
  EXPECT_EQ(log, (Log{"willHide", "didHide"})) << "one keyboard: it leaves the first box";
  EXPECT_EQ(other, (Log{"willShow", "didShow"}));
  EXPECT_EQ(ui::EditBox::getKeyboardBox(), second);
  second->closeKeyboard();
  EXPECT_EQ(ui::EditBox::getKeyboardBox(), nullptr);
  EXPECT_FALSE(ui::EditBox::typeText("x"));

  // The keyboard was closed above, so an open one at the end could only come from this touch. It
  // starts on the box, but x = 600 is out of reach of a box 200 wide placed at 300.
  input()->touchBegan(2, Vec2(300, 300));
  input()->touchMoved(2, Vec2(600, 300));
  input()->touchEnded(2, Vec2(600, 300));
  EXPECT_FALSE(box->isKeyboardOpen()) << "a release off the box opens nothing";
}

struct TextCase {
  const char* name;
  // Counted in characters, not bytes; -1 means no limit.
  int maxLength;
  std::vector<std::string> typed;  // each as one delivery of the keyboard
  std::string expected;
};

TEST_F(EditBoxes, TypedTextIsWholeUtf8OfAtMostTheMaximumInCharacters) {
  const std::string cjk = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C";  // 4 characters
  const std::string face = "\xF0\x9F\x98\x80";                                 // U+1F600
  const std::string fffd = "\xEF\xBF\xBD";
  // In the four-byte row the first delivery holds two characters and the second adds "a" as the
  // third, so its face is dropped whole. In the split row each delivery is repaired alone: the
  // first gives one replacement and the two stray bytes of the second give one each, three in all.
  const TextCase cases[] = {
      {"no limit", -1, {"hello", cjk}, "hello" + cjk},
      {"latin cut", 3, {"hello"}, "hel"},
      {"cjk cut by characters", 3, {cjk}, cjk.substr(0, 9)},
      {"four-byte characters", 3, {face + face, "a" + face}, face + face + "a"},
      {"typing at the maximum adds nothing", 2, {"ab", "c", face}, "ab"},
      {"a lone lead byte", -1, {"a\xC3"}, "a" + fffd},
      {"a cut-off character", -1, {"\xE4\xBD", "x"}, fffd + "x"},
      {"a character split across deliveries", -1, {"\xF0\x9F", "\x98\x80"}, fffd + fffd + fffd},
      {"overlong", -1, {"\xC0\xAF"}, fffd + fffd},
      {"an encoded surrogate", -1, {"\xED\xA0\x80"}, fffd + fffd + fffd},
      {"above U+10FFFF", -1, {"\xF4\x90\x80\x80"}, fffd + fffd + fffd + fffd},
      {"replacements count as characters", 2, {"\xFF\xFEz"}, fffd + fffd},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    ui::EditBox* box = ui::EditBox::create(Size(200, 40), background());
    box->setMaxLength(c.maxLength);
    box->openKeyboard();
    for (const std::string& t : c.typed) ui::EditBox::typeText(t);
    EXPECT_EQ(box->getText(), c.expected);
    EXPECT_EQ(box->getTextRenderer()->getString(), c.expected);
    // Frees the shared keyboard before the next row makes its own box.
    box->closeKeyboard();
  }
}

TEST_F(EditBoxes, TextSetFromCodeFollowsTheSameRules) {
  const std::string cjk = "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96";
  ui::EditBox* box = ui::EditBox::create(Size(200, 40), background());
  EXPECT_EQ(box->getMaxLength(), -1);
  // Three whole characters and the first two bytes of a fourth: the incomplete tail becomes one
  // replacement, so the box holds four characters.
  box->setText(cjk + "\xE7\x95");
  EXPECT_EQ(box->getText(), cjk + "\xEF\xBF\xBD");
  box->setMaxLength(2);
  // Two characters of three bytes each, hence six bytes.
  EXPECT_EQ(box->getText(), cjk.substr(0, 6)) << "a lower maximum cuts the held text";
  box->setText("abc");
  EXPECT_EQ(box->getText(), "ab");
}

}  // namespace

namespace {

TEST_F(EditBoxes, InputFlagsHideOrHintAndModesKeepOneLineOrAny) {
  struct Case {
    int flag;
    int mode;
    const char* typed;
    const char* held;
    const char* shown;
  };
  // The password row holds three characters in four bytes and shows three stars, so the mask
  // counts characters. The single-line and email modes drop line breaks, "\r\n" included, while
  // mode -1 keeps them as `kInputModeAny` does.
  const Case cases[] = {
      {ui::EditBox::kInputFlagPassword, ui::EditBox::kInputModeSingleLine, "p\xC3\xA9\nw",
       "p\xC3\xA9w", "***"},
      {ui::EditBox::kInputFlagCapitals, ui::EditBox::kInputModeSingleLine, "ab\r\nC", "abC", "abC"},
      {ui::EditBox::kInputFlagCapitals, ui::EditBox::kInputModeEmail, "a@b\n", "a@b", "a@b"},
      {-1, ui::EditBox::kInputModeAny, "two\nlines", "two\nlines", "two\nlines"},
      {-1, -1, "x\ny", "x\ny", "x\ny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::EditBox* box = ui::EditBox::create(Size(200, 40), background());
    box->setInputFlag(c.flag);
    box->setInputMode(c.mode);
    scene()->addChild(box);
    box->openKeyboard();
    ASSERT_TRUE(ui::EditBox::typeText(c.typed));
    EXPECT_EQ(box->getText(), c.held);
    EXPECT_EQ(box->getTextRenderer()->getString(), c.shown);
    box->closeKeyboard();
    box->removeFromParent();
  }
  ui::EditBox* hidden = ui::EditBox::create(Size(200, 40), background());
  hidden->setText("secret");
  EXPECT_EQ(hidden->getTextRenderer()->getString(), "secret");
  // Changing the flag redraws text already held; only the shown string is masked, and `getText`
  // still returns the real one.
  hidden->setInputFlag(ui::EditBox::kInputFlagPassword);
  EXPECT_EQ(hidden->getTextRenderer()->getString(), "******") << "a text set before";
  EXPECT_EQ(hidden->getText(), "secret");
}

}  // namespace
